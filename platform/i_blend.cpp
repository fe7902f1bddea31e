// Translucent sprites and rectangles.  Memory bitmaps of 15, 16 and 32 bits
// (source and destination of one depth) are mixed row by row through
// bmp->line by the rows of i_blend_rows (SSE2 where the processor has it);
// anything else goes pixel by pixel through the library's
// getpixel and putpixel, converting between depths, so every pairing works.
// The plain translucent blits never touch Allegro's global blender; the
// library-matching sprites set it (trans or multiply) only where they hand
// the drawing to the library's draw_trans_sprite (other depths, video bitmaps).
#include "platform/i_blend.h"

#include <algorithm>

#include "platform/i_blend_library_rows.h"
#include "platform/i_blend_rows.h"
#include "platform/i_mix.h"

namespace {

// A rectangle of dst to write and where its first pixel comes from in src.
struct blit_span_struct {
    int sx, sy;  // source pixel of the span's top-left
    int dx, dy;  // destination pixel of the span's top-left
    int w, h;
    bool empty() const { return w <= 0 || h <= 0; }
};

blit_span_struct clip_span(BITMAP* dst, long long x, long long y, long long w, long long h)
{
    clip_rect_struct c = writable_rect(dst);
    long long x0 = std::max<long long>(x, c.l), y0 = std::max<long long>(y, c.t);
    long long x1 = std::min<long long>(x + w, c.r), y1 = std::min<long long>(y + h, c.b);
    blit_span_struct s;
    s.dx = int(x0);
    s.dy = int(y0);
    s.sx = int(x0 - x);
    s.sy = int(y0 - y);
    s.w = int(std::max<long long>(x1 - x0, 0));
    s.h = int(std::max<long long>(y1 - y0, 0));
    return s;
}

int clamp_alpha(int fact) { return std::min(std::max(fact, 0), 255); }

bool portable_rows_only = false;

void sprite_row(int depth, const void* from, void* to, int n, uint32_t mask, unsigned alpha)
{
#ifdef __SSE2__
    if (!portable_rows_only) {
        blend_sprite_row_sse2(depth, from, to, n, mask, alpha);
        return;
    }
#endif
    blend_sprite_row_portable(depth, from, to, n, mask, alpha);
}

void colour_row(int depth, void* to, int n, uint32_t colour, unsigned alpha)
{
#ifdef __SSE2__
    if (!portable_rows_only) {
        blend_colour_row_sse2(depth, to, n, colour, alpha);
        return;
    }
#endif
    blend_colour_row_portable(depth, to, n, colour, alpha);
}

// The address of pixel x of row y of a 15-, 16- or 32-bit memory bitmap.
unsigned char* pixel_address(BITMAP* bmp, int x, int y)
{
    return bmp->line[y] + x * (bitmap_color_depth(bmp) == 32 ? 4 : 2);
}

void trans_rows(BITMAP* src, BITMAP* dst, const blit_span_struct& s, unsigned alpha)
{
    const int depth = bitmap_color_depth(dst);
    const uint32_t mask = uint32_t(bitmap_mask_color(src));
    for (int j = 0; j < s.h; ++j)
        sprite_row(depth, pixel_address(src, s.sx, s.sy + j), pixel_address(dst, s.dx, s.dy + j), s.w, mask, alpha);
}

void trans_pixels(BITMAP* src, BITMAP* dst, const blit_span_struct& s, int alpha)
{
    const int src_depth = bitmap_color_depth(src), dst_depth = bitmap_color_depth(dst);
    const int mask = bitmap_mask_color(src);
    for (int j = 0; j < s.h; ++j)
        for (int i = 0; i < s.w; ++i) {
            int p = getpixel(src, s.sx + i, s.sy + j);
            if (p == mask) continue;
            int x = s.dx + i, y = s.dy + j;
            putpixel(dst, x, y, mix_pixel_slow(dst_depth, p, src_depth, getpixel(dst, x, y), alpha));
        }
}

void rect_rows(BITMAP* dst, const blit_span_struct& s, int color, unsigned alpha)
{
    const int depth = bitmap_color_depth(dst);
    for (int j = 0; j < s.h; ++j) colour_row(depth, pixel_address(dst, s.dx, s.dy + j), s.w, uint32_t(color), alpha);
}

void rect_pixels(BITMAP* dst, const blit_span_struct& s, int color, int alpha)
{
    const int depth = bitmap_color_depth(dst);
    for (int y = s.dy; y < s.dy + s.h; ++y)
        for (int x = s.dx; x < s.dx + s.w; ++x)
            putpixel(dst, x, y, mix_pixel_slow(depth, color, depth, getpixel(dst, x, y), alpha));
}

void library_row(library_blender_type blender, int depth, const uint16_t* from, uint16_t* to, int n, uint16_t mask,
                 unsigned alpha)
{
#ifdef __SSE2__
    if (!portable_rows_only) {
        library_sprite_row_sse2(blender, depth, from, to, n, mask, alpha);
        return;
    }
#endif
    library_sprite_row_portable(blender, depth, from, to, n, mask, alpha);
}

// True when the rows can stand in for the library's draw_trans_sprite.
bool library_rows_fit(BITMAP* src, BITMAP* dst, int alpha)
{
    const int depth = bitmap_color_depth(dst);
    return (depth == 15 || depth == 16) && bitmap_color_depth(src) == depth && is_memory_bitmap(src) &&
           is_memory_bitmap(dst) && alpha >= 0 && alpha <= 255;
}

void library_sprite(library_blender_type blender, BITMAP* src, BITMAP* dst, int x, int y, int alpha)
{
    if (!src || !dst) return;
    if (!library_rows_fit(src, dst, alpha)) {
        if (blender == library_multiply_blender)
            set_multiply_blender(255, 255, 255, alpha);
        else
            set_trans_blender(0, 0, 0, alpha);
        draw_trans_sprite(dst, src, x, y);
        return;
    }
    blit_span_struct s = clip_span(dst, x, y, src->w, src->h);
    if (s.empty()) return;
    const int depth = bitmap_color_depth(dst);
    const uint16_t mask = uint16_t(bitmap_mask_color(src));
    for (int j = 0; j < s.h; ++j)
        library_row(blender, depth, reinterpret_cast<const uint16_t*>(pixel_address(src, s.sx, s.sy + j)),
                    reinterpret_cast<uint16_t*>(pixel_address(dst, s.dx, s.dy + j)), s.w, mask, unsigned(alpha));
}

}  // namespace

void fblend_library_trans_sprite(BITMAP* src, BITMAP* dst, int x, int y, int alpha)
{
    library_sprite(library_trans_blender, src, dst, x, y, alpha);
}

void fblend_library_multiply_sprite(BITMAP* src, BITMAP* dst, int x, int y, int alpha)
{
    library_sprite(library_multiply_blender, src, dst, x, y, alpha);
}

void fblend_trans(BITMAP* src, BITMAP* dst, int x, int y, int fact)
{
    if (!src || !dst) return;
    int alpha = clamp_alpha(fact);
    if (alpha == 0) return;
    blit_span_struct s = clip_span(dst, x, y, src->w, src->h);
    if (s.empty()) return;
    int depth = bitmap_color_depth(dst);
    if (!has_fast_rows(src) || !has_fast_rows(dst) || bitmap_color_depth(src) != depth) {
        trans_pixels(src, dst, s, alpha);
        return;
    }
    trans_rows(src, dst, s, alpha);
}

void fblend_rect_trans(BITMAP* dst, int x, int y, int w, int h, int color, int fact)
{
    if (!dst) return;
    int alpha = clamp_alpha(fact);
    if (alpha == 0) return;
    blit_span_struct s = clip_span(dst, x, y, w, h);
    if (s.empty()) return;
    if (!has_fast_rows(dst)) {
        rect_pixels(dst, s, color, alpha);
        return;
    }
    rect_rows(dst, s, color, alpha);
}

void fblend_use_portable_rows(bool on) { portable_rows_only = on; }
