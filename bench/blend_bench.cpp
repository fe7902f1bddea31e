// Cost of the translucent blits the menus use, on a 320x240 16-bit frame.
#include <benchmark/benchmark.h>

#include "platform/i_blend.h"
#include "tests/support/headless.h"

namespace {

struct blend_bench_struct {
    BITMAP* frame = nullptr;
    BITMAP* item = nullptr;
    blend_bench_struct()
    {
        headless_start(16);
        frame = create_bitmap(320, 240);
        clear_to_color(frame, makecol(212, 242, 250));
        item = create_bitmap(100, 20);
        clear_to_color(item, makecol(200, 40, 120));
        rectfill(item, 0, 0, 9, 19, bitmap_mask_color(item));
    }
    ~blend_bench_struct()
    {
        destroy_bitmap(item);
        destroy_bitmap(frame);
        headless_stop();
    }
};

// The pause screen's shade over the whole frame.
void BM_full_screen_shade(benchmark::State& state)
{
    blend_bench_struct b;
    for (auto _ : state) fblend_rect_trans(b.frame, 0, 0, 320, 240, makecol(0, 0, 0), 127);
}
BENCHMARK(BM_full_screen_shade)->Unit(benchmark::kMicrosecond);

// Three faint title-menu items of 100x20.
void BM_faint_menu_items(benchmark::State& state)
{
    blend_bench_struct b;
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) fblend_trans(b.item, b.frame, 170, 110 + 25 * i, 64);
}
BENCHMARK(BM_faint_menu_items)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
