#include "tools/levels/level_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "level/level_file.h"
#include "level/level_writer.h"
#include "level/map_file.h"
#include "platform/i_keywait.h"
#include "shell/paths.h"
#include "shell/round.h"

void copy_map(const map_class& from, map_class& to)
{
    to.clear();
    to.title = from.title;
    to.width = from.width;
    to.height = from.height;
    to.time_limit = from.time_limit;
    std::memcpy(to.tiles, from.tiles, sizeof to.tiles);
    to.tile_index = from.tile_index;
    to.spawn_x = from.spawn_x;
    to.spawn_y = from.spawn_y;
    to.camera_start_x = from.camera_start_x;
    to.camera_start_y = from.camera_start_y;
    to.camera_max_x = from.camera_max_x;
    to.camera_max_y = from.camera_max_y;
    to.camera_min_x = from.camera_min_x;
    to.camera_min_y = from.camera_min_y;
    to.cameras = from.cameras;
    to.ramps = from.ramps;
    to.bg_color = from.bg_color;
    to.bg_rgb = from.bg_rgb;
    for (const background_struct& b : from.backgrounds) {
        to.add_empty_background(b.file_name, b.loop_x, b.loop_y, b.x_offset, b.y_offset, b.rate, b.x_speed,
                                b.y_speed, 0);
        to.backgrounds.back().id = b.id;
    }
}

// The writer keeps every block the file it reads back holds: a part file
// left by a run that was stopped midway would lend its maps to the level.
static bool remove_leftover(const std::string& part, std::string& error)
{
    std::error_code failed;
    std::filesystem::remove(part, failed);
    if (!failed && !std::filesystem::exists(part, failed) && !failed) return true;
    error = "could not remove \"" + part + "\", left by an earlier run";
    return false;
}

bool write_level_file(const built_level_struct& built, const std::string& name, std::string& error)
{
    const std::string part = name + ".part";
    const std::string part_path = "levels and maps/" + part;
    const std::string target = "levels and maps/" + name;
    std::string part_full = full_filename(part_path.c_str());
    std::string target_full = full_filename(target.c_str());
    if (!remove_leftover(part_full, error)) return false;
    const std::string kept_level_to_start = level_to_start;
    level_to_start = part;
    current_level = built.level;
    bool ok = true;
    for (int k = 1; ok && k <= (int)built.maps.size(); k++) {
        current_level.number_of_maps = k;
        current_level.current_map_index = k;
        copy_map(*built.maps[k - 1], current_map);
        int waits = key_waits_so_far();
        ok = save_lv2_file(part_path.c_str()) == 0 && key_waits_so_far() == waits + 1;  // the saved notice only
    }
    level_to_start = kept_level_to_start;
    if (ok && std::rename(part_full.c_str(), target_full.c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(part_full.c_str());
        error = "could not write \"" + target_full + "\"";
    }
    return ok;
}

// A level source named by mistake holds "[map 1]" lines as a level file
// does; it begins with its [level] section, which no level file has.
static bool is_level_source(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (bool first = true; std::getline(in, line); first = false) {
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        size_t begin = line.find_first_not_of(" \t\r");
        if (begin == std::string::npos || line.compare(begin, 2, "//") == 0) continue;
        return line.compare(0, 7, "[level]") == 0;
    }
    return false;
}

// The maps of a level file as the game plays them: map 1, where every round
// begins, and those its "number of maps" counts, the only ones its doors
// reach; 0 when it holds no map block.
static int played_map_count(const std::vector<int>& blocks, const level_class& level)
{
    if (blocks.empty()) return 0;
    return std::max(1, level.number_of_maps);
}

// The note for a block past the maps the game plays.
static std::string left_out_note(const std::string& path, int k, const level_class& level)
{
    std::string why = level.number_of_maps >= 1
                          ? "as the file's \"number of maps\" is " + std::to_string(level.number_of_maps)
                          : "as the file's \"number of maps\" is 0 or missing, which plays map 1 only";
    return path + ": [map " + std::to_string(k) + "] is left out: the game never plays it, " + why;
}

// What the game's own box tells of block k (what its reader cut from it, the
// grids it ended before), a line each in the box's words, each naming the file.
static void note_cut_block(const std::string& path, int k, const declared_size_struct& declared,
                           std::vector<std::string>& notes)
{
    std::istringstream lines(damaged_block_text(k, declared));
    for (std::string line; std::getline(lines, line);) notes.push_back(path + ": " + line);
}

bool read_level_file(const std::string& path, level_class& level, std::vector<std::unique_ptr<map_class>>& maps,
                     std::string& error, std::vector<std::string>* notes)
{
    level_file_class file;
    if (!file.open_full_path(path.c_str())) {
        error = "cannot read \"" + path + "\"";
        return false;
    }
    level = level_class();
    read_level_part(level, file);
    maps.clear();
    std::vector<int> blocks;
    level_file_class whole;
    if (whole.open_full_path(path.c_str())) blocks = map_block_numbers(whole);
    int count = played_map_count(blocks, level);
    if (count < 1) {  // an empty file, other bytes
        error = "\"" + path + "\" is not a level file: it has no map";
        return false;
    }
    if (is_level_source(path)) {
        error = "\"" + path + "\" is a level source, not a level file";
        return false;
    }
    for (int k = 1; k <= count; k++) {
        maps.push_back(std::make_unique<map_class>());
        declared_size_struct declared;
        if (!file.open_full_path(path.c_str()) || !read_map_block(*maps.back(), file, k, nullptr, &declared)) {
            error = "\"" + path + "\" has no block [map " + std::to_string(k) + "]";
            return false;
        }
        if (notes) note_cut_block(path, k, declared, *notes);
    }
    for (int k : blocks)
        if (notes && k > count) notes->push_back(left_out_note(path, k, level));
    return true;
}

static std::string temporary_name(const std::string& path, const char* extension)
{
    return path + ".part" + extension;
}

bool save_picture_whole(BITMAP* picture, const std::string& path)
{
    std::string temp = temporary_name(path, ".bmp");
    bool ok = save_bitmap(temp.c_str(), picture, nullptr) == 0 && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

bool save_text_whole(const std::string& text, const std::string& path)
{
    std::string temp = temporary_name(path, "");
    bool ok;
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        out.flush();
        ok = (bool)out;
    }
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}
