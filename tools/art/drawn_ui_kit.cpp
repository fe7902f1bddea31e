/*
 * Provides the painting primitives that the picture makers use on a canvas, and converts a
 * finished canvas into an Allegro bitmap. All drawing goes through the canvas's set, which ignores
 * pixels off the canvas, so shapes may overhang the edges. Colours are packed 0xRRGGBB, and
 * ui_empty marks unpainted pixels.
 */
#include "tools/art/drawn_ui_kit.h"

#include <algorithm>
#include <cmath>

BITMAP* ui_to_bitmap(const ui_canvas_class& c)
{
    BITMAP* bmp = create_bitmap_ex(24, c.w, c.h);
    // Returns null if Allegro cannot create the bitmap, and the caller gets that null.
    if (!bmp) return nullptr;
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            int p = c.get(x, y);
            // Empty pixels become magenta (255, 0, 255), Allegro's mask colour for true-colour
            // bitmaps, so they are skipped when the sprite is drawn masked.
            int col = p == ui_empty ? makecol_depth(24, 255, 0, 255)
                                    : makecol_depth(24, (p >> 16) & 255, (p >> 8) & 255, p & 255);
            putpixel(bmp, x, y, col);
        }
    return bmp;
}

void ui_rect(ui_canvas_class& c, int x1, int y1, int x2, int y2, int colour)
{
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) c.set(x, y, colour);
}

void ui_ellipse(ui_canvas_class& c, float cx, float cy, float rx, float ry, int colour)
{
    // A pixel is filled when its scaled distance from the centre is at most 1. For example, centre
    // 3.5 and radius 2.6 cover columns 1..6.
    if (rx <= 0 || ry <= 0) return;
    for (int y = (int)std::floor(cy - ry); y <= (int)std::ceil(cy + ry); y++)
        for (int x = (int)std::floor(cx - rx); x <= (int)std::ceil(cx + rx); x++) {
            float dx = (x - cx) / rx, dy = (y - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) c.set(x, y, colour);
        }
}

void ui_round_rect(ui_canvas_class& c, int x1, int y1, int x2, int y2, int r, int colour)
{
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            // dx and dy measure how far a pixel lies into a corner square. Their sum must not
            // exceed r, so the corners are cut on a diagonal. With r = 3, the pixel one step in
            // from the corner has 2 + 2 = 4 and is left out.
            int dx = std::max({0, x1 + r - x, x - (x2 - r)});
            int dy = std::max({0, y1 + r - y, y - (y2 - r)});
            if (dx + dy <= r) c.set(x, y, colour);
        }
}

void ui_line(ui_canvas_class& c, float x1, float y1, float x2, float y2, int pen, int colour)
{
    float len = std::max(std::fabs(x2 - x1), std::fabs(y2 - y1));
    // Two samples per pixel along the longer axis leave no gaps. A zero-length line still stamps
    // the pen once.
    int steps = std::max(1, (int)std::ceil(len * 2));
    for (int i = 0; i <= steps; i++) {
        float t = (float)i / steps;
        int x = (int)std::lround(x1 + (x2 - x1) * t), y = (int)std::lround(y1 + (y2 - y1) * t);
        // The pen box runs from -(pen-1)/2 to pen/2: pen 1 covers one pixel, pen 2 covers 0..1 and
        // pen 3 covers -1..1.
        ui_rect(c, x - (pen - 1) / 2, y - (pen - 1) / 2, x + pen / 2, y + pen / 2, colour);
    }
}

void ui_outline(ui_canvas_class& c, int thickness, int colour, bool corners)
{
    for (int pass = 0; pass < thickness; pass++) {
        // Each pass reads the unchanged canvas and writes to a copy. The outline therefore grows
        // exactly one pixel per pass instead of spreading along a row as it is painted.
        std::vector<int> next = c.px;
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) {
                if (c.filled(x, y)) continue;
                bool near = c.filled(x - 1, y) || c.filled(x + 1, y) || c.filled(x, y - 1) || c.filled(x, y + 1);
                if (corners)
                    near = near || c.filled(x - 1, y - 1) || c.filled(x + 1, y - 1) ||
                           c.filled(x - 1, y + 1) || c.filled(x + 1, y + 1);
                if (near) next[y * c.w + x] = colour;
            }
        c.px = next;
    }
}

void ui_paste(ui_canvas_class& dst, const ui_canvas_class& src, int x, int y)
{
    for (int sy = 0; sy < src.h; sy++)
        for (int sx = 0; sx < src.w; sx++)
            if (src.filled(sx, sy)) dst.set(x + sx, y + sy, src.get(sx, sy));
}

void ui_grid(ui_canvas_class& c, int x, int y, const std::vector<const char*>& rows,
             const std::vector<std::pair<char, int>>& palette)
{
    // Every character is checked against the whole palette. If a character appears twice, the
    // later entry wins. Each row ends at its terminating zero, so rows may differ in length.
    for (size_t r = 0; r < rows.size(); r++)
        for (int k = 0; rows[r][k]; k++)
            for (const auto& p : palette)
                if (p.first == rows[r][k]) c.set(x + k, y + (int)r, p.second);
}

int ui_mix(int a, int b, float t)
{
    // t is clamped to 0..1, and each channel is blended and rounded on its own. For example,
    // mixing black and white at 0.5 gives 128 per channel.
    t = std::min(1.0f, std::max(0.0f, t));
    int r = (int)std::lround(((a >> 16) & 255) * (1 - t) + ((b >> 16) & 255) * t);
    int g = (int)std::lround(((a >> 8) & 255) * (1 - t) + ((b >> 8) & 255) * t);
    int bl = (int)std::lround((a & 255) * (1 - t) + (b & 255) * t);
    return ui_rgb(r, g, bl);
}

int ui_shade(int colour, float amount)
{
    return amount >= 0 ? ui_mix(colour, ui_rgb(255, 255, 255), amount)
                       : ui_mix(colour, ui_rgb(0, 0, 0), -amount);
}
