/*
 * Draws each tile on a ui_canvas_class and turns it into a bitmap; ui_tile_pictures pairs every
 * drawing function with the file name it is saved under. Dirt and grass are worked out per pixel
 * from the column and row folded into 0..15, so tiles laid side by side or stacked carry one
 * pattern across their seams. grass_under paints the surface band over that dirt and serves the
 * grass tops and all the ramps. Side and end pieces are drawn whole first and then given their
 * rim, and the door and flag are two cells tall.
 */
#include "tools/art/drawn_ui_tiles.h"

#include <cmath>

#include "tools/art/drawn_ui_kit.h"

static const int black = 0x000000;
// The dirt and grass colours are shared by the dirt, grass and ramp tiles, so their lower parts
// match wherever those tiles meet.
static const int dirt = 0xb46e37, dirt_dark = 0x8c5028, dirt_light = 0xd2915a;
static const int grass_light = 0x96e650, grass = 0x50c23c, grass_dark = 0x2a8a2a;
static const int stone = 0x9696a8, stone_light = 0xcacadc, stone_dark = 0x5f5f78;
static const int wood = 0xc88c46, wood_light = 0xe6b46e, wood_dark = 0x825028;

// Dirt that repeats every 16 pixels both ways: a base colour with a few
// fixed pebbles, so neighbouring tiles join without a seam.
static int dirt_at(int x, int y)
{
    // Masking with 15 folds any coordinate into 0..15, so the pattern repeats every 16 pixels even
    // on a canvas of another size; x = 21 reads as 5.
    x &= 15;
    y &= 15;
    // Each pebble is a light pixel with dark pixels to its right and below it; the list is checked
    // in order, so an earlier pebble wins where two overlap. {9, 1} gives light at (9,1) and dark
    // at (10,1) and (9,2).
    static const int pebbles[][2] = {{2, 3}, {9, 1}, {12, 9}, {4, 11}, {8, 6}, {14, 14}};
    for (const auto& p : pebbles) {
        if (x == p[0] && y == p[1]) return dirt_light;
        if ((x == p[0] + 1 && y == p[1]) || (x == p[0] && y == p[1] + 1)) return dirt_dark;
    }
    // Scattered dark specks fall where x*7 + y*13 is a multiple of 17: (0,0) gives 0 and (3,1)
    // gives 34, so both are dark.
    if (((x * 7 + y * 13) % 17) == 0) return dirt_dark;
    return dirt;
}

static void fill_dirt(ui_canvas_class& c)
{
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) c.set(x, y, dirt_at(x, y));
}

// How deep the grass reaches in column x (repeats every 16 columns).
static int grass_depth(int x)
{
    // Grass thickness in rows below the surface line, 5 to 7, indexed by the column folded into
    // 0..15.
    static const int depth[16] = {5, 6, 6, 7, 6, 5, 5, 6, 7, 7, 6, 5, 6, 6, 7, 6};
    return depth[x & 15];
}

// Paints grass hanging below a surface that runs at height top(x).
template <typename F>
static void grass_under(ui_canvas_class& c, F top)
{
    // For each column the rows above the surface are cleared, the surface row is black, the next
    // two rows are light grass, then grass down to the column's depth, one dark row at that depth,
    // and dirt below. Column 3 (depth 7) with its surface at row 0 gives black at 0, light at 1-2,
    // grass at 3-6, dark at 7 and dirt at 8-15.
    for (int x = 0; x < c.w; x++) {
        int t = top(x);
        // A surface above the canvas is clamped to the top row.
        if (t < 0) t = 0;
        for (int y = 0; y < c.h; y++) {
            // Clearing the rows above the surface keeps the part above a ramp see-through.
            if (y < t) { c.set(x, y, ui_empty); continue; }
            int d = y - t;
            if (d == 0) c.set(x, y, black);
            else if (d <= 2) c.set(x, y, grass_light);
            else if (d < grass_depth(x)) c.set(x, y, grass);
            else if (d == grass_depth(x)) c.set(x, y, grass_dark);
            else c.set(x, y, dirt_at(x, y));
        }
    }
}

// Works only on 16x16 canvases, on edge column 0 or 15. In each row where the edge pixel is
// filled, the pixel just inside goes through ui_shade with -0.25 unless it is already black, and
// the edge pixel becomes black. Rows whose edge pixel is empty are left alone.
static void outline_side(ui_canvas_class& c, bool left)
{
    int edge = left ? 0 : 15, inner = left ? 1 : 14;
    for (int y = 0; y < 16; y++) {
        if (!c.filled(edge, y)) continue;
        c.set(inner, y, c.get(inner, y) == black ? black : ui_shade(c.get(inner, y), -0.25f));
        c.set(edge, y, black);
    }
}

static BITMAP* grass_top()
{
    ui_canvas_class c(16, 16);
    // The surface is at row 0 in every column, so the black line runs along the whole top.
    grass_under(c, [](int) { return 0; });
    return ui_to_bitmap(c);
}

static BITMAP* grass_edge(bool left)
{
    ui_canvas_class c(16, 16);
    grass_under(c, [](int) { return 0; });
    outline_side(c, left);
    // e is the edge column and s steps one column inward; clearing the top corner and blacking the
    // pixel beside it and the one below it rounds the corner after outline_side has drawn the rim.
    int e = left ? 0 : 15, s = left ? 1 : -1;
    c.set(e, 0, ui_empty);
    c.set(e + s, 0, black);
    c.set(e, 1, black);
    return ui_to_bitmap(c);
}
static BITMAP* grass_top_left() { return grass_edge(true); }
static BITMAP* grass_top_right() { return grass_edge(false); }

static BITMAP* dirt_tile()
{
    ui_canvas_class c(16, 16);
    fill_dirt(c);
    return ui_to_bitmap(c);
}

// The same dirt as the plain tile, with a black rim down one side.
static BITMAP* dirt_side(bool left)
{
    ui_canvas_class c(16, 16);
    fill_dirt(c);
    outline_side(c, left);
    return ui_to_bitmap(c);
}
static BITMAP* dirt_left() { return dirt_side(true); }
static BITMAP* dirt_right() { return dirt_side(false); }

// Plain dirt whose last two rows become a dark row over a black bottom edge.
static BITMAP* dirt_bottom()
{
    ui_canvas_class c(16, 16);
    fill_dirt(c);
    for (int x = 0; x < 16; x++) {
        c.set(x, 14, dirt_dark);
        c.set(x, 15, black);
    }
    return ui_to_bitmap(c);
}

// A bevelled stone block: light top-left, dark bottom-right, black rim.
static BITMAP* stone_block()
{
    // Each rectangle covers part of the one before it: a black rim, a dark fill inset by one, a
    // light fill that stops a pixel short at the right and bottom, and the stone face inset by
    // two. What is left is a light strip along the top and left and a dark strip along the bottom
    // and right.
    ui_canvas_class c(16, 16);
    ui_rect(c, 0, 0, 15, 15, black);
    ui_rect(c, 1, 1, 14, 14, stone_dark);
    ui_rect(c, 1, 1, 13, 13, stone_light);
    ui_rect(c, 2, 2, 13, 13, stone);
    // Two small chips in the face, each a dark pixel next to a light one.
    c.set(4, 5, stone_dark);
    c.set(5, 5, stone_light);
    c.set(10, 9, stone_dark);
    c.set(11, 10, stone_dark);
    c.set(10, 10, stone_light);
    return ui_to_bitmap(c);
}

// Bricks in two courses, the second offset by half a brick.
static BITMAP* brick()
{
    ui_canvas_class c(16, 16);
    const int red = 0xc84632, red_light = 0xe6785a, red_dark = 0x8c2819, mortar = 0x50281e;
    ui_rect(c, 0, 0, 15, 15, red);
    // Each course is eight rows: seven rows of brick and a mortar row at y0 + 7.
    for (int course = 0; course < 2; course++) {
        int y0 = course * 8;
        ui_rect(c, 0, y0 + 7, 15, y0 + 7, mortar);
        // The second course puts its vertical joint at column 15, half a brick across from the
        // first course's column 7, so the offset carries on across tiles laid side by side.
        int joint = course == 0 ? 7 : 15;
        for (int y = y0; y < y0 + 7; y++) c.set(joint, y, mortar);
        if (course == 1) for (int y = y0; y < y0 + 7; y++) c.set(7, y, red);
        // The light top row and dark bottom row of a course are drawn after the joint and cross
        // it, so the next two lines put mortar back at the joint's ends.
        ui_rect(c, 0, y0, 15, y0, red_light);
        ui_rect(c, 0, y0 + 6, 15, y0 + 6, red_dark);
        c.set(joint, y0, mortar);
        c.set(joint, y0 + 6, mortar);
    }
    return ui_to_bitmap(c);
}

// One-way planks: only the top six rows are wood, the rest is see-through.
static BITMAP* plank(int ends)  // 0 middle, 1 left end, 2 right end
{
    // Rows 0 to 6 make the board, from top to bottom: black, light wood, three rows of wood, dark
    // wood and black. Rows 7 to 15 stay empty apart from the end brackets.
    ui_canvas_class c(16, 16);
    ui_rect(c, 0, 0, 15, 0, black);
    ui_rect(c, 0, 1, 15, 1, wood_light);
    ui_rect(c, 0, 2, 15, 4, wood);
    ui_rect(c, 0, 5, 15, 5, wood_dark);
    ui_rect(c, 0, 6, 15, 6, black);
    c.set(7, 3, wood_dark);
    c.set(8, 3, wood_dark);
    // A dark run at column 15 marks the seam between neighbouring planks.
    c.set(15, 2, wood_dark);
    c.set(15, 3, wood_dark);
    c.set(15, 4, wood_dark);
    c.set(3, 3, 0x3c3c46);
    c.set(12, 3, 0x3c3c46);
    // The end pieces close the outer column with black and clear its top and bottom pixels, which
    // rounds the end.
    if (ends == 1) {
        for (int y = 0; y < 7; y++) c.set(0, y, black);
        c.set(0, 0, ui_empty);
        c.set(0, 6, ui_empty);
    }
    if (ends == 2) {
        for (int y = 0; y < 7; y++) c.set(15, y, black);
        c.set(15, 0, ui_empty);
        c.set(15, 6, ui_empty);
    }
    // brackets under the ends hold the plank up
    if (ends) {
        // A bracket is a three-wide black bar on row 7 with a one-wide stem down to row 9, at
        // columns 2-4 under a left end and 11-13 under a right end.
        int x = ends == 1 ? 2 : 11;
        ui_rect(c, x, 7, x + 2, 7, black);
        ui_rect(c, x + 1, 8, x + 1, 9, black);
    }
    return ui_to_bitmap(c);
}
static BITMAP* plank_middle() { return plank(0); }
static BITMAP* plank_left() { return plank(1); }
static BITMAP* plank_right() { return plank(2); }

// Rails at both sides, a rung every eight rows, so ladders stack seamlessly.
static BITMAP* ladder()
{
    ui_canvas_class c(16, 16);
    // The two rails fill columns 1-4 and 11-14, each running black, light, wood, black from the
    // outside in.
    for (int y = 0; y < 16; y++) {
        c.set(1, y, black);
        c.set(2, y, wood_light);
        c.set(3, y, wood);
        c.set(4, y, black);
        c.set(11, y, black);
        c.set(12, y, wood_light);
        c.set(13, y, wood);
        c.set(14, y, black);
    }
    for (int r = 0; r < 2; r++) {
        // The rungs are centred on rows 3 and 11, eight rows apart in a 16-row tile, so the next
        // stacked tile's first rung lands eight rows below row 11 (row 19 counted across both
        // tiles).
        int y = 3 + r * 8;
        ui_rect(c, 5, y - 1, 10, y - 1, black);
        ui_rect(c, 5, y, 10, y, wood_light);
        ui_rect(c, 5, y + 1, 10, y + 1, wood_dark);
        ui_rect(c, 5, y + 2, 10, y + 2, black);
    }
    return ui_to_bitmap(c);
}

// Ramps: grass-topped slopes whose surface runs corner to corner, as the
// ramp line does. A 45-degree ramp climbs a cell per cell; a half slope
// climbs one cell over two, drawn as a low and a high half.
static BITMAP* ramp(float y_left, float y_right)
{
    ui_canvas_class c(16, 16);
    // The surface row in column x runs from y_left at x = 0 to y_right at x = 15, rounded half up.
    // For ramp(15, 8), column 7 gives 15 - 7*7/15 = 11.73, and adding 0.5 and flooring makes 12.
    grass_under(c, [&](int x) { return (int)std::floor(y_left + (y_right - y_left) * x / 15.0f + 0.5f); });
    // the black surface line must be continuous on steep slopes
    for (int x = 0; x < 15; x++) {
        int a = (int)std::floor(y_left + (y_right - y_left) * x / 15.0f + 0.5f);
        int b = (int)std::floor(y_left + (y_right - y_left) * (x + 1) / 15.0f + 0.5f);
        if (b > a + 1) for (int y = a + 1; y < b; y++) c.set(x, y, black);
    }
    return ui_to_bitmap(c);
}
static BITMAP* ramp_up_right() { return ramp(15, 0); }
static BITMAP* ramp_up_left() { return ramp(0, 15); }
// A half slope takes two tiles: the low one runs from row 15 to 8 and the high one from 7 to 0, so
// the surface moves on by one row where they meet.
static BITMAP* ramp_half_up_right_low() { return ramp(15, 8); }
static BITMAP* ramp_half_up_right_high() { return ramp(7, 0); }
static BITMAP* ramp_half_up_left_low() { return ramp(8, 15); }
static BITMAP* ramp_half_up_left_high() { return ramp(0, 7); }

// A wooden door with an arched stone frame, two cells high.
static void door_shape(ui_canvas_class& c)
{
    // The stone arch is a circle of radius 7.6 centred at (7.5, 7.5) on top of a rectangle
    // reaching down to row 31. The wood door is a smaller arch and a rectangle over columns 2-13,
    // which leaves a two-column stone frame on each side.
    ui_ellipse(c, 7.5f, 7.5f, 7.6f, 7.6f, stone);
    ui_rect(c, 0, 8, 15, 31, stone);
    ui_ellipse(c, 7.5f, 8.5f, 5.6f, 5.6f, wood);
    ui_rect(c, 2, 9, 13, 31, wood);
    // The plank lines at columns 5 and 10 and the light stripe at column 2 only recolour pixels
    // that are already wood, so the stone frame stays untouched.
    for (int x : {5, 10}) for (int y = 4; y < 32; y++) if (c.get(x, y) == wood) c.set(x, y, wood_dark);
    for (int y = 3; y < 32; y++) if (c.get(2, y) == wood) c.set(2, y, wood_light);
    ui_rect(c, 2, 14, 13, 14, wood_dark);
    ui_rect(c, 2, 25, 13, 25, wood_dark);
    ui_rect(c, 11, 18, 12, 19, 0xffd228);
    c.set(11, 18, 0xfff0a0);
    // The bottom row becomes dark stone, the sill under the door.
    ui_rect(c, 0, 31, 15, 31, stone_dark);
}

// Every filled pixel with an unfilled neighbour to the left, right, top or bottom turns black, so
// the outline lies inside the shape. The test reads c while the writes go to the copy o, so the
// result does not depend on scan order.
static void outline_inside(ui_canvas_class& c)
{
    ui_canvas_class o = c;
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
            if (c.filled(x, y) && (!c.filled(x - 1, y) || !c.filled(x + 1, y) || !c.filled(x, y - 1) ||
                                   !c.filled(x, y + 1)))
                o.set(x, y, black);
    c = o;
}

static BITMAP* door()
{
    ui_canvas_class c(16, 32);
    door_shape(c);
    outline_inside(c);
    return ui_to_bitmap(c);
}

static BITMAP* door_locked()
{
    ui_canvas_class c(16, 32);
    door_shape(c);
    outline_inside(c);
    // Drawn over the outlined door: a black loop over rows 15-18 with a grey bar inside it, then a
    // black-edged block over rows 18-25 with a lighter top row and a black slot at columns 7-8.
    ui_rect(c, 5, 15, 10, 15, black);
    ui_rect(c, 5, 15, 5, 18, black);
    ui_rect(c, 10, 15, 10, 18, black);
    ui_rect(c, 6, 16, 9, 16, 0xb4b4be);
    ui_rect(c, 3, 18, 12, 25, black);
    ui_rect(c, 4, 19, 11, 24, 0xffc828);
    ui_rect(c, 4, 19, 11, 19, 0xfff096);
    ui_rect(c, 7, 21, 8, 23, black);
    return ui_to_bitmap(c);
}

// The goal: a flag on a pole, two cells high, with a checked cloth.
static BITMAP* exit_flag()
{
    ui_canvas_class c(16, 32);
    // The pole fills columns 1-2 down the whole height, with a wider block across its top two
    // rows.
    ui_rect(c, 1, 1, 2, 31, 0xe6e6f0);
    ui_rect(c, 0, 0, 3, 1, 0xffd228);
    for (int y = 3; y < 14; y++)
        for (int x = 3; x < 15; x++) {
            // The cloth covers columns 3-14 between two sine-shaped edges. At x = 3 the wave is 0
            // and rows 3-12 are cloth. At x = 6 the wave is sin(1.8) * 1.2, about 1.17, so the
            // cloth starts at row 5 and runs to row 13.
            float wave = std::sin((x - 3) * 0.6f) * 1.2f;
            if (y - 3 >= wave && y - 13 < wave)
                c.set(x, y, ((x / 3 + (int)std::floor((y - wave) / 3)) % 2) ? 0xffffff : 0x323250);
        }
    ui_rect(c, 0, 29, 3, 31, stone_dark);
    ui_outline(c, 1, black, false);
    ui_canvas_class cut(16, 32);
    ui_paste(cut, c, 0, 0);
    return ui_to_bitmap(cut);
}

// A signpost saying EXIT.
static BITMAP* exit_sign()
{
    // The post fills columns 7-8 from row 9 down, and the board fills rows 1-9 across the full
    // width with a light top row and a dark bottom row.
    ui_canvas_class c(16, 16);
    ui_rect(c, 7, 9, 8, 15, wood_dark);
    ui_rect(c, 0, 1, 15, 9, wood);
    ui_rect(c, 0, 1, 15, 1, wood_light);
    ui_rect(c, 0, 9, 15, 9, wood_dark);
    // The letter rows are drawn with their top-left cell at (2, 3), and each '#' is painted white.
    ui_grid(c, 2, 3, {"###.#.#.#.###", "#...#.#.#..#.", "##...#..#..#.", "#...#.#.#..#.", "###.#.#.#..#."},
            {{'#', 0xffffff}});
    ui_canvas_class o(16, 16);
    ui_paste(o, c, 0, 0);
    // On the copy, the board's outer rows and columns turn black, and so do columns 6 and 9 beside
    // the post below the board.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            bool board = y >= 1 && y <= 9;
            bool post = x >= 7 && x <= 8 && y > 9;
            if ((board && (x == 0 || x == 15 || y == 1 || y == 9)) || (post && (x == 6 || x == 9)))
                o.set(x, y, 0x000000);
            if (post) { o.set(6, y, 0x000000); o.set(9, y, 0x000000); }
        }
    return ui_to_bitmap(o);
}

static BITMAP* bush()
{
    ui_canvas_class c(32, 16);
    // Three overlapping dark blobs are drawn first, then slightly smaller grass blobs nudged up
    // and left, then small light spots, so a dark rim stays round each blob.
    for (float x : {7.0f, 16.0f, 24.0f}) ui_ellipse(c, x, 10.0f, 7.0f, 6.5f, grass_dark);
    for (float x : {7.0f, 16.0f, 24.0f}) ui_ellipse(c, x - 0.5f, 9.5f, 6.0f, 5.5f, grass);
    for (float x : {6.0f, 15.0f, 23.0f}) ui_ellipse(c, x - 1.0f, 7.5f, 2.5f, 2.0f, grass_light);
    ui_rect(c, 1, 15, 30, 15, grass_dark);
    ui_outline(c, 1, black, false);
    // After the outline, each filled pixel on the bottom row stays black where the outline made it
    // black and becomes dark grass elsewhere.
    for (int x = 0; x < 32; x++) if (c.filled(x, 15)) c.set(x, 15, c.get(x, 15) == black ? black : grass_dark);
    return ui_to_bitmap(c);
}

static BITMAP* flower(int petal)
{
    ui_canvas_class c(16, 16);
    ui_rect(c, 7, 8, 8, 15, grass);
    ui_ellipse(c, 4.5f, 12.0f, 2.5f, 1.3f, grass);
    ui_ellipse(c, 11.0f, 11.0f, 2.5f, 1.3f, grass);
    // Five petals sit 72 degrees apart on a circle of radius 3 round (7.5, 5.5), starting straight
    // up at -90 degrees, so the first petal is centred at (7.5, 2.5).
    for (int i = 0; i < 5; i++) {
        float a = i * 6.2832f / 5 - 1.5708f;
        ui_ellipse(c, 7.5f + 3.0f * std::cos(a), 5.5f + 3.0f * std::sin(a), 2.2f, 2.2f, petal);
    }
    ui_ellipse(c, 7.5f, 5.5f, 1.6f, 1.6f, 0xffe632);
    // A single highlight pixel, made by passing the petal colour through ui_shade with 0.5.
    c.set(6, 3, ui_shade(petal, 0.5f));
    ui_outline(c, 1, black, false);
    return ui_to_bitmap(c);
}
static BITMAP* flower_red() { return flower(0xf03c46); }
static BITMAP* flower_yellow() { return flower(0xffc81e); }

static BITMAP* grass_tuft()
{
    ui_canvas_class c(16, 16);
    // Five grid rows at (2, 8) fill rows 8-12, with each letter mapped to one of the grass
    // colours.
    ui_grid(c, 2, 8, {"...l....l.....", "l..gl..lg..l..", "gl.gg.lgg.lg.l", "ggdggdgggdgglg", "gggggggggggggg"},
            {{'l', grass_light}, {'g', grass}, {'d', grass_dark}});
    ui_outline(c, 1, black, false);
    // After the outline, row 13 becomes dark grass under every column filled on row 12 and empty
    // elsewhere, and rows 14-15 are cleared. Nothing the outline added below row 12 survives
    // except that row.
    for (int x = 0; x < 16; x++) c.set(x, 13, c.filled(x, 12) ? grass_dark : ui_empty);
    for (int y = 14; y < 16; y++) for (int x = 0; x < 16; x++) c.set(x, y, ui_empty);
    return ui_to_bitmap(c);
}

static BITMAP* rock()
{
    ui_canvas_class c(16, 16);
    ui_ellipse(c, 7.5f, 11.0f, 6.5f, 4.6f, stone);
    ui_ellipse(c, 6.0f, 9.5f, 3.5f, 2.0f, stone_light);
    ui_rect(c, 3, 15, 12, 15, stone_dark);
    ui_outline(c, 1, black, false);
    return ui_to_bitmap(c);
}

static BITMAP* fence()
{
    ui_canvas_class c(16, 16);
    // Two posts at columns 2-5 and 10-13, each with a shaded right column and a narrower top at
    // rows 1-2.
    for (int x : {2, 10}) {
        ui_rect(c, x, 3, x + 3, 15, 0xf5f0e6);
        ui_rect(c, x + 3, 3, x + 3, 15, 0xb4aa9b);
        c.set(x, 2, ui_empty);
        ui_rect(c, x + 1, 1, x + 2, 2, 0xf5f0e6);
    }
    // The two rails span the full width, so fences placed side by side join up.
    ui_rect(c, 0, 6, 15, 7, 0xdcd2c3);
    ui_rect(c, 0, 12, 15, 13, 0xdcd2c3);
    ui_outline(c, 1, black, false);
    return ui_to_bitmap(c);
}

static BITMAP* cloud()
{
    ui_canvas_class c(48, 24);
    ui_ellipse(c, 12.0f, 15.0f, 9.0f, 6.5f, 0xffffff);
    ui_ellipse(c, 24.0f, 10.5f, 11.0f, 9.0f, 0xffffff);
    ui_ellipse(c, 36.0f, 15.0f, 9.5f, 6.5f, 0xffffff);
    // The rectangle fills the gap between the three ellipses along the base.
    ui_rect(c, 10, 17, 38, 21, 0xffffff);
    // Every filled pixel from row 19 down is recoloured, which gives the cloud a tinted underside.
    for (int y = 17; y < 24; y++)
        for (int x = 0; x < 48; x++)
            if (c.filled(x, y) && y >= 19) c.set(x, y, 0xd2e6fa);
    ui_outline(c, 1, 0x5a78a0, false);
    return ui_to_bitmap(c);
}

// Each entry pairs a saved file name with the function that draws it. The caller calls the
// function later and owns the new bitmap it returns.
std::vector<drawn_picture_struct> ui_tile_pictures()
{
    return {
        {"images/tiles/grass_top.bmp", grass_top},
        {"images/tiles/grass_top_left.bmp", grass_top_left},
        {"images/tiles/grass_top_right.bmp", grass_top_right},
        {"images/tiles/dirt.bmp", dirt_tile},
        {"images/tiles/dirt_left.bmp", dirt_left},
        {"images/tiles/dirt_right.bmp", dirt_right},
        {"images/tiles/dirt_bottom.bmp", dirt_bottom},
        {"images/tiles/stone.bmp", stone_block},
        {"images/tiles/brick.bmp", brick},
        {"images/tiles/plank.bmp", plank_middle},
        {"images/tiles/plank_left.bmp", plank_left},
        {"images/tiles/plank_right.bmp", plank_right},
        {"images/tiles/ladder.bmp", ladder},
        {"images/tiles/ramp_up_right.bmp", ramp_up_right},
        {"images/tiles/ramp_up_left.bmp", ramp_up_left},
        {"images/tiles/ramp_half_up_right_low.bmp", ramp_half_up_right_low},
        {"images/tiles/ramp_half_up_right_high.bmp", ramp_half_up_right_high},
        {"images/tiles/ramp_half_up_left_low.bmp", ramp_half_up_left_low},
        {"images/tiles/ramp_half_up_left_high.bmp", ramp_half_up_left_high},
        {"images/tiles/door.bmp", door},
        {"images/tiles/door_locked.bmp", door_locked},
        {"images/tiles/exit_flag.bmp", exit_flag},
        {"images/tiles/exit_sign.bmp", exit_sign},
        {"images/tiles/bush.bmp", bush},
        {"images/tiles/flower_red.bmp", flower_red},
        {"images/tiles/flower_yellow.bmp", flower_yellow},
        {"images/tiles/grass_tuft.bmp", grass_tuft},
        {"images/tiles/rock.bmp", rock},
        {"images/tiles/fence.bmp", fence},
        {"images/tiles/cloud.bmp", cloud},
    };
}
