// Reading level files: the map block of a full 400x300 map with all five
// grids (the writer's own output, 600,000 values), and the chooser's scan of
// 50 level files.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "level/level_list.h"
#include "level/level_writer.h"
#include "level/map_file.h"
#include "shell/paths.h"
#include "tests/support/headless.h"

namespace {

// Builds a throwaway folder tree under /tmp and points arg_string at a program path inside it, so
// the level paths resolve under this root. The steps run in order: headless start first (the
// bitmaps need it), then the folders, then the files.
struct level_bench_struct {
    std::string root, exe, full_map_file;
    // Each timed read fills this one map.
    std::unique_ptr<map_class> map = std::make_unique<map_class>();

    level_bench_struct()
    {
        headless_start(16);
        // mkdtemp rewrites the XXXXXX in place, so the name has to be a writable array.
        char name[] = "/tmp/kelvoran-bench-XXXXXX";
        root = mkdtemp(name);
        exe = root + "/kelvoran";
        // arg_string points into the member exe, which lives as long as this fixture.
        arg_string = exe.c_str();
        for (const char* d : {"/levels and maps", "/images", "/images/levels"})
            mkdir((root + d).c_str(), 0755);
        write_full_map();
        write_level_folder();
    }
    // Teardown runs in reverse: the list and the map go before the files are removed, and the
    // headless session stops last.
    ~level_bench_struct()
    {
        destroy_level_list();
        map.reset();
        std::filesystem::remove_all(root);
        headless_stop();
    }
    void write_full_map()
    {
        // Each grid takes its own formula over (x,y), so the values vary. For x=10, y=3 the cell
        // holds 73, 3, 3, 13 and 1.
        map->width = map_grid_width;
        map->height = map_grid_height;
        for (int x = 0; x < map_grid_width; x++)
            for (int y = 0; y < map_grid_height; y++) {
                map_cell_struct& c = map->tiles[x][y];
                c.layer[0] = (uint16_t)(x * 7 + y);
                c.layer[1] = (uint16_t)(y % 13);
                c.layer[2] = (uint16_t)((x + y) % 5);
                c.boundry = (uint32_t)((x * y) % 17);
                c.environment = (uint16_t)(x % 3);
            }
        full_map_file = root + "/levels and maps/full.lv2";
        // The file is written by the writer's own functions, a level part declaring one map and
        // then map block 1, so the benchmark reads exactly what the writer produces.
        FILE* out = fopen(full_map_file.c_str(), "wb");
        level_class level;
        level.number_of_maps = 1;
        write_level_part(out, level);
        write_map_block(out, *map, 1);
        fclose(out);
    }
    void write_level_folder()
    {
        BITMAP* shot = create_bitmap(80, 60);
        clear_to_color(shot, makecol(40, 120, 200));
        save_bitmap((root + "/images/levels/image_not_available.bmp").c_str(), shot, nullptr);
        // Even-numbered levels get a picture under the name their levelshot line gives; odd ones
        // name a picture that is never written.
        for (int k = 0; k < 50; k++) {
            std::string n = std::to_string(k);
            if (k % 2 == 0) save_bitmap((root + "/images/levels/shot" + n + ".bmp").c_str(), shot, nullptr);
            FILE* out = fopen((root + "/levels and maps/level" + n + ".lv2").c_str(), "wb");
            fprintf(out, "//.lv2 file\n\n[params]\ntitle: Level %d\ntime limit: 6000\n"
                         "levelshot: \"shot%d.bmp\"\n\n[enemies]\n1 red bear (100,200)\n\n"
                         "[////////////////]\n[////////////////]\n\n[map 1]\n", k, k);
            fclose(out);
        }
        destroy_bitmap(shot);
    }
};

// A global, because benchmark functions receive only their State; main sets it for the length of
// the run.
level_bench_struct* bench_data = nullptr;

void BM_read_full_map_block(benchmark::State& state)
{
    long values = 0;
    for (auto _ : state) {
        // The file is opened anew in each iteration, so opening it is timed too.
        level_file_class file;
        file.open_full_path(bench_data->full_map_file.c_str());
        if (!read_map_block(*bench_data->map, file, 1)) state.SkipWithError("block not found");
        // Five grids per cell.
        values += 5L * map_grid_width * map_grid_height;
    }
    state.SetItemsProcessed(values);
    state.SetBytesProcessed((int64_t)state.iterations() *
                            (int64_t)std::filesystem::file_size(bench_data->full_map_file));
    state.counters["values"] = 5.0 * map_grid_width * map_grid_height;
}
BENCHMARK(BM_read_full_map_block)->Unit(benchmark::kMillisecond);

void BM_list_50_levels(benchmark::State& state)
{
    for (auto _ : state) {
        make_level_list();
        // The chooser also lists full.lv2 from the same folder, so it should find 51 files and not
        // 50.
        if (level_list.size() != 51) state.SkipWithError("wrong count");  // full.lv2 too
        destroy_level_list();
    }
    state.SetItemsProcessed((int64_t)state.iterations() * 51);
}
BENCHMARK(BM_list_50_levels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The fixture lives on main's stack, so its destructor removes the folder tree once the run is
    // over.
    level_bench_struct data;
    bench_data = &data;
    benchmark::RunSpecifiedBenchmarks();
    bench_data = nullptr;
    return 0;
}
