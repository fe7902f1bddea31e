// Cost per frame of the HUD's TrueType text in a 320x240 16-bit memory bitmap.
#include <benchmark/benchmark.h>

#include "platform/i_ttf.h"
#include "tests/support/headless.h"

namespace {

const char* const bench_font = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

// Four black copies shifted by one pixel without antialiasing, then the face antialiased.
void outlined(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int face, const char* text)
{
    const int black = makecol(0, 0, 0);
    alfont_textprintf_centre(bmp, f, x + 1, y, black, "%s", text);
    alfont_textprintf_centre(bmp, f, x - 1, y, black, "%s", text);
    alfont_textprintf_centre(bmp, f, x, y + 1, black, "%s", text);
    alfont_textprintf_centre(bmp, f, x, y - 1, black, "%s", text);
    alfont_textprintf_centre_aa(bmp, f, x, y, face, "%s", text);
}

struct text_bench_struct {
    BITMAP* frame = nullptr;
    ALFONT_FONT* font = nullptr;
    text_bench_struct()
    {
        headless_start(16);
        alfont_init();
        alfont_text_mode(-1);
        font = alfont_load_font(bench_font);
        frame = create_bitmap(320, 240);
        clear_to_color(frame, makecol(212, 242, 250));
    }
    ~text_bench_struct()
    {
        destroy_bitmap(frame);
        alfont_destroy_font(font);
        alfont_exit();
        headless_stop();
    }
};

// The HUD's texts: the round time as three fields and two colons at size 18,
// the lives and keys counts at size 14, all outlined.
void hud_text_frame(BITMAP* frame, ALFONT_FONT* font, int t)
{
    const int white = makecol(255, 255, 255);
    char field[8];
    alfont_set_font_size(font, 18);
    const int fields[3] = {t / 6000, t / 100 % 60, t % 100};
    for (int i = 0; i < 3; ++i) {
        snprintf(field, sizeof field, fields[i] < 10 ? "0%i" : "%i", fields[i]);
        outlined(frame, font, 150 + 24 * i, 8, white, field);
    }
    outlined(frame, font, 162, 7, white, ":");
    outlined(frame, font, 186, 7, white, ":");
    alfont_set_font_size(font, 14);
    outlined(frame, font, 58, 9, white, "x3");
    outlined(frame, font, 290, 9, white, "x1");
}

void BM_hud_text_frame(benchmark::State& state)
{
    text_bench_struct b;
    int t = 0;
    for (auto _ : state) {
        hud_text_frame(b.frame, b.font, t);
        t += 2;  // the clock moves on, as it does from frame to frame
    }
    state.counters["glyphs_rendered"] = double(alfont_glyphs_rendered());
}
BENCHMARK(BM_hud_text_frame)->Unit(benchmark::kMicrosecond);

void BM_antialiased_strings_size_18(benchmark::State& state)
{
    text_bench_struct b;
    const int white = makecol(255, 255, 255);
    alfont_set_font_size(b.font, 18);
    for (auto _ : state) {
        alfont_textprintf_aa(b.frame, b.font, 10, 10, white, "Finished time:");
        alfont_textprintf_right_aa(b.frame, b.font, 310, 40, white, "%d:%d:%d", 1, 5, 3);
        alfont_textprintf_centre_aa(b.frame, b.font, 160, 70, white, "press pause button...");
        alfont_textprintf_aa(b.frame, b.font, 200, 100, white, "%d/%d", 12, 15);
    }
}
BENCHMARK(BM_antialiased_strings_size_18)->Unit(benchmark::kMicrosecond);

// The first frame of a freshly loaded font: every glyph is rasterised.
void BM_first_frame_with_a_new_font(benchmark::State& state)
{
    text_bench_struct b;
    for (auto _ : state) {
        ALFONT_FONT* f = alfont_load_font(bench_font);
        hud_text_frame(b.frame, f, 123456);
        alfont_destroy_font(f);
    }
}
BENCHMARK(BM_first_frame_with_a_new_font)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
