// The map maker's pens and painting.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "level/tiles.h"
#include "tests/editor/editor_fixture.h"

namespace {

// A checksum of the whole grid, to see that nothing at all was painted.
unsigned long grid_sum()
{
    // Multiplies by 131 and adds each byte of the grid in turn, wrapping in unsigned long, so a
    // change to any byte of any cell almost surely changes the sum; sizeof spans the whole tiles
    // array.
    unsigned long sum = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(current_map.tiles);
    for (size_t k = 0; k < sizeof current_map.tiles; k++) sum = sum * 131 + p[k];
    return sum;
}

// One run of the map maker from a fresh pen: the destination picks which pen moves (pen_of_boundry
// for codes, pen_from_tile_index, a position in the tile index, for the layers), and
// expected_left_pen is drawing_pen_int1 after the last tick: the code itself for codes, the index
// entry's number for tiles.
struct pen_case {
    const char* name;
    uint16_t destination;
    std::vector<int> index_numbers;  // the map's tile index, by tile number
    unsigned start_pen;
    std::vector<const char*> ticks;  // keys held on each tick of the mode
    unsigned expected_pen;
    int expected_left_pen;
};

TEST_F(editor_test, pens_step_on_the_keypad)
{
    // Five tile numbers, so positions run 0 to 4: position 4 plus one wraps to 0, whose number 7
    // becomes the left pen, and position 1 plus one is 2, giving 30.
    const std::vector<int> five = {7, 12, 30, 41, 55};
    const pen_case cases[] = {
        {"boundary 17 + 1 is 0", paint_boundrys, {}, 17, {"", "+"}, 0, 0},
        {"boundary 0 - 1 is 17", paint_boundrys, {}, 0, {"", "-"}, 17, 17},
        {"boundary plus steps one", paint_boundrys, {}, 5, {"", "+"}, 6, 6},
        {"holding plus steps once", paint_boundrys, {}, 3, {"", "+", "+", "+"}, 4, 4},
        {"plus again after a tick up", paint_boundrys, {}, 3, {"", "+", "+", "", "+"}, 5, 5},
        {"a key down since before the mode does nothing", paint_boundrys, {}, 3, {"+", "+"}, 3, 3},
        {"plus and minus together", paint_boundrys, {}, 9, {"", "+-"}, 9, 9},
        {"first tick takes the pen", paint_boundrys, {}, 12, {""}, 12, 12},
        {"tile pen 4 + 1 is 0 of five", paint_layer_1, five, 4, {"", "+"}, 0, 7},
        {"tile pen 4 + 1 - 1 is 4 again", paint_layer_1, five, 4, {"", "+", "", "-"}, 4, 55},
        {"tile pen 0 - 1 is the last", paint_layer_2, five, 0, {"", "-"}, 4, 55},
        {"tile pen gives the entry's number", paint_layer_3, five, 1, {"", "+"}, 2, 30},
        {"a position past a smaller index is 0", paint_layer_1, five, 9, {""}, 0, 7},
        {"empty index: position 0, left pen kept", paint_layer_1, {}, 0, {"", "-", "", "+"}, 0, 1},
        {"nothing painted, the pens still cycle", paint_nothing, five, 2, {"", "+"}, 3, 41},
    };
    for (const pen_case& c : cases) {
        SCOPED_TRACE(c.name);
        current_map.tile_index.clear();
        // The index is rebuilt for each case; with it empty nothing writes the left pen, so it
        // keeps the 1 set below, as the empty-index case expects.
        for (int n : c.index_numbers) current_map.tile_index.push_back({n, "t.bmp"});
        drawing_destination = c.destination;
        drawing_pen_int1 = 1;  // as built
        // Both flags start false, so a key counts only after some tick has seen it up; that is why
        // most cases open with an empty tick, and why a '+' held from the first tick steps
        // nothing.
        release_plus = release_minus = false;
        if (c.destination == paint_boundrys)
            pen_of_boundry = c.start_pen;
        else
            pen_from_tile_index = c.start_pen;
        // Each string is one tick with those keys down and no button, so no case paints.
        for (const char* keys : c.ticks) tick(keys);
        EXPECT_EQ(c.destination == paint_boundrys ? pen_of_boundry : pen_from_tile_index, c.expected_pen);
        EXPECT_EQ(drawing_pen_int1, c.expected_left_pen);
    }
}

TEST_F(editor_test, every_boundary_pen_is_reached_in_turn)
{
    // Boundary pens run 0 to 17, eighteen in all: each press then release steps one, and the
    // eighteenth press wraps 17 back to 0, hence k % 18.
    release_plus = false;
    pen_of_boundry = 0;
    tick("");
    for (unsigned k = 1; k <= 18; k++) {
        tick("+");
        tick("");
        EXPECT_EQ(pen_of_boundry, k % 18);
    }
}

struct paint_case {
    const char* name;
    uint16_t destination;
    int buttons;              // bit 0 left, bit 1 right
    uint32_t boundry;         // the cell afterwards
    uint16_t layer1, layer2, layer3;
};

TEST_F(editor_test, buttons_paint_the_destination)
{
    // before every case the cell holds code 11 and tiles 3, 4 and 5; the left pen is 6
    const paint_case cases[] = {
        {"codes, left", paint_boundrys, 1, 6, 3, 4, 5},
        {"codes, right clears", paint_boundrys, 2, 0, 3, 4, 5},
        {"codes, both: the right wins", paint_boundrys, 3, 0, 3, 4, 5},
        {"layer 3, left", paint_layer_3, 1, 11, 3, 4, 6},
        {"layer 3, right clears", paint_layer_3, 2, 11, 3, 4, 0},
        {"layer 2, left", paint_layer_2, 1, 11, 3, 6, 5},
        {"layer 2, right clears", paint_layer_2, 2, 11, 3, 0, 5},
        {"layer 1, left", paint_layer_1, 1, 11, 6, 4, 5},
        {"layer 1, both: the right wins", paint_layer_1, 3, 11, 0, 4, 5},
        {"nothing, left", paint_nothing, 1, 11, 3, 4, 5},
        {"nothing, both", paint_nothing, 3, 11, 3, 4, 5},
        {"an unknown destination", 1234, 3, 11, 3, 4, 5},
        {"no button", paint_boundrys, 0, 11, 3, 4, 5},
    };
    for (const paint_case& c : cases) {
        SCOPED_TRACE(c.name);
        current_map.clear();
        current_map.tile_index = {{6, "six.bmp"}};
        // The grid is indexed [column][row], matching point_at_cell(7, 4) below.
        map_cell_struct& cell = current_map.tiles[7][4];
        cell.boundry = 11;
        cell.layer[0] = 3;
        cell.layer[1] = 4;
        cell.layer[2] = 5;
        unsigned long others = grid_sum();
        drawing_destination = c.destination;
        // Tile position 0 is entry number 6, so either kind of pen paints 6, and a right button
        // writes 0 instead.
        pen_of_boundry = 6;
        pen_from_tile_index = 0;
        point_at_cell(7, 4);
        tick("", c.buttons);
        EXPECT_EQ(cell.boundry, c.boundry);
        EXPECT_EQ(cell.layer[0], c.layer1);
        EXPECT_EQ(cell.layer[1], c.layer2);
        EXPECT_EQ(cell.layer[2], c.layer3);
        // nothing else changed
        map_cell_struct painted = cell;
        // The values set before the tick go back in, so the grid's sum must equal the one taken
        // before painting unless some other cell was written; the painted cell is then put back.
        cell = {{3, 4, 5}, 11, 0};
        EXPECT_EQ(grid_sum(), others);
        cell = painted;
    }
}

TEST_F(editor_test, the_cell_is_found_through_the_camera_object)
{
    camera.x = 100.9f;  // taken as 100
    camera.y = 37.5f;   // taken as 37
    camera_x = camera_y = 0.0f;  // the published globals play no part
    drawing_destination = paint_boundrys;
    pen_of_boundry = 4;
    mouse_x = 10;
    mouse_y = 20;
    tick("", 1);
    EXPECT_EQ(current_map.tiles[6][3].boundry, 4u);  // (110 / 16, 57 / 16)
    // pointer_cell_column and pointer_cell_row read the mouse and camera as they stand, so the
    // checks below move the pointer without another tick.
    EXPECT_EQ(pointer_cell_column(), 6);
    EXPECT_EQ(pointer_cell_row(), 3);
    mouse_x = 11;  // 111 / 16 is still column 6, 116 would not be
    mouse_y = 26;  // 63 / 16 is still row 3
    EXPECT_EQ(pointer_cell_column(), 6);
    EXPECT_EQ(pointer_cell_row(), 3);
    mouse_y = 27;
    EXPECT_EQ(pointer_cell_row(), 4);
}

TEST_F(editor_test, dragging_paints_a_trail)
{
    // The camera is two cells right; point_at_cell subtracts it, so the pointer x for column 2 is
    // 16 * 2 + 8 - 32 = 8.
    camera.x = 32.0f;
    drawing_destination = paint_layer_2;
    current_map.tile_index = {{9, "nine.bmp"}};
    for (int column = 2; column <= 6; column++) {
        point_at_cell(column, 5);
        // The left button stays down across ticks, so each cell the pointer passes is painted; the
        // index's single entry makes the pen 9 whatever position it was left at, since a position
        // past the index falls back to 0.
        tick("", 1);
    }
    for (int column = 0; column < 10; column++)
        EXPECT_EQ(current_map.tiles[column][5].layer[1], column >= 2 && column <= 6 ? 9 : 0) << column;
}

TEST_F(editor_test, a_pointer_past_the_grid_paints_nothing)
{
    // The grid is 400 by 300 cells, 6400 by 4800 pixels: 6300 plus 100 lands on column 400 and
    // 4700 plus 100 on row 300, each one past the last.
    struct { const char* name; float cam_x, cam_y; int mx, my; } cases[] = {
        {"column 400", 6400.0f - 100.0f, 0.0f, 100, 50},
        {"row 300", 0.0f, 4800.0f - 100.0f, 50, 100},
        {"both", 6400.0f, 4800.0f, 0, 0},
    };
    for (uint16_t destination : {paint_boundrys, paint_layer_1, paint_layer_2, paint_layer_3}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            current_map.clear();
            current_map.tile_index = {{9, "nine.bmp"}};
            unsigned long before = grid_sum();
            drawing_destination = destination;
            pen_of_boundry = 5;
            camera.x = c.cam_x;
            camera.y = c.cam_y;
            mouse_x = c.mx;
            mouse_y = c.my;
            tick("", 1);
            EXPECT_EQ(grid_sum(), before);
        }
    }
    // the last cell inside still takes paint
    camera.x = 6400.0f - 320.0f;
    camera.y = 4800.0f - 240.0f;
    drawing_destination = paint_boundrys;
    point_at_cell(399, 299);
    tick("", 1);
    EXPECT_EQ(current_map.tiles[399][299].boundry, 5u);
}

TEST_F(editor_test, nothing_is_painted_with_destination_9995)
{
    drawing_destination = paint_nothing;
    current_map.tile_index = {{9, "nine.bmp"}, {10, "ten.bmp"}};
    unsigned long before = grid_sum();
    for (int k = 0; k < 20; k++) {
        point_at_cell(k, k);
        // Both buttons are held over twenty cells, with '+' on every other tick; painting nothing
        // must leave the grid's sum as it was while the pen still steps.
        tick(k % 2 ? "+" : "", 3);
    }
    EXPECT_EQ(grid_sum(), before);
    EXPECT_EQ(drawing_pen_int1, 9);  // stepped to position 1 and back to 0 five times over
}

}  // namespace
