// Panels of values drawn over the playing field in the debug view and the map maker.
#include "editor/panels.h"

#include <allegro.h>

#include "editor/boundary_overlay.h"
#include "editor/map_maker.h"
#include "level/level.h"
#include "level/map.h"
#include "render/map_view.h"
#include "shell/datafile.h"
#include "shell/loop.h"
#include "world/camera.h"
#include "world/player.h"

// Shared by every panel except the title, size and tile-index lines, which use font_small.
static FONT* small_font() { return font_or_builtin(font_x_small); }

void draw_pen_info()
{
    if (!buffer) return;
    FONT* f = small_font();
    int white = makecol(255, 255, 255);
    // Black box from 48 to 2 pixels in from the bottom-right corner; the pen's 16x16 picture sits
    // inside it at (SCREEN_W - 43, SCREEN_H - 20).
    rectfill(buffer, SCREEN_W - 48, SCREEN_H - 22, SCREEN_W - 2, SCREEN_H - 2, makecol(0, 0, 0));
    if (drawing_destination == paint_boundrys) {
        // The pen value goes through the same picture code as the map overlay, so pen 17 shows
        // ladder rungs; its number is printed 8 pixels above the box's top.
        draw_boundry_block(buffer, SCREEN_W - 43, SCREEN_H - 20, drawing_pen_int1, makecol(255, 255, 0));
        textprintf_ex(buffer, f, SCREEN_W - 30, SCREEN_H - 30, white, -1, "%d", drawing_pen_int1);
    } else {
        // Drawn and printed by the position in the tile index, not by the tile number that
        // drawing_pen_int1 holds.
        draw_tile(buffer, (int)pen_from_tile_index, SCREEN_W - 43, SCREEN_H - 20);
        textprintf_ex(buffer, f, SCREEN_W - 30, SCREEN_H - 30, white, -1, "%u", pen_from_tile_index);
    }
    // The raw destination value, such as 9996 for boundaries.
    textprintf_ex(buffer, f, SCREEN_W - 50, SCREEN_H - 8, white, -1, "%d", (int)drawing_destination);
}

static void draw_camera_and_player_values(FONT* f)
{
    // Two black panels side by side, each with its label at y 4 between the x line at y 1 and the
    // y line at y 7.
    rectfill(buffer, 1, 1, 90, 13, makecol(0, 0, 0));
    int camera_colour = makecol(255, 128, 128);
    textout_ex(buffer, f, "camera |", 2, 4, camera_colour, -1);
    textprintf_ex(buffer, f, 35, 1, camera_colour, -1, "-x=%f", camera.x);
    textprintf_ex(buffer, f, 35, 7, camera_colour, -1, "-y=%f", camera.y);
    rectfill(buffer, 101, 1, 190, 13, makecol(0, 0, 0));
    int player_colour = makecol(128, 255, 128);
    textout_ex(buffer, f, "player |", 102, 4, player_colour, -1);
    textprintf_ex(buffer, f, 132, 1, player_colour, -1, "-x=%f", player.x);
    textprintf_ex(buffer, f, 132, 7, player_colour, -1, "-y=%f", player.y);
}

// The level's title, time limit, map list and doors down the left edge.
static void draw_level_values(FONT* f)
{
    int blue = makecol(128, 128, 255), light_blue = makecol(196, 196, 255);
    const level_class& level = current_level;
    textprintf_ex(buffer, f, 2, 16, blue, -1, "Level: %s", level.title.c_str());
    textprintf_ex(buffer, f, 2, 26, blue, -1, "time limit:%u", (unsigned)level.time_limit);
    int map_count = (int)level.maps.size();
    for (int i = 0; i < map_count; i++) {
        const map_index_struct& m = level.maps[i];
        // The current map is picked out in light blue by comparing its number with
        // get_current_map_index().
        int colour = m.number == level.get_current_map_index() ? light_blue : blue;
        textprintf_ex(buffer, f, 2, 36 + 7 * i, colour, -1, "Map %d: %s", m.number, m.name.c_str());
    }
    for (int i = 0; i < (int)level.doors.size(); i++) {
        const door_struct& d = level.doors[i];
        // Doors start 3 pixels below the map list: with 2 maps at y 36 and 43, the first door line
        // is at 39 + 14 = 53.
        textprintf_ex(buffer, f, 2, 39 + 7 * map_count + 7 * i, blue, -1, "Door %d: (%d,%d) on map %d", d.id,
                      d.spawn_x, d.spawn_y, d.new_map);
    }
}

void draw_debug_info()
{
    if (!buffer) return;
    FONT* f = small_font();
    int white = makecol(255, 255, 255);
    draw_camera_and_player_values(f);
    textprintf_ex(buffer, f, SCREEN_W - 100, 50, white, -1, "bears %d", (int)current_level.enemies.size());
    draw_level_values(f);
    // ON_GROUND shows only while the player is on the ground; the ramp id line above it is always
    // drawn.
    if (player.on_ground) textout_ex(buffer, f, "ON_GROUND", SCREEN_W - 50, SCREEN_H - 10, white, -1);
    textprintf_ex(buffer, f, SCREEN_W - 50, SCREEN_H - 18, white, -1, "Ramp: %d", player.ramp_id);
}

void draw_map_info(int x, int y)
{
    if (!buffer) return;
    FONT* big = font_or_builtin(font_small);
    FONT* f = small_font();
    int white = makecol(255, 255, 255);
    const map_class& m = current_map;
    textprintf_ex(buffer, big, x, y, white, -1, "\"%s\"", m.title.c_str());
    textprintf_ex(buffer, big, x, y + 10, white, -1, "Size: (%d x %d)", m.width, m.height);
    textprintf_ex(buffer, f, x, y + 23, white, -1, "Spawn: (%d,%d)", m.spawn_x, m.spawn_y);
    textprintf_ex(buffer, f, x, y + 30, white, -1, "Camera: (%d,%d)", m.camera_start_x, m.camera_start_y);
    textprintf_ex(buffer, f, x, y + 37, white, -1, "Time Limit: %u", (unsigned)m.time_limit);
    // The tile index starts 55 pixels below the top, under the time-limit line at y + 37.
    draw_tile_index(x, y + 55);
}

void draw_tile_index(int x, int y)
{
    if (!buffer) return;
    FONT* f = font_or_builtin(font_small);
    const std::vector<tile_refrence_struct>& index = current_map.tile_index;
    // One line per entry, 12 pixels apart: the picture at x and the text 24 pixels to its right.
    for (int i = 0; i < (int)index.size(); i++) {
        // An entry whose picture was never loaded counts as one that failed.
        BITMAP* picture = i < (int)map_graphics.size() ? map_graphics[i].bitmap : nullptr;
        if (picture) draw_sprite(buffer, picture, x, y + 12 * i);
        // An entry whose bitmap is the shared empty bitmap is still drawn, but its text turns red
        // like a missing one.
        bool failed = !picture || picture == empty;
        int colour = failed ? makecol(255, 128, 128) : makecol(255, 255, 255);
        textprintf_ex(buffer, f, x + 24, y + 12 * i, colour, -1, "%d - \"%s\"", index[i].number,
                      index[i].file_name.c_str());
    }
}
