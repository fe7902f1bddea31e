// The boundary-code pictures, the culled overlay, and what the overlay entry draws when.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "editor/boundary_overlay.h"
#include "editor/panels.h"
#include "level/tiles.h"
#include "shell/datafile.h"
#include "tests/editor/editor_fixture.h"

namespace {

class overlays_test : public editor_test {
protected:
    void SetUp() override
    {
        editor_test::SetUp();
        ASSERT_EQ(load_data(), 0);  // the overlay's numbers are in the datafile's small font
        F_debug_mode = F_map_maker_mode = F_draw_boundrys = false;
        drawing_destination = paint_boundrys;
    }
    void TearDown() override
    {
        unload_data();
        editor_test::TearDown();
    }
};

int rgb(int r, int g, int b) { return makecol(r, g, b); }

// Pixels of one cell drawn at (x0, y0): the four side middles, the corner-free
// inside and a few more points.
struct probe { int dx, dy; int colour; };

const int x0 = 40, y0 = 60;

bool same_bitmaps(BITMAP* a, BITMAP* b, int* first_x = nullptr, int* first_y = nullptr)
{
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) {
                if (first_x) *first_x = x, *first_y = y;
                return false;
            }
    return true;
}

// The number a zone or door cell shows, as the font draws it on its own.
BITMAP* number_picture(int n)
{
    BITMAP* b = create_bitmap(16, 16);
    clear_to_color(b, 0);
    textprintf_ex(b, font_x_small, 2, 1, rgb(255, 255, 255), -1, "%d", n);
    return b;
}

TEST_F(overlays_test, every_code_has_its_picture)
{
    const int Y = rgb(255, 255, 0), K = 0;
    // side middles: top (8, 0), right (15, 8), bottom (8, 15), left (0, 8); inside (8, 8)
    struct side_case { int code; bool top, right, bottom, left; };
    const side_case sides[] = {
        {1, 1, 0, 0, 0},  {2, 0, 1, 0, 0},  {3, 0, 0, 1, 0},  {4, 0, 0, 0, 1},
        {5, 1, 1, 0, 0},  {6, 0, 1, 1, 0},  {7, 0, 0, 1, 1},  {8, 1, 0, 0, 1},
        {9, 1, 0, 1, 0},  {10, 0, 1, 0, 1}, {11, 1, 1, 1, 1}, {12, 0, 0, 0, 0},
        {13, 0, 1, 1, 1}, {14, 1, 0, 1, 1}, {15, 1, 1, 0, 1}, {16, 1, 1, 1, 0},
        {0, 0, 0, 0, 0},  {100, 0, 0, 0, 0}, {99998, 0, 0, 0, 0}, {200000, 0, 0, 0, 0},
        {799999, 0, 0, 0, 0}, {-5, 0, 0, 0, 0},
    };
    for (const side_case& c : sides) {
        SCOPED_TRACE(c.code);
        clear_to_color(buffer, 0);
        draw_boundry_block(buffer, x0, y0, c.code, Y);
        for (int k = 1; k < 15; k++) {
            EXPECT_EQ(getpixel(buffer, x0 + k, y0), c.top ? Y : K) << "top " << k;
            EXPECT_EQ(getpixel(buffer, x0 + 15, y0 + k), c.right ? Y : K) << "right " << k;
            EXPECT_EQ(getpixel(buffer, x0 + k, y0 + 15), c.bottom ? Y : K) << "bottom " << k;
            EXPECT_EQ(getpixel(buffer, x0, y0 + k), c.left ? Y : K) << "left " << k;
        }
        // the inside and everything around the cell stay black
        for (int y = -2; y < 18; y++)
            for (int x = -2; x < 18; x++)
                if (x < 0 || y < 0 || x > 15 || y > 15 || (x > 0 && y > 0 && x < 15 && y < 15))
                    ASSERT_EQ(getpixel(buffer, x0 + x, y0 + y), K) << x << "," << y;
    }

    const int O = rgb(255, 128, 0), G = rgb(128, 255, 128), C = rgb(128, 255, 255), D = rgb(255, 255, 128);
    struct probe_case { int code; std::vector<probe> probes; };
    const probe_case pictures[] = {
        // the ladder's rungs are orange whatever colour is asked for
        {17, {{0, 0, O}, {15, 0, O}, {8, 4, O}, {8, 8, O}, {8, 12, O}, {8, 2, K}, {8, 15, K}, {15, 10, K}, {0, 10, K}}},
        {99999, {{0, 0, G}, {5, 5, G}, {15, 15, G}, {15, 0, G}, {10, 5, G}, {0, 15, G}, {8, 0, K}, {0, 8, K}}},
        {100000, {{0, 0, C}, {15, 8, C}, {8, 15, C}, {0, 8, C}, {15, 15, C}}},
        {150007, {{0, 0, C}, {8, 15, C}}},
        {199999, {{0, 0, C}, {8, 15, C}}},
        {800000, {{0, 0, D}, {15, 8, D}, {8, 15, D}, {0, 8, D}}},
        {800001, {{0, 0, D}, {15, 15, D}}},
        {800999, {{0, 0, D}}},
        {5000000, {{0, 0, D}}},
    };
    for (const probe_case& c : pictures) {
        SCOPED_TRACE(c.code);
        clear_to_color(buffer, 0);
        draw_boundry_block(buffer, x0, y0, c.code, Y);
        for (const probe& p : c.probes) EXPECT_EQ(getpixel(buffer, x0 + p.dx, y0 + p.dy), p.colour) << p.dx << "," << p.dy;
    }
}

TEST_F(overlays_test, zone_and_door_cells_show_their_numbers)
{
    struct { int code; int number; } cases[] = {
        {100000, 0}, {100042, 42}, {199999, 99999}, {800001, 1}, {800000, 0}, {800999, 999}, {900000, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        clear_to_color(buffer, 0);
        draw_boundry_block(buffer, 0, 0, c.code, rgb(255, 255, 0));
        BITMAP* expected = number_picture(c.number);
        // inside the box the cell shows exactly the number in white
        int white = 0;
        for (int y = 1; y < 15; y++)
            for (int x = 1; x < 15; x++) {
                int want = getpixel(expected, x, y) == 0 ? 0 : rgb(255, 255, 255);
                EXPECT_EQ(getpixel(buffer, x, y), want) << x << "," << y;
                white += want != 0;
            }
        EXPECT_GT(white, 0);
        destroy_bitmap(expected);
    }
}

// A map of random codes, most empty, with every kind of picture.
void random_map(std::mt19937& rng, int w, int h)
{
    current_map.clear();
    current_map.width = w;
    current_map.height = h;
    const int kinds[] = {1, 5, 11, 12, 13, 16, 17, 100, 99999, 100000, 100123, 199999,
                         800000, 800017, 800999, 2000000000, 801234567};
    std::uniform_int_distribution<int> pick(0, 40), which(0, (int)(sizeof kinds / sizeof kinds[0]) - 1);
    std::uniform_int_distribution<int> any_face(0, 20);
    for (int x = 0; x < w; x++)
        for (int y = 0; y < h; y++) {
            int p = pick(rng);
            current_map.tiles[x][y].boundry = p < 25 ? 0 : p < 33 ? (uint32_t)any_face(rng) : (uint32_t)kinds[which(rng)];
        }
}

TEST_F(overlays_test, the_culled_overlay_draws_the_whole_grids_picture)
{
    std::mt19937 rng(1411);
    BITMAP* whole = create_bitmap(320, 240);
    BITMAP* culled = create_bitmap(320, 240);
    struct { int w, h; } sizes[] = {{400, 300}, {20, 15}, {57, 33}, {1, 1}};
    for (const auto& size : sizes) {
        random_map(rng, size.w, size.h);
        int map_w = 16 * size.w, map_h = 16 * size.h;
        std::uniform_int_distribution<int> ox(-400, map_w + 100), oy(-300, map_h + 100);
        for (int k = 0; k < 40; k++) {
            int x_offset = ox(rng), y_offset = oy(rng);
            SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " at " << x_offset << "," << y_offset);
            clear_to_color(whole, 0);
            clear_to_color(culled, 0);
            if (k % 4 == 3) {  // a smaller clip rectangle is honoured the same way
                set_clip_rect(whole, 37, 21, 250, 190);
                set_clip_rect(culled, 37, 21, 250, 190);
            } else {
                set_clip_rect(whole, 0, 0, 319, 239);
                set_clip_rect(culled, 0, 0, 319, 239);
            }
            draw_map_boundrys(whole, x_offset, y_offset);
            draw_map_boundrys_in_view(culled, x_offset, y_offset);
            int fx = -1, fy = -1;
            ASSERT_TRUE(same_bitmaps(whole, culled, &fx, &fy)) << "first difference at " << fx << "," << fy;
        }
    }
    // numbers hanging into the view from cells left of and above it are kept
    current_map.clear();
    current_map.tiles[3][3].boundry = 802146683;  // a door number wider than its cell
    for (BITMAP* b : {whole, culled}) {
        set_clip_rect(b, 0, 0, 319, 239);
        clear_to_color(b, 0);
    }
    draw_map_boundrys(whole, 68, 49);  // the cell's box is off screen, its number is not
    draw_map_boundrys_in_view(culled, 68, 49);
    int white = 0;
    for (int x = 0; x < 40; x++) white += getpixel(whole, x, 2) != 0 || getpixel(whole, x, 3) != 0;
    EXPECT_GT(white, 0);
    EXPECT_TRUE(same_bitmaps(whole, culled));
    destroy_bitmap(whole);
    destroy_bitmap(culled);
}

TEST_F(overlays_test, the_overlay_is_drawn_when_a_mode_or_the_setting_asks)
{
    current_map.tiles[2][2].boundry = 1;  // a platform's top at (32..47, 32)
    const int Y = rgb(255, 255, 0);
    struct { const char* name; bool debug, maker, setting; uint16_t destination; bool drawn; } cases[] = {
        {"no mode", false, false, false, paint_boundrys, false},
        {"the setting alone", false, false, true, paint_boundrys, true},
        {"debug view", true, false, false, paint_layer_1, true},
        {"map maker painting codes", false, true, false, paint_boundrys, true},
        {"map maker painting tiles", false, true, false, paint_layer_1, false},
        {"map maker painting nothing", false, true, false, paint_nothing, false},
        {"map maker painting tiles, setting on", false, true, true, paint_layer_2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_to_color(buffer, 0);
        F_debug_mode = c.debug;
        F_map_maker_mode = c.maker;
        F_draw_boundrys = c.setting;
        drawing_destination = c.destination;
        mouse_x = 300;  // keep the pointer's box and cross-hair away from the cell
        mouse_y = 200;
        draw_map_maker_and_debug_stuff();
        EXPECT_EQ(getpixel(buffer, 40, 32), c.drawn ? Y : 0);
    }
    // with no mode and no setting nothing at all is drawn
    F_debug_mode = F_map_maker_mode = F_draw_boundrys = false;
    clear_to_color(buffer, 0);
    draw_map_maker_and_debug_stuff();
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++) ASSERT_EQ(getpixel(buffer, x, y), 0);
}

TEST_F(overlays_test, codes_and_ramps_follow_the_camera)
{
    current_map.tiles[10][5].boundry = 11;
    current_map.add_empty_ramp();
    current_map.ramps.back() = {3, 2, 6, 5, 3};  // rising right from cell (2, 6) to cell (5, 3)
    F_draw_boundrys = true;
    camera.x = 50.8f;
    camera.y = 20.2f;
    camera_x = 30.0f;  // the ramps go by the published position
    camera_y = 10.0f;
    mouse_x = 300;
    mouse_y = 200;
    draw_map_maker_and_debug_stuff();
    EXPECT_EQ(getpixel(buffer, 160 - 50 + 8, 80 - 20), rgb(255, 255, 0));      // code 11's top
    EXPECT_EQ(getpixel(buffer, 160 - 50, 80 - 20 + 8), rgb(255, 255, 0));      // and left side
    // the ramp's low end (32, 111) and high end (95, 48) with white boxes around them
    int bx = 32 - 30, by = 111 - 10, tx = 95 - 30, ty = 48 - 10;
    EXPECT_EQ(getpixel(buffer, bx - 1, by - 1), rgb(255, 255, 255));
    EXPECT_EQ(getpixel(buffer, tx + 1, ty + 1), rgb(255, 255, 255));
    // the line between them is red in its middle
    int mx = (bx + tx) / 2, my = by + (ty - by) * (mx - bx) / (tx - bx), red = 0;
    for (int y = my - 2; y <= my + 2; y++) red += getpixel(buffer, mx, y) == rgb(255, 0, 0);
    EXPECT_GT(red, 0);
    // the ramp's id beside each end in pink
    int pink = rgb(255, 196, 196), th = text_height(font_x_small), near_low = 0, near_high = 0;
    for (int y = by - th - 1; y < by - 1; y++)
        for (int x = bx + 3; x < bx + 13; x++) near_low += getpixel(buffer, x, y) == pink;
    for (int y = ty + 1; y < ty + 1 + th; y++)
        for (int x = tx - 13; x < tx - 3; x++) near_high += getpixel(buffer, x, y) == pink;
    EXPECT_GT(near_low, 0);
    EXPECT_GT(near_high, 0);
}

TEST_F(overlays_test, the_pointers_cell_is_boxed_in_the_modes_colour)
{
    camera.x = 7.0f;
    camera.y = 3.0f;
    mouse_x = 100;  // (107 / 16, 103 / 16): cell (6, 6) at screen (89, 93)
    mouse_y = 100;
    struct { bool debug; int colour; } cases[] = {{true, rgb(128, 128, 255)}, {false, rgb(255, 0, 0)}};
    for (const auto& c : cases) {
        clear_to_color(buffer, 0);
        F_debug_mode = c.debug;
        F_map_maker_mode = !c.debug;
        drawing_destination = paint_layer_1;  // no code overlay
        draw_map_maker_and_debug_stuff();
        EXPECT_EQ(getpixel(buffer, 89 + 3, 93), c.colour);
        EXPECT_EQ(getpixel(buffer, 89, 93 + 3), c.colour);
        EXPECT_EQ(getpixel(buffer, 89 + 15, 93 + 12), c.colour);
        EXPECT_EQ(getpixel(buffer, 89 + 12, 93 + 15), c.colour);
        // the white cross-hair at the pointer
        EXPECT_EQ(getpixel(buffer, 100, 96), rgb(255, 255, 255));
        EXPECT_EQ(getpixel(buffer, 104, 100), rgb(255, 255, 255));
    }
}

// Text drawn by the overlay, found by drawing the expected text alone in the same place.
bool shows_text(FONT* f, int x, int y, int colour, const std::string& text)
{
    BITMAP* expected = create_bitmap(320, 240);
    clear_to_color(expected, 0);
    textout_ex(expected, f, text.c_str(), x, y, colour, -1);
    bool all = true;
    for (int yy = y; yy < y + text_height(f) && all; yy++)
        for (int xx = x; xx < x + text_length(f, text.c_str()); xx++)
            if (getpixel(expected, xx, yy) != 0 && getpixel(buffer, xx, yy) != colour) all = false;
    destroy_bitmap(expected);
    return all;
}

TEST_F(overlays_test, captions_and_pointer_coordinates)
{
    FONT* f = font_x_small;
    int th = text_height(f);
    camera.x = 16.0f;
    mouse_x = 40;  // (56 / 16, 30 / 16) = (3, 1)
    mouse_y = 30;
    F_map_maker_mode = true;
    draw_map_maker_and_debug_stuff();
    EXPECT_TRUE(shows_text(f, 2, SCREEN_H - th, rgb(128, 128, 128), "Map Edit Mode (F4-Save)"));
    EXPECT_TRUE(shows_text(f, SCREEN_W - 96, 2, rgb(128, 128, 255), "Mouse + (3,1)"));
    EXPECT_EQ(getpixel(buffer, SCREEN_W - 99, 8), 0);  // the coordinates' black box
    clear_to_color(buffer, 0);
    F_map_maker_mode = false;
    F_debug_mode = true;
    draw_map_maker_and_debug_stuff();
    EXPECT_TRUE(shows_text(f, 2, SCREEN_H - th, rgb(128, 128, 128), "Debug Mode"));
    EXPECT_TRUE(shows_text(f, 2, 4, rgb(255, 128, 128), "camera |"));
    EXPECT_TRUE(shows_text(f, 35, 1, rgb(255, 128, 128), "-x=16.000000"));
}

TEST_F(overlays_test, the_pen_box_shows_the_pen)
{
    F_map_maker_mode = true;
    mouse_x = 10;
    mouse_y = 10;
    // the ladder pen shows orange rungs in the box
    drawing_destination = paint_boundrys;
    drawing_pen_int1 = 17;
    draw_map_maker_and_debug_stuff();
    int px = SCREEN_W - 43, py = SCREEN_H - 20;
    EXPECT_EQ(getpixel(buffer, px + 8, py + 4), rgb(255, 128, 0));
    EXPECT_EQ(getpixel(buffer, px + 8, py + 2), 0);
    EXPECT_TRUE(shows_text(font_x_small, SCREEN_W - 30, SCREEN_H - 30, rgb(255, 255, 255), "17"));
    EXPECT_TRUE(shows_text(font_x_small, SCREEN_W - 50, SCREEN_H - 8, rgb(255, 255, 255), "9996"));
    // a face pen shows its sides in yellow
    clear_to_color(buffer, 0);
    drawing_pen_int1 = 3;
    draw_pen_info();
    EXPECT_EQ(getpixel(buffer, px + 15, py + 15), rgb(255, 255, 0));
    EXPECT_EQ(getpixel(buffer, px + 8, py), 0);
}

}  // namespace
