// Pixel mixing shared by the text and translucency layers.
// A 15-, 16- or 32-bit pixel is spread into the 16-bit lanes of a 64-bit
// word, one channel a lane, so that every channel mixes in one multiply;
// the division by 255 is exact and rounded, so alpha 0 keeps the old pixel
// and alpha 255 gives the new one bit for bit.  The spreading goes by field
// widths only, so it holds for any channel order the driver chose.
#ifndef KELVORAN_PLATFORM_I_MIX_H
#define KELVORAN_PLATFORM_I_MIX_H

#include <allegro.h>

#include <cstdint>

template <int depth> struct pixel_format_struct;

template <> struct pixel_format_struct<15> {
    typedef uint16_t pixel;
    // called by the mixers; returns the pixel's three 5-bit fields in lanes
    static inline uint64_t spread(uint32_t c)
    {
        return (c & 0x1F) | (uint64_t(c >> 5 & 0x1F) << 16) | (uint64_t(c >> 10 & 0x1F) << 32);
    }
    // called by the mixers; returns the pixel the lanes hold
    static inline pixel pack(uint64_t v) { return pixel((v & 0x1F) | (v >> 11 & 0x3E0) | (v >> 22 & 0x7C00)); }
};

template <> struct pixel_format_struct<16> {
    typedef uint16_t pixel;
    static inline uint64_t spread(uint32_t c)
    {
        return (c & 0x1F) | (uint64_t(c >> 5 & 0x3F) << 16) | (uint64_t(c >> 11 & 0x1F) << 32);
    }
    static inline pixel pack(uint64_t v) { return pixel((v & 0x1F) | (v >> 11 & 0x7E0) | (v >> 21 & 0xF800)); }
};

template <> struct pixel_format_struct<32> {
    typedef uint32_t pixel;
    static inline uint64_t spread(uint32_t c)
    {
        return (c & 0xFF) | (uint64_t(c >> 8 & 0xFF) << 16) | (uint64_t(c >> 16 & 0xFF) << 32) |
               (uint64_t(c >> 24) << 48);
    }
    static inline pixel pack(uint64_t v)
    {
        return pixel((v & 0xFF) | (v >> 8 & 0xFF00) | (v >> 16 & 0xFF0000) | (v >> 24 & 0xFF000000));
    }
};

// called by the mixers with the new pixel's lanes already times alpha;
// returns the lanes of (new * alpha + old * inv_alpha) / 255, rounded
inline uint64_t mix_lanes(uint64_t new_times_alpha, uint64_t old_lanes, unsigned inv_alpha)
{
    const uint64_t low_bytes = 0x00FF00FF00FF00FFull;
    uint64_t t = new_times_alpha + old_lanes * inv_alpha + 0x0080008000800080ull;
    t += (t >> 8) & low_bytes;
    return (t >> 8) & low_bytes;
}

// called by the slow paths; returns (a * alpha + b * (255 - alpha)) / 255, rounded
inline int mix_channel(int a, int b, int alpha)
{
    int t = a * alpha + b * (255 - alpha) + 128;
    return (t + (t >> 8)) >> 8;
}

// called by the slow paths (other depths, video and system bitmaps);
// returns old mixed toward new by alpha, both packed for depth
inline int mix_pixel_slow(int depth, int new_pixel, int new_depth, int old_pixel, int alpha)
{
    return makecol_depth(depth, mix_channel(getr_depth(new_depth, new_pixel), getr_depth(depth, old_pixel), alpha),
                         mix_channel(getg_depth(new_depth, new_pixel), getg_depth(depth, old_pixel), alpha),
                         mix_channel(getb_depth(new_depth, new_pixel), getb_depth(depth, old_pixel), alpha));
}

// The part of a bitmap that drawing may touch: its clip rectangle when
// clipping is on, else the whole bitmap; right and bottom are exclusive.
struct clip_rect_struct {
    int l, t, r, b;
};

// called by the drawers; returns where they may write in bmp
inline clip_rect_struct writable_rect(BITMAP* bmp)
{
    clip_rect_struct c{0, 0, bmp->w, bmp->h};
    if (bmp->clip) {
        if (bmp->cl > c.l) c.l = bmp->cl;
        if (bmp->ct > c.t) c.t = bmp->ct;
        if (bmp->cr < c.r) c.r = bmp->cr;
        if (bmp->cb < c.b) c.b = bmp->cb;
    }
    return c;
}

// called by the drawers; returns true when bmp's rows may be written through bmp->line
inline bool has_fast_rows(BITMAP* bmp)
{
    int d = bitmap_color_depth(bmp);
    return is_memory_bitmap(bmp) && (d == 15 || d == 16 || d == 32);
}

#endif
