// kelvoran_levels: the level tool.
//
//   kelvoran_levels build <level source folder> <build folder>
//       reads shared.legend and every *.level source of the folder, checks them
//       all, then writes "levels and maps/NAME.lv2" (through the game's writer)
//       and each level's snapshot "images/levels/<levelshot>" into the build
//       folder, and prints how long it took. Any fault stops it before a file
//       is written, naming the source, line and column.
//
//   kelvoran_levels reverse <level source folder> <file.lv2> <new source> [<earlier source>]
//       writes the source of a level file, for example one changed in the map
//       maker; an earlier source of the level lends its own legend characters.
#include <allegro.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/i_keywait.h"
#include "render/map_view.h"
#include "shell/paths.h"
#include "shell/round.h"
#include "tools/levels/legend.h"
#include "tools/levels/level_output.h"
#include "tools/levels/snapshot.h"
#include "tools/levels/source_build.h"
#include "tools/levels/source_reader.h"
#include "tools/levels/source_writer.h"

namespace fs = std::filesystem;

namespace {

// Boxes and notices of the game's code wait for a key; the tool answers at once.
int answer_at_once() { return 0; }

// One checked level, ready to be written.
struct ready_level_struct {
    std::string source_path;
    std::string file_name;  // NAME.lv2
    built_level_struct built;
};

bool read_shared_legend(const std::string& folder, legend_class& shared)
{
    std::string path = folder + "/shared.legend", text;
    if (!read_whole_file(path, text)) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return false;
    }
    source_error_struct error;
    if (!read_legend_file(text, path, shared, error)) {
        std::fprintf(stderr, "%s\n", error.text().c_str());
        return false;
    }
    return true;
}

std::vector<std::string> level_sources(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".level") found.push_back(it->path().string());
    std::sort(found.begin(), found.end());
    return found;
}

bool check_level(const std::string& path, const legend_class& shared, const std::string& build_folder,
                 ready_level_struct& ready)
{
    std::string text;
    if (!read_whole_file(path, text)) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return false;
    }
    source_level_struct source;
    source_error_struct error;
    build_options_struct options;
    options.game_folder = build_folder;
    ready.source_path = path;
    ready.file_name = fs::path(path).stem().string() + ".lv2";
    options.title_level = ready.file_name == title_screen_level;
    if (!read_level_source(text, path, source, error) || !build_level(source, shared, options, ready.built, error)) {
        std::fprintf(stderr, "%s\n", error.text().c_str());
        return false;
    }
    return true;
}

bool write_snapshot(const ready_level_struct& ready, const std::string& build_folder)
{
    const std::string& shot = ready.built.level.levelshot;
    if (shot.empty()) return true;
    copy_map(*ready.built.maps[0], current_map);
    load_map_graphics();
    BITMAP* view = draw_start_view();
    BITMAP* small = view ? shrink_picture(view, snapshot_w, snapshot_h) : nullptr;
    std::string path = build_folder + "/images/levels/" + shot;
    bool ok = small && save_picture_whole(small, path);
    if (!ok) std::fprintf(stderr, "%s: could not write the snapshot %s\n", ready.source_path.c_str(), path.c_str());
    if (small) destroy_bitmap(small);
    if (view) destroy_bitmap(view);
    destroy_map_graphics();
    current_map.clear();
    return ok;
}

bool touch(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fputs("made\n", f);
    return std::fclose(f) == 0;
}

int build(const std::string& folder, const std::string& build_folder)
{
    auto start = std::chrono::steady_clock::now();
    legend_class shared;
    if (!read_shared_legend(folder, shared)) return 1;
    std::vector<std::unique_ptr<ready_level_struct>> levels;
    for (const std::string& path : level_sources(folder)) {
        levels.push_back(std::make_unique<ready_level_struct>());
        if (!check_level(path, shared, build_folder, *levels.back())) return 1;
    }
    for (size_t a = 0; a < levels.size(); a++)
        for (size_t b = 0; b < a; b++) {
            const std::string& shot = levels[a]->built.level.levelshot;
            if (!shot.empty() && shot == levels[b]->built.level.levelshot) {
                std::fprintf(stderr, "%s: the levelshot %s is %s's already\n", levels[a]->source_path.c_str(),
                             shot.c_str(), levels[b]->source_path.c_str());
                return 1;
            }
        }
    std::error_code ec;
    fs::create_directories(build_folder + "/levels and maps", ec);
    fs::create_directories(build_folder + "/images/levels", ec);
    fs::create_directories(build_folder + "/level_work", ec);
    std::string executable = build_folder + "/kelvoran";
    arg_string = executable.c_str();
    for (const auto& ready : levels) {
        std::string error;
        if (!write_level_file(ready->built, ready->file_name, error)) {
            std::fprintf(stderr, "%s: %s\n", ready->source_path.c_str(), error.c_str());
            return 1;
        }
        if (!write_snapshot(*ready, build_folder)) return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int shots = 0;
    for (const auto& ready : levels) shots += !ready->built.level.levelshot.empty();
    std::printf("kelvoran_levels: levels made in %.3f s (%d level files, %d snapshots)\n", seconds,
                (int)levels.size(), shots);
    return touch(build_folder + "/level_work/levels.stamp") ? 0 : 1;
}

int reverse(const std::string& folder, const std::string& level_file, const std::string& out,
            const std::string& earlier)
{
    legend_class shared;
    if (!read_shared_legend(folder, shared)) return 1;
    std::vector<legend_entry_struct> base;
    if (!earlier.empty()) {
        std::string text;
        source_level_struct old;
        source_error_struct error;
        if (!read_whole_file(earlier, text)) {
            std::fprintf(stderr, "%s: cannot read\n", earlier.c_str());
            return 1;
        }
        if (!read_level_source(text, earlier, old, error)) {
            std::fprintf(stderr, "%s\n", error.text().c_str());
            return 1;
        }
        base = old.legend;
    }
    level_class level;
    std::vector<std::unique_ptr<map_class>> maps;
    std::string error;
    if (!read_level_file(level_file, level, maps, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<const map_class*> map_list;
    for (const auto& m : maps) map_list.push_back(m.get());
    source_level_struct source;
    if (!source_of_level(level, map_list, shared, base, source, error)) {
        std::fprintf(stderr, "%s: %s\n", level_file.c_str(), error.c_str());
        return 1;
    }
    if (!save_text_whole(source_text(source), out)) {
        std::fprintf(stderr, "%s: cannot write\n", out.c_str());
        return 1;
    }
    std::printf("kelvoran_levels: wrote %s\n", out.c_str());
    return 0;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: kelvoran_levels build <level source folder> <build folder>\n"
                 "       kelvoran_levels reverse <level source folder> <file.lv2> <new source> [<earlier source>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool is_build = args.size() == 3 && args[0] == "build";
    bool is_reverse = (args.size() == 4 || args.size() == 5) && args[0] == "reverse";
    if (!is_build && !is_reverse) return usage();
    if (install_allegro(SYSTEM_NONE, &errno, nullptr) != 0) return 1;
    set_color_depth(32);  // map colours stay exact
    set_color_conversion(COLORCONV_TOTAL);
    set_key_wait_answer(answer_at_once);
    int result = is_build ? build(args[1], args[2]) : reverse(args[1], args[2], args[3], args.size() == 5 ? args[4] : "");
    destroy_map_graphics();
    current_map.clear();
    allegro_exit();
    return result;
}
END_OF_MAIN()
