// Parallax backgrounds.  A repeating background is first brought to a start
// within one picture of the screen's left (or top) edge, so each frame draws
// only the copies that can be seen however far the camera or the drift has
// gone; positions are kept in 64 bits until then.
#include "render/backgrounds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "level/map.h"
#include "shell/loop.h"
#include "world/camera.h"

namespace {

// A float truncated toward zero, held to the range of an int.
long long truncated(float v)
{
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return (long long)(int)v;
}

// Screen position of the picture's unscrolled corner p at the camera position c.
long long scrolled(int p, float camera_position, float rate) { return (long long)p - truncated(camera_position * rate); }

// Brings a start into -size .. 0: down by whole sizes while above 0, then up
// while below -size (so 0 and -size both stay where they are).
long long normalised_start(long long s, int size)
{
    if (s > 0) return s - (s + size - 1) / size * size;
    if (s < -size) return s + (-size - s + size - 1) / size * size;
    return s;
}

bool drawable(BITMAP* dest, BITMAP* picture) { return dest && picture && picture->w > 0 && picture->h > 0; }

// Masked copy rows of one pixel size: each pixel of the mask colour keeps
// what lies under it.  Written as a select so that it vectorises; the
// backgrounds cover most of the screen, several times over.
template <typename pixel>
__attribute__((optimize("tree-vectorize"))) void masked_rows(BITMAP* src, BITMAP* dst, int sx, int sy, int dx, int dy,
                                                           int w, int h)
{
    const pixel mask = (pixel)bitmap_mask_color(src);
    for (int j = 0; j < h; j++) {
        const pixel* from = reinterpret_cast<const pixel*>(src->line[sy + j]) + sx;
        pixel* to = reinterpret_cast<pixel*>(dst->line[dy + j]) + dx;
        for (int i = 0; i < w; i++) to[i] = from[i] == mask ? to[i] : from[i];
    }
}

// The library's masked sprite drawing, done row by row on memory bitmaps of
// one depth of 15, 16 or 32 bits; anything else goes to draw_sprite.
void draw_masked(BITMAP* dest, BITMAP* picture, int x, int y)
{
    int depth = bitmap_color_depth(dest);
    bool rows = is_memory_bitmap(dest) && is_memory_bitmap(picture) && depth == bitmap_color_depth(picture) &&
                (depth == 15 || depth == 16 || depth == 32);
    if (!rows) {
        draw_sprite(dest, picture, x, y);
        return;
    }
    int l = std::max(x, dest->cl), t = std::max(y, dest->ct);
    int r = std::min(x + picture->w, dest->cr), b = std::min(y + picture->h, dest->cb);
    if (l >= r || t >= b) return;
    if (depth == 32)
        masked_rows<uint32_t>(picture, dest, l - x, t - y, l, t, r - l, b - t);
    else
        masked_rows<uint16_t>(picture, dest, l - x, t - y, l, t, r - l, b - t);
}

// One copy, unless it lies wholly outside the screen.
void draw_copy(BITMAP* dest, BITMAP* picture, long long x, long long y)
{
    if (x >= SCREEN_W || y >= SCREEN_H || x + picture->w <= 0 || y + picture->h <= 0) return;
    draw_masked(dest, picture, (int)x, (int)y);
}

// Copies along a row (or a column) from start while short of the end.
void draw_row(BITMAP* dest, BITMAP* picture, long long x, long long y)
{
    for (; x < SCREEN_W; x += picture->w) draw_copy(dest, picture, x, y);
}

void draw_column(BITMAP* dest, BITMAP* picture, long long x, long long y)
{
    for (; y < SCREEN_H; y += picture->h) draw_copy(dest, picture, x, y);
}

int clamped_int(long long v) { return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : (int)v); }

}  // namespace

void _draw_ms_background(BITMAP* dest, BITMAP* picture, int x, int y, float rate)
{
    if (!drawable(dest, picture)) return;
    draw_copy(dest, picture, scrolled(x, camera_x, rate), scrolled(y, camera_y, rate));
}

void _draw_ms_background_loop_x(BITMAP* dest, BITMAP* picture, int x, int y, float rate)
{
    if (!drawable(dest, picture)) return;
    draw_row(dest, picture, normalised_start(scrolled(x, camera_x, rate), picture->w), scrolled(y, camera_y, rate));
}

void _draw_ms_background_loop_y(BITMAP* dest, BITMAP* picture, int x, int y, float rate)
{
    if (!drawable(dest, picture)) return;
    draw_column(dest, picture, scrolled(x, camera_x, rate), normalised_start(scrolled(y, camera_y, rate), picture->h));
}

void _draw_ms_background_loop_x_y(BITMAP* dest, BITMAP* picture, int x, int y, float rate)
{
    if (!drawable(dest, picture)) return;
    long long sy = normalised_start(scrolled(y, camera_y, rate), picture->h);
    for (long long sx = normalised_start(scrolled(x, camera_x, rate), picture->w); sx < SCREEN_W; sx += picture->w)
        draw_column(dest, picture, sx, sy);
}

void draw_ms_background(BITMAP* dest, BITMAP* picture, int x, int y, float rate, bool loop_x, bool loop_y)
{
    if (loop_x && loop_y)
        _draw_ms_background_loop_x_y(dest, picture, x, y, rate);
    else if (loop_x)
        _draw_ms_background_loop_x(dest, picture, x, y, rate);
    else if (loop_y)
        _draw_ms_background_loop_y(dest, picture, x, y, rate);
    else
        _draw_ms_background(dest, picture, x, y, rate);
}

void draw_map_backgrounds()
{
    for (const background_struct& bg : current_map.backgrounds) {
        if (!bg.image) continue;
        int x = clamped_int(truncated(bg.x_pos) + bg.x_offset);
        int y = clamped_int(truncated(bg.y_pos) + bg.y_offset);
        draw_ms_background(buffer, bg.image, x, y, bg.rate, bg.loop_x, bg.loop_y);
    }
}
