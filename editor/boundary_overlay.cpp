// Boundary codes drawn as pictures.  A cell's sides are its solid faces: a
// platform's top, a ceiling's bottom, and the sides that stop movement right
// (left side) or left (right side).  Trigger cells get boxes or diagonals.
#include "editor/boundary_overlay.h"

#include <algorithm>
#include <climits>

#include "level/map.h"
#include "level/tiles.h"
#include "shell/datafile.h"
#include "shell/loop.h"
#include "world/camera.h"

static FONT* overlay_font() { return font_or_builtin(font_x_small); }

static void draw_cell_box(BITMAP* dest, int x, int y, int color)
{
    rect(dest, x, y, x + 15, y + 15, color);
}

static void draw_ladder_rungs(BITMAP* dest, int x, int y)
{
    int orange = makecol(255, 128, 0);
    for (int k = 0; k < 4; k++) hline(dest, x, y + 4 * k, x + 15, orange);
}

static void draw_solid_sides(BITMAP* dest, int x, int y, int code, int color)
{
    if (is_platform_block(code)) hline(dest, x, y, x + 15, color);
    if (is_left_wall_block(code)) vline(dest, x + 15, y, y + 15, color);
    if (is_ceiling_block(code)) hline(dest, x, y + 15, x + 15, color);
    if (is_right_wall_block(code)) vline(dest, x, y, y + 15, color);
}

void draw_boundry_block(BITMAP* dest, int x, int y, int code, int color)
{
    if (code >= 1 && code <= 16) {
        draw_solid_sides(dest, x, y, code, color);
    } else if (code == ladder_block) {
        draw_ladder_rungs(dest, x, y);
    } else if (code == free_camera_block) {
        int green = makecol(128, 255, 128);
        line(dest, x, y, x + 15, y + 15, green);
        line(dest, x + 15, y, x, y + 15, green);
    } else if (is_camera_block(code)) {
        draw_cell_box(dest, x, y, makecol(128, 255, 255));
        textprintf_ex(dest, overlay_font(), x + 2, y + 1, makecol(255, 255, 255), -1, "%d", code - camera_block);
    } else if (code >= door_block) {
        // Every code from 800000 up shows as a door box, whatever its number.
        draw_cell_box(dest, x, y, makecol(255, 255, 128));
        textprintf_ex(dest, overlay_font(), x + 2, y + 1, makecol(255, 255, 255), -1, "%d", code - door_block);
    }
}

static int used_width() { return std::min(std::max(current_map.width, 0), map_grid_width); }
static int used_height() { return std::min(std::max(current_map.height, 0), map_grid_height); }

void draw_map_boundrys(BITMAP* dest, int x_offset, int y_offset)
{
    int yellow = makecol(255, 255, 0);
    for (int row = 0; row < used_height(); row++)
        for (int column = 0; column < used_width(); column++)
            draw_boundry_block(dest, tile_size * column - x_offset, tile_size * row - y_offset,
                               (int)current_map.tiles[column][row].boundry, yellow);
}

// Rounds toward minus infinity, for positions left of or above the map.
static long long floor_div(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// How far right of and below its top-left pixel a cell's picture can reach:
// the cell itself, or a zone or door number of up to ten digits at (2, 1).
static int picture_reach_x()
{
    int widest_digit = 0;
    for (char d = '0'; d <= '9'; d++) {
        char s[2] = {d, 0};
        widest_digit = std::max(widest_digit, text_length(overlay_font(), s));
    }
    return std::max(tile_size, 2 + 10 * widest_digit);
}
static int picture_reach_y() { return std::max(tile_size, 1 + text_height(overlay_font())); }

void draw_map_boundrys_in_view(BITMAP* dest, int x_offset, int y_offset)
{
    // A cell at column c covers 16c - x_offset .. 16c - x_offset + reach - 1 at most.
    long long reach_x = picture_reach_x(), reach_y = picture_reach_y();
    long long x1 = floor_div((long long)dest->cl + x_offset - reach_x, tile_size) + 1;
    long long x2 = floor_div((long long)dest->cr - 1 + x_offset, tile_size);
    long long y1 = floor_div((long long)dest->ct + y_offset - reach_y, tile_size) + 1;
    long long y2 = floor_div((long long)dest->cb - 1 + y_offset, tile_size);
    int first_column = (int)std::max(x1, 0LL), last_column = (int)std::min(x2, (long long)used_width() - 1);
    int first_row = (int)std::max(y1, 0LL), last_row = (int)std::min(y2, (long long)used_height() - 1);
    int yellow = makecol(255, 255, 0);
    for (int row = first_row; row <= last_row; row++)
        for (int column = first_column; column <= last_column; column++)
            draw_boundry_block(dest, tile_size * column - x_offset, tile_size * row - y_offset,
                               (int)current_map.tiles[column][row].boundry, yellow);
}

static void draw_ramp_end(int x, int y, int color) { rect(buffer, x - 1, y + 1, x + 1, y - 1, color); }

void draw_ramps()
{
    if (!buffer) return;
    FONT* f = overlay_font();
    int th = text_height(f);
    int red = makecol(255, 0, 0), white = makecol(255, 255, 255), pink = makecol(255, 196, 196);
    int cx = (int)camera_x, cy = (int)camera_y;
    for (const ramp_class& r : current_map.ramps) {
        int bx = r.get_bottom_map_x() - cx, by = r.get_bottom_map_y() - cy;
        int tx = r.get_top_map_x() - cx, ty = r.get_top_map_y() - cy;
        line(buffer, bx, by, tx, ty, red);
        draw_ramp_end(bx, by, white);
        draw_ramp_end(tx, ty, white);
        bool right = r.get_up_going_right();
        textprintf_ex(buffer, f, right ? bx + 3 : bx - 13, by - th - 1, pink, -1, "%d", r.id);
        textprintf_ex(buffer, f, right ? tx - 13 : tx + 3, ty + 1, pink, -1, "%d", r.id);
    }
}
