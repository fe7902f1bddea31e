// Cost of the translucent blits the menus use, on a 320x240 16-bit frame:
// the pause screen's full-screen shade and three faint title-menu items,
// each against the same blit done pixel by pixel in one 64-bit word (the
// blend layer's rows before they went eight pixels at a time), and on the
// portable rows; and the HUD's plates under the library's multiply blender
// against the library's own draw_trans_sprite.  The shade must be at least
// 5 times faster than its baseline.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/recording_reporter.h"
#include "platform/i_blend.h"
#include "platform/i_mix.h"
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

// The baseline: one 16-bit pixel at a time, its channels in the lanes of a 64-bit word.
typedef pixel_format_struct<16> format;

void baseline_shade(BITMAP* dst, int color, unsigned alpha)
{
    const uint64_t colour_part = format::spread(uint32_t(color)) * alpha;
    const unsigned inv = 255 - alpha;
    for (int j = 0; j < dst->h; ++j) {
        uint16_t* to = reinterpret_cast<uint16_t*>(dst->line[j]);
        for (int i = 0; i < dst->w; ++i) to[i] = format::pack(mix_lanes(colour_part, format::spread(to[i]), inv));
    }
}

void baseline_item(BITMAP* src, BITMAP* dst, int x, int y, unsigned alpha)
{
    const uint16_t mask = uint16_t(bitmap_mask_color(src));
    const unsigned inv = 255 - alpha;
    for (int j = 0; j < src->h; ++j) {
        const uint16_t* from = reinterpret_cast<const uint16_t*>(src->line[j]);
        uint16_t* to = reinterpret_cast<uint16_t*>(dst->line[y + j]) + x;
        for (int i = 0; i < src->w; ++i)
            if (from[i] != mask) to[i] = format::pack(mix_lanes(format::spread(from[i]) * alpha, format::spread(to[i]), inv));
    }
}

// The pause screen's shade over the whole frame.
void BM_full_screen_shade(benchmark::State& state)
{
    blend_bench_struct b;
    fblend_use_portable_rows(state.range(0) != 0);
    for (auto _ : state) fblend_rect_trans(b.frame, 0, 0, 320, 240, makecol(0, 0, 0), 127);
    fblend_use_portable_rows(false);
    benchmark::DoNotOptimize(b.frame->line[0][0]);
}
BENCHMARK(BM_full_screen_shade)->Arg(0)->Arg(1)->ArgName("portable")->Unit(benchmark::kMicrosecond);

void BM_full_screen_shade_baseline(benchmark::State& state)
{
    blend_bench_struct b;
    for (auto _ : state) baseline_shade(b.frame, makecol(0, 0, 0), 127);
    benchmark::DoNotOptimize(b.frame->line[0][0]);
}
BENCHMARK(BM_full_screen_shade_baseline)->Unit(benchmark::kMicrosecond);

// Three faint title-menu items of 100x20.
void BM_faint_menu_items(benchmark::State& state)
{
    blend_bench_struct b;
    fblend_use_portable_rows(state.range(0) != 0);
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) fblend_trans(b.item, b.frame, 170, 110 + 25 * i, 64);
    fblend_use_portable_rows(false);
    benchmark::DoNotOptimize(b.frame->line[0][0]);
}
BENCHMARK(BM_faint_menu_items)->Arg(0)->Arg(1)->ArgName("portable")->Unit(benchmark::kMicrosecond);

void BM_faint_menu_items_baseline(benchmark::State& state)
{
    blend_bench_struct b;
    for (auto _ : state)
        for (int i = 0; i < 3; ++i) baseline_item(b.item, b.frame, 170, 110 + 25 * i, 64);
    benchmark::DoNotOptimize(b.frame->line[0][0]);
}
BENCHMARK(BM_faint_menu_items_baseline)->Unit(benchmark::kMicrosecond);

// The HUD's four plates (timer, hearts, lives, keys) with the multiply
// blender at 127, against the library's own draw_trans_sprite.
struct plates_struct {
    BITMAP* timer = create_bitmap(90, 20);
    BITMAP* hearts = create_bitmap(65, 15);
    BITMAP* small = create_bitmap(50, 15);
    plates_struct()
    {
        for (BITMAP* p : {timer, hearts, small}) {
            clear_to_color(p, makecol(90, 90, 150));
            circlefill(p, 0, 0, 4, bitmap_mask_color(p));  // a rounded corner
        }
    }
    ~plates_struct()
    {
        for (BITMAP* p : {timer, hearts, small}) destroy_bitmap(p);
    }
    template <typename draw_fn> void draw(BITMAP* frame, draw_fn draw_one)
    {
        draw_one(timer, frame, 143, 6);
        draw_one(hearts, frame, 70, 9);
        draw_one(small, frame, 12, 10);
        draw_one(small, frame, 256, 10);
    }
};

void BM_hud_plates(benchmark::State& state)
{
    blend_bench_struct b;
    plates_struct plates;
    fblend_use_portable_rows(state.range(0) != 0);
    for (auto _ : state)
        plates.draw(b.frame, [](BITMAP* p, BITMAP* f, int x, int y) { fblend_library_multiply_sprite(p, f, x, y, 127); });
    fblend_use_portable_rows(false);
    benchmark::DoNotOptimize(b.frame->line[0][0]);
}
BENCHMARK(BM_hud_plates)->Arg(0)->Arg(1)->ArgName("portable")->Unit(benchmark::kMicrosecond);

void BM_hud_plates_baseline(benchmark::State& state)
{
    blend_bench_struct b;
    plates_struct plates;
    set_multiply_blender(255, 255, 255, 127);
    for (auto _ : state) plates.draw(b.frame, [](BITMAP* p, BITMAP* f, int x, int y) { draw_trans_sprite(f, p, x, y); });
    benchmark::DoNotOptimize(b.frame->line[0][0]);
}
BENCHMARK(BM_hud_plates_baseline)->Unit(benchmark::kMicrosecond);

// Prints one row: the blit, the baseline and how many times faster it is.
double print_speedup(std::map<std::string, double>& t, const char* what, const std::string& name,
                     const char* baseline = "pixel by pixel")
{
    const double fast = t[name + "/portable:0"], portable = t[name + "/portable:1"], base = t[name + "_baseline"];
    if (fast <= 0 || portable <= 0 || base <= 0) return 0;
    std::printf("  %-22s %8.2f   portable rows %8.2f   %s %8.2f   %5.2fx faster (portable %4.2fx)\n", what,
                fast / 1e3, portable / 1e3, baseline, base / 1e3, base / fast, base / portable);
    return base / fast;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    recording_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n320x240 16-bit, CPU microseconds\n");
    const double shade = print_speedup(reporter.ns_per_iteration, "full-screen shade", "BM_full_screen_shade");
    print_speedup(reporter.ns_per_iteration, "three faint items", "BM_faint_menu_items");
    print_speedup(reporter.ns_per_iteration, "HUD plates", "BM_hud_plates", "the library's");
    if (shade <= 0) return 0;
    std::printf("  shade speed-up %.2fx (needs >= 5)\n", shade);
    if (shade < 5) {
        std::printf("  TOO SLOW\n");
        return 1;
    }
    return 0;
}
