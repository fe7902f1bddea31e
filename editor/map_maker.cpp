// The map maker's input: the keypad's plus and minus step the pen, the left
// and right mouse buttons paint into the cell under the pointer, F4 saves.
#include "editor/map_maker.h"

#include <allegro.h>

#include "editor/save.h"
#include "level/map.h"
#include "level/tiles.h"
#include "world/camera.h"

static_assert(KEY_PLUS_PAD == 89 && KEY_MINUS_PAD == 88, "the keypad's plus and minus keys");

namespace {

// The map maker's values as the game starts with them; reset_map_maker_state puts them back.
struct map_maker_state_struct {
    uint16_t drawing_destination = paint_boundrys;
    int drawing_pen_int1 = 1;
    int drawing_pen_int2 = 0;
    unsigned pen_from_tile_index = 0;
    unsigned pen_of_boundry = 0;
    bool release_plus = false;
    bool release_minus = false;
    bool release_f4 = false;
};

map_maker_state_struct maker;

}  // namespace

uint16_t& drawing_destination = maker.drawing_destination;
int& drawing_pen_int1 = maker.drawing_pen_int1;
int& drawing_pen_int2 = maker.drawing_pen_int2;
unsigned& pen_from_tile_index = maker.pen_from_tile_index;
unsigned& pen_of_boundry = maker.pen_of_boundry;
bool& release_plus = maker.release_plus;
bool& release_minus = maker.release_minus;
bool& release_f4 = maker.release_f4;

void reset_map_maker_state() { maker = map_maker_state_struct(); }

int pointer_cell_column() { return (mouse_x + (int)camera.x) / tile_size; }
int pointer_cell_row() { return (mouse_y + (int)camera.y) / tile_size; }

// One edge of a key: true on a press while its flag is set, which the press clears.
static bool pressed(int key_code, bool& released)
{
    if (!key[key_code]) {
        released = true;
        return false;
    }
    if (!released) return false;
    released = false;
    return true;
}

static void select_boundry_pen()
{
    if (pressed(KEY_PLUS_PAD, release_plus)) pen_of_boundry++;
    if (pressed(KEY_MINUS_PAD, release_minus))
        pen_of_boundry = pen_of_boundry == 0 ? last_boundry_pen : pen_of_boundry - 1;
    if (pen_of_boundry > last_boundry_pen) pen_of_boundry = 0;
    drawing_pen_int1 = (int)pen_of_boundry;
}

// The tile pen is a position in the tile index; the left pen is that entry's tile number.
static void select_tile_pen()
{
    bool plus = pressed(KEY_PLUS_PAD, release_plus);
    bool minus = pressed(KEY_MINUS_PAD, release_minus);
    int count = current_map.num_of_tiles();
    if (count == 0) {
        pen_from_tile_index = 0;
        return;
    }
    if (plus) pen_from_tile_index++;
    if (minus) pen_from_tile_index = pen_from_tile_index == 0 ? (unsigned)(count - 1) : pen_from_tile_index - 1;
    if (pen_from_tile_index > (unsigned)(count - 1)) pen_from_tile_index = 0;
    drawing_pen_int1 = current_map.tile_index[pen_from_tile_index].number;
}

// Paints one pen into the cell; the cell writers change nothing outside the grid.
static void paint(int column, int row, int pen)
{
    switch (drawing_destination) {
    case paint_boundrys: set_boundry_block(column, row, pen); break;
    case paint_layer_3: set_tile(3, column, row, pen); break;
    case paint_layer_2: set_tile(2, column, row, pen); break;
    case paint_layer_1: set_tile(1, column, row, pen); break;
    default: break;
    }
}

void drawing_mode()
{
    if (drawing_destination == paint_boundrys)
        select_boundry_pen();
    else
        select_tile_pen();

    int column = pointer_cell_column(), row = pointer_cell_row();
    if (mouse_b & 1) paint(column, row, drawing_pen_int1);
    if (mouse_b & 2) paint(column, row, drawing_pen_int2);  // the right pen wins when both are held

    // Saved after this tick's paint, so the file holds what the screen shows.
    if (pressed(KEY_F4, release_f4)) save_edited_level();
}
