#include "tools/levels/level_output.h"

#include <cstdio>
#include <cstring>
#include <fstream>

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

bool write_level_file(const built_level_struct& built, const std::string& name, std::string& error)
{
    const std::string part = name + ".part";
    const std::string part_path = "levels and maps/" + part;
    const std::string target = "levels and maps/" + name;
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
    std::string part_full = full_filename(part_path.c_str());
    std::string target_full = full_filename(target.c_str());
    if (ok && std::rename(part_full.c_str(), target_full.c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(part_full.c_str());
        error = "could not write \"" + target_full + "\"";
    }
    return ok;
}

bool read_level_file(const std::string& path, level_class& level, std::vector<std::unique_ptr<map_class>>& maps,
                     std::string& error)
{
    level_file_class file;
    if (!file.open_full_path(path.c_str())) {
        error = "cannot read \"" + path + "\"";
        return false;
    }
    level = level_class();
    read_level_part(level, file);
    maps.clear();
    if (level.number_of_maps < 1) {  // an empty file, other bytes, a level source named by mistake
        error = "\"" + path + "\" is not a level file: it has no map";
        return false;
    }
    for (int k = 1; k <= level.number_of_maps; k++) {
        maps.push_back(std::make_unique<map_class>());
        if (!file.open_full_path(path.c_str()) || !read_map_block(*maps.back(), file, k)) {
            error = "\"" + path + "\" has no block [map " + std::to_string(k) + "]";
            return false;
        }
    }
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
