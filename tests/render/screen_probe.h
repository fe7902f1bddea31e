// A headless screen for the HUD, award and screen tests: 320x240 at 32 bits
// (so translucent mixes can be checked exactly), the TrueType font the game
// ships as new_font, the library's 8x8 font standing in for the datafile's
// bitmap fonts, and solid pictures made on demand and released afterwards.
#ifndef KELVORAN_TESTS_RENDER_SCREEN_PROBE_H
#define KELVORAN_TESTS_RENDER_SCREEN_PROBE_H

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/i_ttf.h"
#include "shell/assets.h"
#include "shell/datafile.h"
#include "shell/loop.h"
#include "tests/support/headless.h"

// The file the build copies to fonts/arialbd.ttf.
const char* const probe_font_file = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

struct colour_struct {
    int r, g, b;
};

inline bool operator==(const colour_struct& a, const colour_struct& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

inline std::ostream& operator<<(std::ostream& out, const colour_struct& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const colour_struct backdrop_colour = {40, 80, 120};

class ScreenProbeTest : public ::testing::Test {
protected:
    std::vector<BITMAP*> made;

    void SetUp() override
    {
        headless_start(32);
        ASSERT_EQ(alfont_init(), 0);
        alfont_text_mode(-1);
        new_font = alfont_load_font(probe_font_file);
        ASSERT_NE(new_font, nullptr);
        font_med = font_small = font_x_small = font;
        clear_to(buffer, backdrop_colour);
    }
    void TearDown() override
    {
        for (BITMAP* b : made) destroy_bitmap(b);
        made.clear();
        alfont_destroy_font(new_font);
        new_font = nullptr;
        font_med = font_small = font_x_small = nullptr;
        alfont_exit();
        headless_stop();
    }

    // returns a solid w x h picture, released by the fixture
    BITMAP* solid(int w, int h, colour_struct c)
    {
        BITMAP* b = create_bitmap(w, h);
        clear_to(b, c);
        made.push_back(b);
        return b;
    }
    // returns a copy of bmp, released by the fixture
    BITMAP* copy_of(BITMAP* bmp)
    {
        BITMAP* b = create_bitmap(bmp->w, bmp->h);
        blit(bmp, b, 0, 0, 0, 0, bmp->w, bmp->h);
        made.push_back(b);
        return b;
    }
    static void clear_to(BITMAP* b, colour_struct c) { clear_to_color(b, makecol(c.r, c.g, c.b)); }
    static colour_struct at(BITMAP* b, int x, int y)
    {
        rgb_value v = pixel_rgb(b, x, y);
        return colour_struct{v.r, v.g, v.b};
    }
    colour_struct at(int x, int y) const { return at(buffer, x, y); }
    // returns how many pixels of the box x1..x2, y1..y2 (ends included) have colour c
    static int count_in(BITMAP* b, int x1, int y1, int x2, int y2, colour_struct c)
    {
        int n = 0, want = makecol(c.r, c.g, c.b);
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) n += getpixel(b, x, y) == want;
        return n;
    }
    int count_in(int x1, int y1, int x2, int y2, colour_struct c) const { return count_in(buffer, x1, y1, x2, y2, c); }
    // returns how many pixels differ between two bitmaps of one size
    static int differing(BITMAP* a, BITMAP* b)
    {
        int n = 0;
        for (int y = 0; y < a->h; y++)
            for (int x = 0; x < a->w; x++) n += getpixel(a, x, y) != getpixel(b, x, y);
        return n;
    }
    // The colour c mixed over under by alpha of 255, as the translucent blits mix.
    static colour_struct mixed(colour_struct c, colour_struct under, int alpha)
    {
        auto m = [&](int a, int b) { return (a * alpha + b * (255 - alpha)) / 255; };
        return colour_struct{m(c.r, under.r), m(c.g, under.g), m(c.b, under.b)};
    }
    static bool near(colour_struct a, colour_struct b, int tolerance = 2)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
};

#endif
