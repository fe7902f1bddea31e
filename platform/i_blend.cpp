// Translucent sprites and rectangles.  Memory bitmaps of 15, 16 and 32 bits
// (source and destination of one depth) are mixed row by row through
// bmp->line; anything else goes pixel by pixel through the library's
// getpixel and putpixel, converting between depths, so every pairing works
// and Allegro's global blender is never touched.
#include "platform/i_blend.h"

#include <algorithm>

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

template <int depth>
void trans_rows(BITMAP* src, BITMAP* dst, const blit_span_struct& s, unsigned alpha)
{
    typedef pixel_format_struct<depth> format;
    typedef typename format::pixel pixel;
    const pixel mask = pixel(bitmap_mask_color(src));
    const unsigned inv = 255 - alpha;
    for (int j = 0; j < s.h; ++j) {
        const pixel* from = reinterpret_cast<const pixel*>(src->line[s.sy + j]) + s.sx;
        pixel* to = reinterpret_cast<pixel*>(dst->line[s.dy + j]) + s.dx;
        for (int i = 0; i < s.w; ++i) {
            pixel p = from[i];
            if (p == mask) continue;
            to[i] = format::pack(mix_lanes(format::spread(p) * alpha, format::spread(to[i]), inv));
        }
    }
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

template <int depth>
void rect_rows(BITMAP* dst, const blit_span_struct& s, int color, unsigned alpha)
{
    typedef pixel_format_struct<depth> format;
    typedef typename format::pixel pixel;
    const uint64_t colour_part = format::spread(uint32_t(color)) * alpha;
    const unsigned inv = 255 - alpha;
    for (int j = 0; j < s.h; ++j) {
        pixel* to = reinterpret_cast<pixel*>(dst->line[s.dy + j]) + s.dx;
        for (int i = 0; i < s.w; ++i) to[i] = format::pack(mix_lanes(colour_part, format::spread(to[i]), inv));
    }
}

void rect_pixels(BITMAP* dst, const blit_span_struct& s, int color, int alpha)
{
    const int depth = bitmap_color_depth(dst);
    for (int y = s.dy; y < s.dy + s.h; ++y)
        for (int x = s.dx; x < s.dx + s.w; ++x)
            putpixel(dst, x, y, mix_pixel_slow(depth, color, depth, getpixel(dst, x, y), alpha));
}

}  // namespace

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
    switch (depth) {
    case 15: trans_rows<15>(src, dst, s, alpha); break;
    case 16: trans_rows<16>(src, dst, s, alpha); break;
    default: trans_rows<32>(src, dst, s, alpha); break;
    }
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
    switch (bitmap_color_depth(dst)) {
    case 15: rect_rows<15>(dst, s, color, alpha); break;
    case 16: rect_rows<16>(dst, s, color, alpha); break;
    default: rect_rows<32>(dst, s, color, alpha); break;
    }
}
