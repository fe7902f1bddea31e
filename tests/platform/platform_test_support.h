// Small helpers shared by the platform tests: filled bitmaps, pixel
// snapshots and a fixture that runs a test at 15, 16 and 32 bits.
#ifndef KELVORAN_TESTS_PLATFORM_SUPPORT_H
#define KELVORAN_TESTS_PLATFORM_SUPPORT_H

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

#endif
