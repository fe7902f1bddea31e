// One composed frame of the title level in play (tile layers, backgrounds,
// enemies, the bear, the HUD) against the map view alone over the same view,
// and one logic tick of it as a share of the tick period.
#include <benchmark/benchmark.h>

#include "bench/recording_reporter.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "level/level.h"
#include "level/map.h"
#include "render/frame.h"
#include "render/map_view.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "tests/support/session.h"
#include "world/camera.h"

static std::unique_ptr<game_session_class> session;
static std::string level_name;

// Without a built title level: a level of the same make, built from the
// built tile pictures: three layers over a floor, a background, six enemies.
static std::string fixture_title_level()
{
    fixture_level_struct level;
    level.title = "Bench Title";
    level.width = 120;
    level.height = 15;
    level.tile_index = {{1, "grass_top.bmp"}, {2, "dirt.bmp"}, {3, "bush.bmp"}, {4, "fence.bmp"}};
    for (int c = 0; c < level.width; c++) {
        level.layer[0].push_back({c, 12, 1});
        level.layer[0].push_back({c, 13, 2});
        level.layer[0].push_back({c, 14, 2});
        if (c % 3 == 0) level.layer[1].push_back({c, 11, 3});
        if (c % 4 == 1) level.layer[2].push_back({c, 11, 4});
    }
    level.level_sections = "[enemies]\n";
    for (int k = 0; k < 6; k++)
        level.level_sections += "1 " + std::string(k % 2 ? "red" : "yellow") + " bear (" +
                                std::to_string(200 + 150 * k) + ",100)\n";
    level.map_sections = "[background 1]\nimg: \"hill_3.bmp\"\n";
    return level.text();
}

static void start_in_play()
{
    session->start_level(level_name);
    session->run("259");
}

static void BM_composed_frame(benchmark::State& state)
{
    start_in_play();
    for (auto _ : state) update_buffer();
}

static void BM_map_view_alone(benchmark::State& state)
{
    start_in_play();
    for (auto _ : state) {
        clear_to_color(buffer, current_map.bg_color);
        draw_map();
        draw_map_front_layer();
    }
}

static void BM_tick_in_play(benchmark::State& state)
{
    start_in_play();
    for (auto _ : state) session->tick();
}

static void BM_tick_title_demo(benchmark::State& state)
{
    session->start_level(title_screen_level);
    game_state = title_screen_state;
    for (auto _ : state) session->tick();
}

BENCHMARK(BM_composed_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_map_view_alone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_tick_in_play)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_tick_title_demo)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    session = std::make_unique<game_session_class>();
    bool built = session->folder.has_level(title_screen_level);
    if (!built) session->write_level(title_screen_level, fixture_title_level());
    session->start();
    level_name = title_screen_level;

    recording_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& t = reporter.ns_per_iteration;
    double frame = t["BM_composed_frame"], view = t["BM_map_view_alone"];
    double tick = t["BM_tick_in_play"], demo = t["BM_tick_title_demo"];
    int result = 0;
    if (frame > 0 && view > 0 && tick > 0) {
        // The slowest logic rate's period: 72 ticks a second without page flipping.
        double period_ns = 1e9 / 72;
        std::printf("\n%s (%s), 320x240 16-bit, CPU microseconds\n", title_screen_level.c_str(),
                    built ? "built" : "a fixture of the same make: no title level built");
        std::printf("  composed frame %8.1f   map view alone %8.1f   frame/view %5.2fx (needs < 3)\n",
                    frame / 1e3, view / 1e3, frame / view);
        std::printf("  logic tick in play %8.1f = %.3f%% of the 72 Hz tick; title demo tick %8.1f = %.3f%%\n",
                    tick / 1e3, tick / period_ns * 100, demo / 1e3, demo / period_ns * 100);
        if (frame / view >= 3.0) {
            std::printf("  TOO SLOW\n");
            result = 1;
        }
    }
    session.reset();
    return result;
}
