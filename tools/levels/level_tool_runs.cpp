/*
 * Runs the level tool's build and reverse passes. build_level_folder reads the shared legend,
 * loads the game's font, and checks every .level source in path order into ready_level_struct
 * records. It then rejects two levels that share a snapshot name. Only after that does it create
 * the output folders, point arg_string at the build folder, write each level file and snapshot,
 * and finish with a stamp file. reverse_level_file reads the shared legend, an optional earlier
 * source's legend and a level file, prints the reader's notes, turns the level back into a source
 * and saves it whole. Both print their faults on stderr and return 1.
 */
#include "tools/levels/level_tool_runs.h"

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/i_ttf.h"
#include "render/map_view.h"
#include "shell/assets.h"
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

// One checked level, ready to be written.
struct ready_level_struct {
    std::string source_path;
    std::string file_name;  // NAME.lv2
    // Kept from the source so that a clash of snapshot names can point at this level's levelshot
    // line.
    source_place_struct levelshot_place;
    // The level and its maps as build_level made them; they are read only after every source has
    // been checked.
    built_level_struct built;
};

// Prints both kinds of failure itself, so its callers only return 1.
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
    // With the error code form, a missing or unreadable folder gives an empty list rather than an
    // exception; a build then writes no level but still makes the stamp.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".level") found.push_back(it->path().string());
    // Sorting by path fixes the order in which sources are checked and written, and so which fault
    // is reported first.
    std::sort(found.begin(), found.end());
    return found;
}

// Fills ready from one source; the output name comes from the source's stem (for example
// "castle.level" gives "castle.lv2"), and that name decides whether the level is built as the
// title screen level.
bool check_level(const std::string& path, const legend_class& shared, const std::string& build_folder,
                 ALFONT_FONT* chooser_font, ready_level_struct& ready)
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
    options.chooser_font = chooser_font;
    ready.source_path = path;
    ready.file_name = fs::path(path).stem().string() + ".lv2";
    options.title_level = ready.file_name == title_screen_level;
    // A reading fault and a building fault both carry a place, so either prints as
    // "file:line:column: reason".
    if (!read_level_source(text, path, source, error) || !build_level(source, shared, options, ready.built, error)) {
        std::fprintf(stderr, "%s\n", error.text().c_str());
        return false;
    }
    ready.levelshot_place = source.levelshot_place;
    return true;
}

// Draws map 1 only. A level without a levelshot needs no picture. The map graphics are released
// and current_map cleared whether or not the save worked, so the next level starts from an empty
// map.
bool write_snapshot(const ready_level_struct& ready, const std::string& build_folder)
{
    const std::string& shot = ready.built.level.levelshot;
    if (shot.empty()) return true;
    copy_map(*ready.built.maps[0], current_map);
    load_map_graphics();
    BITMAP* view = draw_start_view();
    // A null view leaves small null, which makes ok false and prints the message.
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

// The level files are written where the game reads them: next to an
// executable in the build folder.  The path is put back when the run ends.
class game_folder_path_class {
public:
    // arg_string is pointed into this object's own string, so the object must outlive every write
    // and cannot be copied; the destructor puts back the pointer it replaced.
    explicit game_folder_path_class(const std::string& folder) : kept(arg_string), executable(folder + "/kelvoran")
    {
        arg_string = executable.c_str();
    }
    ~game_folder_path_class() { arg_string = kept; }
    game_folder_path_class(const game_folder_path_class&) = delete;
    game_folder_path_class& operator=(const game_folder_path_class&) = delete;

private:
    const char* kept;
    std::string executable;
};

// Writes the stamp file; the result also counts a failing close, which can report a write that did
// not reach the file.
bool touch(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fputs("made\n", f);
    return std::fclose(f) == 0;
}

// The game's own font as the build made it, to measure the titles with.
class chooser_font_class {
public:
    // The font may fail to load, leaving font null; the caller checks it before any source is
    // read.
    explicit chooser_font_class(const std::string& build_folder)
        : path(build_folder + "/" + new_font_file), font(alfont_load_font(path.c_str())) {}
    ~chooser_font_class() { alfont_destroy_font(font); }
    chooser_font_class(const chooser_font_class&) = delete;
    chooser_font_class& operator=(const chooser_font_class&) = delete;

    std::string path;
    ALFONT_FONT* font;
};

// The level's own legend entries of its earlier source.
bool read_earlier_legend(const std::string& earlier, std::vector<legend_entry_struct>& base)
{
    std::string text;
    source_level_struct old;
    source_error_struct error;
    if (!read_whole_file(earlier, text)) {
        std::fprintf(stderr, "%s: cannot read\n", earlier.c_str());
        return false;
    }
    if (!read_level_source(text, earlier, old, error)) {
        std::fprintf(stderr, "%s\n", error.text().c_str());
        return false;
    }
    base = old.legend;
    return true;
}

}  // namespace

int build_level_folder(const std::string& folder, const std::string& build_folder)
{
    // Timed from here, so the printed time covers reading, checking and writing.
    auto start = std::chrono::steady_clock::now();
    legend_class shared;
    if (!read_shared_legend(folder, shared)) return 1;
    chooser_font_class chooser_font(build_folder);
    if (!chooser_font.font) {
        std::fprintf(stderr, "%s: cannot load the game's font, which measures the titles\n", chooser_font.path.c_str());
        return 1;
    }
    std::vector<std::unique_ptr<ready_level_struct>> levels;
    for (const std::string& path : level_sources(folder)) {
        levels.push_back(std::make_unique<ready_level_struct>());
        // The first bad source ends the run before any folder or file is made.
        if (!check_level(path, shared, build_folder, chooser_font.font, *levels.back())) return 1;
    }
    // Each pair is compared once (b below a). The fault is placed at the later level's levelshot
    // line and names the earlier source; for example, a.level and b.level both naming castle.bmp
    // report at b.level.
    for (size_t a = 0; a < levels.size(); a++)
        for (size_t b = 0; b < a; b++) {
            const std::string& shot = levels[a]->built.level.levelshot;
            if (!shot.empty() && shot == levels[b]->built.level.levelshot) {
                source_error_struct twice;
                twice.place = levels[a]->levelshot_place;
                twice.reason = "the snapshot " + shot + " is " + levels[b]->source_path + "'s already";
                std::fprintf(stderr, "%s\n", twice.text().c_str());
                return 1;
            }
        }
    // Failures here are not checked; a folder that could not be made shows up as a failed write
    // below.
    std::error_code ec;
    fs::create_directories(build_folder + "/levels and maps", ec);
    fs::create_directories(build_folder + "/images/levels", ec);
    fs::create_directories(build_folder + "/level_work", ec);
    // Made only after every check has passed, so arg_string changes only while files are written;
    // each return below restores it through the destructor.
    game_folder_path_class game_folder(build_folder);
    // Each level's file is written before its snapshot; a failure partway leaves the earlier
    // levels' files in place.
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
    // The stamp comes last, so it exists only after every level and snapshot has been written;
    // failing to make it still returns 1.
    return touch(build_folder + "/level_work/levels.stamp") ? 0 : 1;
}

int reverse_level_file(const std::string& folder, const std::string& level_file, const std::string& out,
                       const std::string& earlier)
{
    std::error_code ec;
    // With an error code, this is false when either path does not exist yet, so a new out file
    // goes ahead.
    if (fs::equivalent(level_file, out, ec)) {
        std::fprintf(stderr, "%s: is the level file itself; the new source goes to another file\n", out.c_str());
        return 1;
    }
    legend_class shared;
    if (!read_shared_legend(folder, shared)) return 1;
    std::vector<legend_entry_struct> base;
    // An empty earlier means no base legend, and base stays empty.
    if (!earlier.empty() && !read_earlier_legend(earlier, base)) return 1;
    level_class level;
    std::vector<std::unique_ptr<map_class>> maps;
    std::string error;
    std::vector<std::string> notes;
    if (!read_level_file(level_file, level, maps, error, &notes)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // The notes are warnings about left-out blocks and cut sizes; they are printed, and the run
    // goes on.
    for (const std::string& note : notes) std::fprintf(stderr, "%s\n", note.c_str());
    // These pointers borrow from maps, which owns the maps and outlives source_of_level.
    std::vector<const map_class*> map_list;
    for (const auto& m : maps) map_list.push_back(m.get());
    source_level_struct source;
    if (!source_of_level(level, map_list, shared, base, source, error)) {
        std::fprintf(stderr, "%s: %s\n", level_file.c_str(), error.c_str());
        return 1;
    }
    // The text goes to a temporary file that is renamed, so an existing out is replaced only by
    // complete text.
    if (!save_text_whole(source_text(source), out)) {
        std::fprintf(stderr, "%s: cannot write\n", out.c_str());
        return 1;
    }
    std::printf("kelvoran_levels: wrote %s\n", out.c_str());
    return 0;
}
