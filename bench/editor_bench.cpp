// The debug view's frame over a full 400x300 map, against the plain play
// frame of the same map and camera.  The code overlay draws only the cells
// that reach the screen; the whole-grid walk is timed alone for comparison.
#include <benchmark/benchmark.h>

#include "bench/recording_reporter.h"

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "editor/boundary_overlay.h"
#include "editor/map_maker.h"
#include "level/map.h"
#include "render/frame.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "tests/support/session.h"
#include "world/camera.h"

// Owned here rather than on main's stack so the benchmark functions can reach it; every benchmark
// draws whatever level this one session has in play, so they all time the same map.
static std::unique_ptr<game_session_class> session;

// Values of one grid, ten to a line as the level writer lays them out (a
// level file's lines are short).
static void write_grid(std::string& out, const char* header, const std::vector<int>& values)
{
    // The header goes on its own line, then a line break follows every tenth value and a space
    // every other one. For 120,000 values that makes 12,000 lines of ten.
    out += header;
    out += "\n";
    for (size_t k = 0; k < values.size(); k++) {
        out += std::to_string(values[k]);
        out += (k % 10 == 9) ? "\n" : " ";
    }
    // Blank lines part this grid from the next section.
    out += "\n\n";
}

// Every cell tiled on layers 1 and 2, a tenth on layer 3, and a third of the
// cells holding a code of every kind (faces, ladders, zones, doors).
static std::string full_map_level()
{
    // One level holding one 400x300 map, written in the same bracketed sections the level reader
    // parses; the grids are appended after this text.
    std::string out =
        "[params]\ntitle: Full Map\nnumber of maps: 1\n\n[////////////////]\n[////////////////]\n\n[map 1]\n"
        "[params]\ntitle: Full Map\nwidth: 400\nheight: 300\nspawn x: 3100\nspawn y: 2300\n\n"
        "[tile_index]\n1 \"brick.bmp\"\n2 \"dirt.bmp\"\n3 \"bush.bmp\"\n4 \"cloud.bmp\"\n\n"
        "[ramp 1]\nbottom x: 190\nbottom y: 145\ntop x: 194\ntop y: 141\n\n";
    // The twelve cell codes drawn from; `rng() % 12` reaches each of them.
    const int kinds[] = {1, 3, 5, 9, 11, 13, 16, 17, 99999, 100004, 800001, 800012};
    // A fixed seed builds the same map on every run, so timings can be compared from run to run.
    std::mt19937 rng(14);
    std::vector<int> layer1, layer2, layer3, codes;
    // Each cell draws from the generator in a fixed order, and layer 3 and the codes draw a second
    // value only when their first test passes. About one cell in ten gets a layer-3 tile and one
    // in three a code. Reordering these lines changes every later value.
    for (int k = 0; k < 400 * 300; k++) {
        layer1.push_back((int)(1 + rng() % 4));
        layer2.push_back((int)(1 + rng() % 4));
        layer3.push_back(rng() % 10 == 0 ? (int)(1 + rng() % 4) : 0);
        codes.push_back(rng() % 3 == 0 ? kinds[rng() % 12] : 0);
    }
    write_grid(out, "[layer1]", layer1);
    write_grid(out, "[layer2]", layer2);
    write_grid(out, "[layer3]", layer3);
    write_grid(out, "[boundrys]", codes);
    return out;
}

// Every benchmark looks from this same point in the middle of the map. It sets both camera values
// alike, and the mouse at (160,120) sits at the centre of the 320x240 view.
static void look_at_the_middle()
{
    camera.x = camera_x = 3005.0f;
    camera.y = camera_y = 2203.0f;
    mouse_x = 160;
    mouse_y = 120;
}

static void BM_play_frame(benchmark::State& state)
{
    // Both flags are cleared here, so this frame is the plain play frame whichever benchmark ran
    // before it.
    F_debug_mode = F_map_maker_mode = false;
    look_at_the_middle();
    for (auto _ : state) draw_to_buffer();
}
static void BM_debug_view_frame(benchmark::State& state)
{
    // The flag is cleared again after the loop, so the benchmarks that follow start from the play
    // frame.
    F_debug_mode = true;
    F_map_maker_mode = false;
    look_at_the_middle();
    for (auto _ : state) draw_to_buffer();
    F_debug_mode = false;
}
static void BM_map_maker_frame(benchmark::State& state)
{
    F_debug_mode = false;
    F_map_maker_mode = true;
    // The map maker frame is timed while it paints boundary codes.
    drawing_destination = paint_boundrys;
    look_at_the_middle();
    for (auto _ : state) draw_to_buffer();
    F_map_maker_mode = false;
}
static void BM_code_overlay_culled(benchmark::State& state)
{
    look_at_the_middle();
    // Both overlay benchmarks take the same camera position, so the gap between them is the cost
    // of the cells that never reach the screen.
    for (auto _ : state) draw_map_boundrys_in_view(buffer, 3005, 2203);
}
static void BM_code_overlay_whole_grid(benchmark::State& state)
{
    look_at_the_middle();
    for (auto _ : state) draw_map_boundrys(buffer, 3005, 2203);
}
BENCHMARK(BM_play_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_debug_view_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_map_maker_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_code_overlay_culled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_code_overlay_whole_grid)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The session is made after Initialize has parsed the flags. It writes the level, starts it
    // and steps it until play begins, for at most 1000 steps.
    session = std::make_unique<game_session_class>();
    session->start();
    session->write_level("full_map.lv2", full_map_level());
    session->start_level("full_map.lv2");
    session->run_until([] { return game_state == playing_state; }, 1000);

    // The reporter keeps each benchmark's CPU nanoseconds per iteration under its name.
    recording_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& t = reporter.ns_per_iteration;
    // A benchmark left out by a filter reads as 0, since the map's operator[] inserts a zero, and
    // the guards below then skip its lines.
    double play = t["BM_play_frame"], debug = t["BM_debug_view_frame"], maker = t["BM_map_maker_frame"];
    double culled = t["BM_code_overlay_culled"], whole = t["BM_code_overlay_whole_grid"];
    int result = 0;
    if (play > 0 && debug > 0) {
        std::printf("\n400x300 map, 320x240 view (CPU microseconds per frame)\n");
        std::printf("  play frame %8.1f   debug view %8.1f   debug/play %5.2fx (needs < 3)\n", play / 1e3,
                    debug / 1e3, debug / play);
        if (maker > 0) std::printf("  map maker frame %8.1f   maker/play %5.2fx\n", maker / 1e3, maker / play);
        // The estimate swaps the culled overlay for the whole-grid walk: with play 1000, debug
        // 2000, culled 200 and whole 5000 it prints (2000-200+5000)/1000 = 6.8x.
        if (culled > 0 && whole > 0)
            std::printf("  code overlay: culled %8.1f   whole grid %8.1f   (the whole grid would make the "
                        "debug view %.1fx the play frame)\n",
                        culled / 1e3, whole / 1e3, (debug - culled + whole) / play);
        // Only the debug view is held to a limit: 3 times the play frame or more makes the exit
        // code 1.
        if (debug / play >= 3.0) {
            std::printf("  TOO SLOW\n");
            result = 1;
        }
    }
    // The session is torn down here, before main returns, rather than when the static pointer is
    // destroyed.
    session.reset();
    return result;
}
