// A small pixel canvas the interface pictures are painted on before they
// become Allegro bitmaps: empty pixels turn into the mask colour, and a
// black outline can be grown around whatever has been painted.
#ifndef KELVORAN_TOOLS_ART_DRAWN_UI_KIT_H
#define KELVORAN_TOOLS_ART_DRAWN_UI_KIT_H

#include <allegro.h>

#include <vector>

const int ui_empty = -1;  // a pixel nothing was painted on (becomes the mask)

// packs r, g, b (0..255 each) into 0xRRGGBB
inline int ui_rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

struct ui_canvas_class {
    int w = 0, h = 0;
    std::vector<int> px;   // 0xRRGGBB per pixel or ui_empty, row by row

    ui_canvas_class(int width, int height) : w(width), h(height), px(width * height, ui_empty) {}
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    int get(int x, int y) const { return inside(x, y) ? px[y * w + x] : ui_empty; }
    void set(int x, int y, int c) { if (inside(x, y)) px[y * w + x] = c; }
    bool filled(int x, int y) const { return get(x, y) != ui_empty; }
};

// called by every picture maker; returns a new 24-bit bitmap, mask where empty
BITMAP* ui_to_bitmap(const ui_canvas_class& c);
// called by the picture makers; fills x1..x2, y1..y2 inclusive
void ui_rect(ui_canvas_class& c, int x1, int y1, int x2, int y2, int colour);
// called by the picture makers; fills the ellipse centred on (cx, cy) with
// radii rx, ry, measured from pixel centres (halves allowed)
void ui_ellipse(ui_canvas_class& c, float cx, float cy, float rx, float ry, int colour);
// called by the picture makers; a rectangle with corners cut by r pixels
void ui_round_rect(ui_canvas_class& c, int x1, int y1, int x2, int y2, int r, int colour);
// called by the picture makers; a line of the given thickness (square pen)
void ui_line(ui_canvas_class& c, float x1, float y1, float x2, float y2, int pen, int colour);
// called by the picture makers; paints colour on every empty pixel within
// `thickness` pixels (8-neighbour steps when corners is true) of a painted one
void ui_outline(ui_canvas_class& c, int thickness, int colour, bool corners = true);
// called by the picture makers; copies src onto dst at (x, y), skipping empty pixels
void ui_paste(ui_canvas_class& dst, const ui_canvas_class& src, int x, int y);
// called by the picture makers; paints rows of characters with a palette
// (pairs of character and colour, '.' and unknown characters left alone)
void ui_grid(ui_canvas_class& c, int x, int y, const std::vector<const char*>& rows,
             const std::vector<std::pair<char, int>>& palette);
// called by the picture makers; mixes two colours, t from 0 (a) to 1 (b)
int ui_mix(int a, int b, float t);
// called by the picture makers; a colour made lighter (amount > 0) or darker
int ui_shade(int colour, float amount);

#endif
