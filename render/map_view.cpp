// The map view.  A cell's picture is found through a table from tile number
// to list position, built from the tile index, and each layer draws only the
// cells whose pictures can reach the bitmap's clip rectangle, in the usual
// order (rows top to bottom, columns left to right) so that later cells cover
// earlier ones as they always have.
#include "render/map_view.h"

#include <string>

#include "level/map.h"
#include "platform/i_keywait.h"
#include "shell/datafile.h"
#include "shell/loop.h"
#include "shell/paths.h"
#include "world/camera.h"

std::vector<bitmap_struct> map_graphics;

namespace {

// The layer switches as the game starts with them; reset_map_view_settings puts them back.
struct layer_switches_struct {
    bool F_draw_map_layer_1 = true;
    bool F_draw_map_layer_2 = true;
    bool F_draw_map_layer_3 = true;
};

layer_switches_struct layers;

}  // namespace

bool& F_draw_map_layer_1 = layers.F_draw_map_layer_1;
bool& F_draw_map_layer_2 = layers.F_draw_map_layer_2;
bool& F_draw_map_layer_3 = layers.F_draw_map_layer_3;

void reset_map_view_settings() { layers = layer_switches_struct(); }

// Tile number -> position of the first tile-index entry with that number, -1 none.
static std::vector<int> position_of_number;
// The tile-index numbers the table was built from, to notice a changed index.
static std::vector<int> numbers_in_table;

static void build_position_table()
{
    const std::vector<tile_refrence_struct>& index = current_map.tile_index;
    position_of_number.assign(65536, -1);
    numbers_in_table.clear();
    for (int k = 0; k < (int)index.size(); k++) {
        int n = index[k].number;
        numbers_in_table.push_back(n);
        if (n >= 0 && n <= 65535 && position_of_number[n] < 0) position_of_number[n] = k;
    }
}

static bool position_table_is_current()
{
    const std::vector<tile_refrence_struct>& index = current_map.tile_index;
    if (position_of_number.empty() || index.size() != numbers_in_table.size()) return false;
    for (size_t k = 0; k < index.size(); k++)
        if (index[k].number != numbers_in_table[k]) return false;
    return true;
}

static void show_unloadable_tile_box(const std::string& file_name)
{
    if (buffer) {
        FONT* f = font_or_builtin(font_small);
        const char* line = "unable to load graphic";
        int half_w = (text_length(f, line) + 40) / 2, t = text_height(f);
        int cx = SCREEN_W / 2, cy = SCREEN_H / 2;
        rectfill(buffer, cx - half_w, cy - 20, cx + half_w, cy + 20, makecol(64, 16, 0));
        textout_centre_ex(buffer, f, line, cx, cy - t / 2 - 7, makecol(255, 160, 128), -1);
        std::string quoted = "\"" + file_name + "\"";
        textout_centre_ex(buffer, f, quoted.c_str(), cx, cy - t / 2 + 5, makecol(255, 255, 255), -1);
        present_buffer();
    }
    clear_keybuf();
    wait_for_key();
}

void load_map_graphics()
{
    destroy_map_graphics();
    for (const tile_refrence_struct& entry : current_map.tile_index) {
        bitmap_struct loaded;
        loaded.number = entry.number;
        loaded.bitmap = load_bitmap_in_folder("images/tiles", entry.file_name.c_str());
        loaded.owned = loaded.bitmap != nullptr;
        if (!loaded.bitmap) {
            show_unloadable_tile_box(entry.file_name);
            loaded.bitmap = empty;
        }
        map_graphics.push_back(loaded);
    }
    build_position_table();
}

void destroy_map_graphics()
{
    // Only pictures loaded here are released: the placeholder belongs to the
    // datafile, which may already be gone at shutdown.
    while (!map_graphics.empty()) {
        bitmap_struct& last = map_graphics.back();
        if (last.owned && last.bitmap && last.bitmap != empty) destroy_bitmap(last.bitmap);
        map_graphics.pop_back();
    }
}

int draw_tile(BITMAP* dest, int position, int x, int y)
{
    if (position < 0 || position >= (int)map_graphics.size()) return 1;
    BITMAP* picture = map_graphics[position].bitmap;
    if (dest && picture) draw_sprite(dest, picture, x, y);
    return 0;
}

// The picture a tile number shows: its first index entry's, else the placeholder.
static BITMAP* picture_of(int number)
{
    int k = position_of_number[number];
    if (k >= 0 && k < (int)map_graphics.size()) return map_graphics[k].bitmap;
    return empty;
}

// Rounds toward minus infinity, for positions left of or above the map.
static long long floor_div(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct cell_window_struct { int x1, x2, y1, y2; };  // ends included; empty when x1 > x2 or y1 > y2

// The cells whose pictures, at most max_w x max_h, can touch the clip rectangle.
static cell_window_struct cells_reaching_view(BITMAP* dest, int cam_x, int cam_y, int max_w, int max_h)
{
    int used_w = current_map.width < map_grid_width ? current_map.width : map_grid_width;
    int used_h = current_map.height < map_grid_height ? current_map.height : map_grid_height;
    // A cell at column x covers 16x - cam_x .. 16x - cam_x + max_w - 1 at most.
    long long x1 = floor_div((long long)dest->cl + cam_x - max_w, tile_size) + 1;
    long long x2 = floor_div((long long)dest->cr + cam_x - 1, tile_size);
    long long y1 = floor_div((long long)dest->ct + cam_y - max_h, tile_size) + 1;
    long long y2 = floor_div((long long)dest->cb + cam_y - 1, tile_size);
    cell_window_struct w;
    w.x1 = (int)(x1 < 0 ? 0 : x1);
    w.y1 = (int)(y1 < 0 ? 0 : y1);
    w.x2 = (int)(x2 > used_w - 1 ? used_w - 1 : x2);
    w.y2 = (int)(y2 > used_h - 1 ? used_h - 1 : y2);
    return w;
}

void draw_map_layer(int layer, int cam_x, int cam_y)
{
    if (!buffer) return;
    int slot = (layer < 1 ? 1 : (layer > 3 ? 3 : layer)) - 1;
    if (!position_table_is_current()) build_position_table();

    int max_w = empty ? empty->w : 0, max_h = empty ? empty->h : 0;
    for (const bitmap_struct& g : map_graphics)
        if (g.bitmap) {
            if (g.bitmap->w > max_w) max_w = g.bitmap->w;
            if (g.bitmap->h > max_h) max_h = g.bitmap->h;
        }
    if (max_w == 0 || max_h == 0) return;  // no picture at all to draw

    cell_window_struct w = cells_reaching_view(buffer, cam_x, cam_y, max_w, max_h);
    for (int y = w.y1; y <= w.y2; y++)
        for (int x = w.x1; x <= w.x2; x++) {
            int t = current_map.tiles[x][y].layer[slot];
            if (t == 0) continue;
            BITMAP* picture = picture_of(t);
            if (picture) draw_sprite(buffer, picture, tile_size * x - cam_x, tile_size * y - cam_y);
        }
}

void draw_map()
{
    if (F_draw_map_layer_1) draw_map_layer(1, (int)camera.x, (int)camera.y);
    if (F_draw_map_layer_2) draw_map_layer(2, (int)camera.x, (int)camera.y);
}

void draw_map_front_layer()
{
    if (F_draw_map_layer_3) draw_map_layer(3, (int)camera.x, (int)camera.y);
}

void clear_camera()
{
    camera.x = camera.y = 0.0f;
    camera.lock_x = camera.lock_y = 0.0f;
    camera.min_x = camera.min_y = 0.0f;
    camera.max_x = camera.max_y = 0.0f;
}

void keep_camera_in_map()
{
    if (camera.x < 0) camera.x = 0;
    if (camera.y < 0) camera.y = 0;
    if (camera.x + SCREEN_W > tile_size * current_map.width) {
        camera.x = (float)(tile_size * current_map.width - SCREEN_W);
        if (camera.x < 0) camera.x = 0;
    }
    if (camera.y + SCREEN_H > tile_size * current_map.height) {
        camera.y = (float)(tile_size * current_map.height - SCREEN_H);
        if (camera.y < 0) camera.y = 0;
    }
}
