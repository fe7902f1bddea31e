// Cost of a whole play frame with the HUD (with and without the timer
// group), a multi-kill award, the GO banner and three parallax layers, and of
// the pause frame with its full-screen shade; each in microseconds and as a
// ratio to the map view alone (the three tile layers), with the glyphs the
// TrueType layer rasterised per frame once the first frame has filled its cache.
#include <benchmark/benchmark.h>

#include "bench/recording_reporter.h"

#include <chrono>
#include <cstdio>

#include "level/map.h"
#include "platform/i_ttf.h"
#include "render/awards.h"
#include "render/backgrounds.h"
#include "render/frame.h"
#include "render/hud.h"
#include "render/map_view.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "tests/support/session.h"
#include "world/camera.h"

namespace {

game_session_class* session = nullptr;

// 60 x 15 cells of the game's own tiles on all three layers, behind them the
// far mountains, the clouds and the hills, each at its own rate.
std::string bench_level()
{
    fixture_level_struct level;
    level.width = 60;
    level.bg_color = "120,190,250";
    level.tile_index = {{1, "grass_top.bmp"}, {2, "dirt.bmp"}, {3, "bush.bmp"}, {4, "flower_red.bmp"}};
    for (int c = 0; c < 60; c++) {
        level.layer[0].push_back({c, 12, 1});
        level.layer[0].push_back({c, 13, 2});
        level.layer[0].push_back({c, 14, 2});
        if (c % 5 == 0) level.layer[1].push_back({c, 11, 3});
        if (c % 3 == 0) level.layer[2].push_back({c, 11, 4});
    }
    level.map_sections =
        "[background 1]\nimg: \"mountains_far.bmp\"\nloop x\ny offset: 20\nrate: 0.25\n"
        "[background 2]\nimg: \"clouds.bmp\"\nloop x\ny offset: 4\nrate: 0.4\nx speed: -0.2\n"
        "[background 3]\nimg: \"hill_3.bmp\"\nloop x\ny offset: 40\nrate: 0.5\n";
    return level.text();
}

// Into play, the camera moved off the cell grid, a triple kill's award and the GO banner up.
void set_up_the_play_frame()
{
    session->start_level("bench.lv2");
    session->run_until([] { return game_state == playing_state; }, 400);
    camera.x = camera_x = 123.0f;
    simultanious_kill = 3;
    award_counter = 200;
    go_banner_counter = 30;
}

void map_view_alone()
{
    clear_to_color(buffer, current_map.bg_color);
    draw_map();
    draw_map_front_layer();
}

void whole_frame()
{
    clear_to_color(buffer, makecol(212, 242, 250));
    draw_to_buffer();
}

template <typename F>
double microseconds_per_call(F f, int calls)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; i++) f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / calls;
}

// Times the frame; the counters give its microseconds, its ratio to the map
// view and the glyphs rasterised per frame after a warm frame per clock value.
void time_frame(benchmark::State& state)
{
    for (int t = 0; t < 100; t++) {  // every digit of the clock drawn once
        ten_mili_seconds = t * 111;
        whole_frame();
    }
    double map_us = microseconds_per_call(map_view_alone, 300);
    long glyphs_before = alfont_glyphs_rendered();
    long frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ten_mili_seconds = (int)(frames * 7 % 600000);
        whole_frame();
        frames++;
    }
    double frame_us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / (frames ? frames : 1);
    state.counters["frame_us"] = frame_us;
    state.counters["map_view_us"] = map_us;
    state.counters["ratio_to_map_view"] = frame_us / map_us;
    state.counters["glyphs_per_frame"] = (double)(alfont_glyphs_rendered() - glyphs_before) / (frames ? frames : 1);
}

void BM_map_view_alone(benchmark::State& state)
{
    set_up_the_play_frame();
    for (auto _ : state) map_view_alone();
}
BENCHMARK(BM_map_view_alone)->Unit(benchmark::kMicrosecond);

// The three parallax layers alone over the map colour.
void BM_three_parallax_layers(benchmark::State& state)
{
    set_up_the_play_frame();
    for (auto _ : state) {
        clear_to_color(buffer, current_map.bg_color);
        draw_map_backgrounds();
    }
}
BENCHMARK(BM_three_parallax_layers)->Unit(benchmark::kMicrosecond);

// The HUD with its timer group, the award and the banner alone.
void BM_hud_award_and_banner(benchmark::State& state)
{
    set_up_the_play_frame();
    for (auto _ : state) {
        draw_player_stats_aa_fblend();
        draw_rewards_aa_no_flash();
        draw_banners();
    }
}
BENCHMARK(BM_hud_award_and_banner)->Unit(benchmark::kMicrosecond);

void BM_play_frame_with_timer_group(benchmark::State& state)
{
    no_time_limits = false;
    set_up_the_play_frame();
    time_frame(state);
}
BENCHMARK(BM_play_frame_with_timer_group)->Unit(benchmark::kMicrosecond);

void BM_play_frame_without_timer_group(benchmark::State& state)
{
    no_time_limits = true;
    set_up_the_play_frame();
    time_frame(state);
}
BENCHMARK(BM_play_frame_without_timer_group)->Unit(benchmark::kMicrosecond);

void BM_pause_frame(benchmark::State& state)
{
    no_time_limits = false;
    set_up_the_play_frame();
    session->run("1 x");
    time_frame(state);
}
BENCHMARK(BM_pause_frame)->Unit(benchmark::kMicrosecond);

// The first frame of a fresh session, with an empty glyph cache.
void BM_first_hud_frame_glyphs(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        delete session;
        session = new game_session_class();
        session->write_level("bench.lv2", bench_level());
        session->start();
        no_time_limits = false;
        set_up_the_play_frame();
        long before = alfont_glyphs_rendered();
        state.ResumeTiming();
        whole_frame();
        state.counters["glyphs_first_frame"] = (double)(alfont_glyphs_rendered() - before);
    }
}
BENCHMARK(BM_first_hud_frame_glyphs)->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    session = new game_session_class();
    session->write_level("bench.lv2", bench_level());
    session->start();
    benchmark::Initialize(&argc, argv);
    recording_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    delete session;

    auto& t = reporter.ns_per_iteration;
    const double play = t["BM_play_frame_with_timer_group"], pause = t["BM_pause_frame"];
    if (play <= 0 || pause <= 0) return 0;
    std::printf("\n320x240 16-bit, CPU microseconds\n");
    std::printf("  play frame %8.1f   pause frame %8.1f   pause/play %5.2fx (needs <= 3)\n", play / 1e3, pause / 1e3,
                pause / play);
    if (pause / play > 3.0) {
        std::printf("  TOO SLOW\n");
        return 1;
    }
    return 0;
}
