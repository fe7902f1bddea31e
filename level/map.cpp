// The map model: defaults, clearing, sizing and the small list operations.
#include "level/map.h"

#include <cstring>

#include "shell/paths.h"

map_class current_map;

// Pictures can only be released while the library runs; the global map is
// destroyed at process exit, after the library may have shut down.
static void release_picture(BITMAP*& picture)
{
    if (picture && system_driver) destroy_bitmap(picture);
    picture = nullptr;
}

void map_class::release_backgrounds()
{
    while (!backgrounds.empty()) {
        release_picture(backgrounds.back().image);
        backgrounds.pop_back();
    }
}

void map_class::clear()
{
    title = "Empty Map";
    width = 20;
    height = 15;
    time_limit = 99999;
    spawn_x = 48;
    spawn_y = 48;
    camera_start_x = 0;
    camera_start_y = 0;
    camera_max_x = camera_max_y = camera_min_x = camera_min_y = -1.0f;
    bg_color = 0;  // black in every colour format
    bg_rgb = rgb_struct();
    std::memset(tiles, 0, sizeof tiles);
    tile_index.clear();
    release_backgrounds();
    cameras.clear();
    ramps.clear();
    block_read = false;
}

rgb_struct map_class::bg_color_to_write() const
{
    if (makecol(bg_rgb.r, bg_rgb.g, bg_rgb.b) == bg_color) return bg_rgb;
    rgb_struct c;
    c.r = getr(bg_color);
    c.g = getg(bg_color);
    c.b = getb(bg_color);
    return c;
}

static int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

void map_class::resize(int w, int h)
{
    width = clamp_int(w, 1, map_grid_width - 1);
    height = clamp_int(h, 1, map_grid_height - 1);
}

void load_background_picture(background_struct& bg, const std::string& file_name)
{
    bg.file_name = file_name;
    BITMAP* picture = load_bitmap_in_folder("images/backgrounds", file_name.c_str());
    release_picture(bg.image);
    bg.image = picture;
}

void map_class::add_empty_background(const std::string& file_name, bool loop_x, bool loop_y,
                                     int x_offset, int y_offset, float rate, float x_speed,
                                     float y_speed, int /*unused*/)
{
    background_struct bg;
    bg.id = -1;
    bg.loop_x = loop_x;
    bg.loop_y = loop_y;
    bg.x_offset = x_offset;
    bg.y_offset = y_offset;
    bg.x_speed = x_speed;
    bg.y_speed = y_speed;
    bg.rate = rate;
    backgrounds.push_back(bg);
    // The picture goes straight into the list entry, which owns it.
    load_background_picture(backgrounds.back(), file_name);
}

void map_class::update_backgrounds()
{
    for (background_struct& bg : backgrounds) {
        bg.x_pos += bg.x_speed;
        bg.y_pos += bg.y_speed;
    }
}
