// Small helpers shared by the platform tests: filled bitmaps, pixel
// snapshots and a fixture that runs a test at 15, 16 and 32 bits.
#ifndef KELVORAN_TESTS_PLATFORM_SUPPORT_H
#define KELVORAN_TESTS_PLATFORM_SUPPORT_H

#include <cstdint>
#include <vector>

#include "tests/support/headless.h"

// A headless run at the depth the test is instantiated with.
class depth_test : public HeadlessTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { headless_start(GetParam()); }
};

// returns a memory bitmap of the current depth filled with (r, g, b)
inline BITMAP* filled_bitmap(int w, int h, int r, int g, int b)
{
    BITMAP* bmp = create_bitmap(w, h);
    clear_to_color(bmp, makecol(r, g, b));
    return bmp;
}

// returns every pixel of bmp, row after row
inline std::vector<int> snapshot(BITMAP* bmp)
{
    std::vector<int> v;
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x) v.push_back(getpixel(bmp, x, y));
    return v;
}

// returns how many pixels differ between two snapshots
inline int differing(const std::vector<int>& a, const std::vector<int>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

// Pixels of every bit pattern the depth's bitmaps hold (the unused top bit
// at 15 bits included), a quarter of them the mask colour.
struct pixel_noise_struct {
    uint32_t state;
    explicit pixel_noise_struct(uint32_t seed) : state(seed) {}
    uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state;
    }
    int pixel(int depth, int mask)
    {
        const uint32_t v = next();
        if ((v >> 8 & 3) == 0) return mask;
        const uint32_t bits = next();
        return int(depth == 32 ? bits : depth == 24 ? bits & 0xFFFFFF : bits & 0xFFFF);
    }
};

// returns a w x h bitmap of noise; without the mask, no pixel is the mask colour
inline BITMAP* noise_bitmap(int w, int h, pixel_noise_struct& noise, bool with_mask)
{
    BITMAP* bmp = create_bitmap(w, h);
    const int depth = bitmap_color_depth(bmp), mask = bitmap_mask_color(bmp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int p = noise.pixel(depth, mask);
            if (!with_mask && p == mask) p ^= 1;
            putpixel(bmp, x, y, p);
        }
    return bmp;
}

// returns a copy of bmp with its clipping rectangle
inline BITMAP* copy_of(BITMAP* bmp)
{
    BITMAP* c = create_bitmap(bmp->w, bmp->h);
    blit(bmp, c, 0, 0, 0, 0, bmp->w, bmp->h);
    set_clip_rect(c, bmp->cl, bmp->ct, bmp->cr - 1, bmp->cb - 1);
    return c;
}

#endif
