// Drawing the three tile layers into a 320x240 buffer: the plain walk over
// every cell with a linear index search, against the map view's own drawing.
#include <benchmark/benchmark.h>

#include "bench/recording_reporter.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "level/map.h"
#include "render/map_view.h"
#include "shell/datafile.h"
#include "shell/loop.h"
#include "shell/paths.h"
#include "tests/render/plain_map_walk.h"
#include "tests/support/headless.h"

// exe_path must stay alive, because arg_string points into it.
static std::string picture_dir, exe_path;
// A grey 16x16 picture that main installs as `empty`.
static BITMAP* placeholder = nullptr;

// 40 tile pictures of 16x16 with a few mask pixels, written and loaded as the game does.
static void make_tile_index()
{
    // mkdtemp replaces the XXXXXX in place and fails with null, which aborts the run.
    char pattern[] = "/tmp/kelvoran_bench_XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    picture_dir = pattern;
    // `mkdir -p` creates images and images/tiles in one step.
    if (system(("mkdir -p '" + picture_dir + "/images/tiles'").c_str()) != 0) std::abort();
    exe_path = picture_dir + "/kelvoran";
    arg_string = exe_path.c_str();
    // One bitmap is reused for all tiles. Tile k is coloured (6k, 255-6k, 100), so k=10 gives
    // (60,195,100). Its magenta pixel is the library's mask colour at 16 bits, placed at (k%16,
    // k/4), for example (7,9) for k=39.
    BITMAP* b = create_bitmap(16, 16);
    current_map.tile_index.clear();
    for (int k = 0; k < 40; k++) {
        clear_to_color(b, makecol(6 * k, 255 - 6 * k, 100));
        putpixel(b, k % 16, k / 4, makecol(255, 0, 255));
        std::string name = "t" + std::to_string(k) + ".bmp";
        save_bitmap((picture_dir + "/images/tiles/" + name).c_str(), b, nullptr);
        // Index numbers run from 1 to 40, which matches the `1 + rng() % 40` that fill_map draws.
        current_map.tile_index.push_back({k + 1, name});
    }
    destroy_bitmap(b);
    // Loaded only after every picture is on disk.
    load_map_graphics();
}

// Every cell of a w x h map holds a random tile of the index on each layer.
static void fill_map(int w, int h)
{
    // The whole grid is cleared first, so cells a larger map left behind (the full map runs before
    // the 20x15 one) are never drawn as tiles.
    for (int x = 0; x < map_grid_width; x++)
        for (int y = 0; y < map_grid_height; y++)
            for (int l = 0; l < 3; l++) current_map.tiles[x][y].layer[l] = 0;
    current_map.width = w;
    current_map.height = h;
    // Seed 7 gives the same tiles each time, so the plain walk and the map view always draw the
    // same cells.
    std::mt19937 rng(7);
    for (int x = 0; x < w; x++)
        for (int y = 0; y < h; y++)
            for (int l = 0; l < 3; l++) current_map.tiles[x][y].layer[l] = (uint16_t)(1 + rng() % 40);
}

static void plain_three_layers(int cam_x, int cam_y)
{
    // Layers are numbered 1 to 3 here, not 0 to 2.
    for (int layer = 1; layer <= 3; layer++) plain_draw_map_layer(buffer, layer, cam_x, cam_y);
}

static void game_three_layers(int cam_x, int cam_y)
{
    for (int layer = 1; layer <= 3; layer++) draw_map_layer(layer, cam_x, cam_y);
}

// The full map is seen from its middle, off the cell grid; the small one from its corner.
static void BM_plain_walk_full_map(benchmark::State& state)
{
    // Each benchmark fills its own map, so it does not depend on which benchmark ran before it.
    fill_map(400, 300);
    for (auto _ : state) plain_three_layers(3005, 2203);
}
static void BM_map_view_full_map(benchmark::State& state)
{
    fill_map(400, 300);
    for (auto _ : state) game_three_layers(3005, 2203);
}
static void BM_plain_walk_20x15_map(benchmark::State& state)
{
    fill_map(20, 15);
    for (auto _ : state) plain_three_layers(0, 0);
}
static void BM_map_view_20x15_map(benchmark::State& state)
{
    fill_map(20, 15);
    for (auto _ : state) game_three_layers(0, 0);
}
BENCHMARK(BM_plain_walk_full_map)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_map_view_full_map)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_plain_walk_20x15_map)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_map_view_20x15_map)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The headless display has to be up before any bitmap is created. `empty` is set before the
    // tiles load.
    headless_start();
    placeholder = create_bitmap(16, 16);
    clear_to_color(placeholder, makecol(128, 128, 128));
    empty = placeholder;
    make_tile_index();

    recording_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& t = reporter.ns_per_iteration;
    double plain_full = t["BM_plain_walk_full_map"], game_full = t["BM_map_view_full_map"];
    double plain_small = t["BM_plain_walk_20x15_map"], game_small = t["BM_map_view_20x15_map"];
    int result = 0;
    if (plain_full > 0 && game_full > 0 && game_small > 0) {
        // Growth is the map view's time on the full map over its time on the small one: 50 and 40
        // microseconds give 1.25, which passes.
        double speedup = plain_full / game_full, growth = game_full / game_small;
        std::printf("\nthree layers, 40 tiles, 320x240 view (CPU microseconds per frame)\n");
        std::printf("  400x300 map: plain walk %10.1f   map view %8.2f   plain/view %7.1fx (needs >= 20)\n",
                    plain_full / 1e3, game_full / 1e3, speedup);
        std::printf("  20x15 map:   plain walk %10.1f   map view %8.2f   plain/view %7.2fx\n",
                    plain_small / 1e3, game_small / 1e3, plain_small / game_small);
        std::printf("  map view, 400x300 against 20x15: %.2fx (needs <= 1.5)\n", growth);
        // The run fails if the map view is less than 20 times faster than the plain walk, or if it
        // costs more than 1.5 times as much on the full map.
        if (speedup < 20.0 || growth > 1.5) {
            std::printf("  TOO SLOW\n");
            result = 1;
        }
    }

    destroy_map_graphics();
    current_map.clear();
    // `empty` is cleared before the placeholder is destroyed, so it never points at a freed
    // bitmap.
    empty = nullptr;
    destroy_bitmap(placeholder);
    headless_stop();
    // If the temporary folder cannot be removed, the exit code is 1.
    if (system(("rm -rf '" + picture_dir + "'").c_str()) != 0) result = 1;
    return result;
}
