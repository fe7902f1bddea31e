// The interface pictures come out at the sizes the HUD, banners and screens
// are laid out for, with their transparent parts where the game expects them.
#include <map>
#include <set>
#include <string>

#include "tests/support/headless.h"
#include "tools/art/drawn.h"

namespace {

struct size_case_struct {
    const char* file;
    int w, h;
};

// The layout each size serves is noted beside it.
const size_case_struct sizes[] = {
    {"images/ops/time_bground.bmp", 90, 20},         // under the three time fields
    {"images/ops/life_icon.bmp", 16, 16},            // beside the lives count
    {"images/ops/stat_hearts.bmp", 59, 15},          // six hearts, one per five energy
    {"images/ops/stat_bground.bmp", 50, 15},         // lives plate at x 12, keys plate at x 256
    {"images/ops/stat_bground_hearts.bmp", 65, 15},  // hearts plate at x 70, bar 3 pixels in
    {"images/ops/clock.bmp", 20, 20},
    {"images/ops/dial.bmp", 10, 10},                 // 5 pixels in: turns about the clock's centre
    {"images/ops/clock_face_red.bmp", 20, 20},
    {"images/ops/clock_face_green.bmp", 20, 20},
    {"images/ops/clock_face_yellow.bmp", 20, 20},
    {"images/ops/ready_banner.bmp", 136, 35},
    {"images/ops/go_banner.bmp", 100, 50},
    {"images/ops/paused_banner.bmp", 124, 28},       // y 75, clear of the menu lines at 110
    {"images/ops/congradulations.bmp", 307, 27},     // bottom edge a third down
    {"images/ops/time_up.bmp", 188, 35},
    {"images/ops/choose_a_level.bmp", 262, 27},      // y 20, above the level name at 61
    {"images/ops/no_bears3.bmp", 32, 32},
    {"images/ops/medal_gold.bmp", 32, 40},           // at (260, 0)
    {"images/ops/medal_silver.bmp", 32, 40},
    {"images/ops/medal_bronze.bmp", 32, 40},
    {"images/ops/title.bmp", 308, 48},               // y 2, above the menu at 110
    {"images/ops/new_game.bmp", 130, 20},            // menu column centred on x 220
    {"images/ops/load_a_saved_game.bmp", 130, 20},
    {"images/ops/options.bmp", 130, 20},
    {"images/ops/exit.bmp", 130, 20},
    {"images/levels/image_not_available.bmp", 128, 96},  // snapshot at y 80 in the 160x160 box
    {"images/backgrounds/hill_3.bmp", 320, 160},
    {"images/backgrounds/mountains_far.bmp", 320, 180},  // peaks above the hills' crests
    {"images/backgrounds/clouds.bmp", 320, 90},
    {"images/tiles/door.bmp", 16, 32},
    {"images/tiles/door_locked.bmp", 16, 32},
    {"images/tiles/exit_flag.bmp", 16, 32},
    {"images/tiles/bush.bmp", 32, 16},
    {"images/tiles/cloud.bmp", 48, 24},
};

const char* const one_cell_tiles[] = {
    "grass_top", "grass_top_left", "grass_top_right", "dirt", "dirt_left", "dirt_right", "dirt_bottom",
    "stone", "brick", "plank", "plank_left", "plank_right", "ladder", "ramp_up_right", "ramp_up_left",
    "ramp_half_up_right_low", "ramp_half_up_right_high", "ramp_half_up_left_low", "ramp_half_up_left_high",
    "exit_sign", "flower_red", "flower_yellow", "grass_tuft", "rock", "fence",
};

class UiArtTest : public HeadlessTest {
protected:
    std::map<std::string, drawn_picture_struct> table;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        for (const auto& p : drawn_ui_pictures()) table[p.file] = p;
    }
    // Draws one picture by file name; fails the test when it is missing.
    BITMAP* draw(const std::string& file)
    {
        auto it = table.find(file);
        if (it == table.end()) {
            ADD_FAILURE() << file << " is not drawn";
            return nullptr;
        }
        return it->second.draw();
    }
};

bool is_mask(BITMAP* b, int x, int y)
{
    rgb_value c = pixel_rgb(b, x, y);
    return c.r == 255 && c.g == 0 && c.b == 255;
}

}  // namespace

TEST_F(UiArtTest, EveryEntryDrawsA24BitPictureUnderAUniqueName)
{
    std::set<std::string> names;
    for (const auto& p : drawn_ui_pictures()) {
        EXPECT_TRUE(names.insert(p.file).second) << p.file << " listed twice";
        BITMAP* b = p.draw();
        ASSERT_NE(b, nullptr) << p.file;
        EXPECT_EQ(bitmap_color_depth(b), 24) << p.file;
        destroy_bitmap(b);
    }
}

TEST_F(UiArtTest, PicturesHaveTheSizesTheLayoutNeeds)
{
    for (const auto& s : sizes) {
        BITMAP* b = draw(s.file);
        if (!b) continue;
        EXPECT_EQ(b->w, s.w) << s.file;
        EXPECT_EQ(b->h, s.h) << s.file;
        destroy_bitmap(b);
    }
    for (const char* t : one_cell_tiles) {
        BITMAP* b = draw(std::string("images/tiles/") + t + ".bmp");
        if (!b) continue;
        EXPECT_EQ(b->w, 16) << t;
        EXPECT_EQ(b->h, 16) << t;
        destroy_bitmap(b);
    }
}

// The bar is cut at width 59 * energy / 30: every five points of energy must
// show whole hearts, with a see-through gap after each.
TEST_F(UiArtTest, HeartsBarCutsBetweenHearts)
{
    BITMAP* b = draw("images/ops/stat_hearts.bmp");
    ASSERT_NE(b, nullptr);
    for (int energy = 5; energy <= 30; energy += 5) {
        int width = (int)(b->w * (float)energy / 30.0f);
        int last = width - 1;
        bool heart_edge = false;
        for (int y = 0; y < b->h; y++) heart_edge = heart_edge || !is_mask(b, last, y);
        EXPECT_TRUE(heart_edge) << "energy " << energy << ": the cut loses a heart's last column";
        if (width < b->w)
            for (int y = 0; y < b->h; y++)
                EXPECT_TRUE(is_mask(b, width, y)) << "energy " << energy << ": the cut splits a heart";
    }
    destroy_bitmap(b);
}

// The hand turns about its centre, so it must be symmetric about the middle
// column and have its hub on the turning point.
TEST_F(UiArtTest, DialIsCentredOnItsTurningPoint)
{
    BITMAP* b = draw("images/ops/dial.bmp");
    ASSERT_NE(b, nullptr);
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w / 2; x++)
            EXPECT_EQ(is_mask(b, x, y), is_mask(b, b->w - 1 - x, y)) << x << "," << y;
    EXPECT_FALSE(is_mask(b, b->w / 2, b->h / 2 - 1));
    EXPECT_FALSE(is_mask(b, b->w / 2 - 1, 1));
    EXPECT_TRUE(is_mask(b, b->w / 2, b->h - 1));
    destroy_bitmap(b);
}

// Faces are drawn over the body at the same corner: they must leave the
// body's rim and bells showing.
TEST_F(UiArtTest, ClockFacesCoverOnlyTheFace)
{
    for (const char* face : {"images/ops/clock_face_red.bmp", "images/ops/clock_face_green.bmp",
                             "images/ops/clock_face_yellow.bmp"}) {
        BITMAP* b = draw(face);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(is_mask(b, 10, 10)) << face;
        for (int p : {0, 2, 17, 19}) {
            EXPECT_TRUE(is_mask(b, p, 10)) << face;
            EXPECT_TRUE(is_mask(b, 10, p)) << face;
        }
        destroy_bitmap(b);
    }
}

// Ramp pictures follow the ramp line corner to corner: clear above it,
// solid at the bottom row, and the halves meet at mid-height.
TEST_F(UiArtTest, RampSurfacesRunCornerToCorner)
{
    struct ramp_case_struct { const char* name; int left_top, right_top; };
    const ramp_case_struct cases[] = {
        {"ramp_up_right", 15, 0}, {"ramp_up_left", 0, 15},
        {"ramp_half_up_right_low", 15, 8}, {"ramp_half_up_right_high", 7, 0},
        {"ramp_half_up_left_low", 8, 15}, {"ramp_half_up_left_high", 0, 7},
    };
    for (const auto& r : cases) {
        BITMAP* b = draw(std::string("images/tiles/") + r.name + ".bmp");
        ASSERT_NE(b, nullptr);
        for (int x : {0, 15}) {
            int top = x == 0 ? r.left_top : r.right_top;
            if (top > 0) EXPECT_TRUE(is_mask(b, x, top - 1)) << r.name << " column " << x;
            EXPECT_FALSE(is_mask(b, x, top)) << r.name << " column " << x;
        }
        for (int x = 0; x < 16; x++) EXPECT_FALSE(is_mask(b, x, 15)) << r.name;
        destroy_bitmap(b);
    }
}

// The repeating backgrounds: what is painted in the last column carries on
// in the first column of the next copy, and the sky above them stays clear.
TEST_F(UiArtTest, BackgroundsRepeatWithoutASeam)
{
    for (const char* file : {"images/backgrounds/hill_3.bmp", "images/backgrounds/mountains_far.bmp"}) {
        BITMAP* b = draw(file);
        ASSERT_NE(b, nullptr);
        auto crest = [&](int x) {
            int y = 0;
            while (y < b->h && is_mask(b, x, y)) y++;
            return y;
        };
        EXPECT_LE(std::abs(crest(0) - crest(b->w - 1)), 2) << file;
        EXPECT_LT(crest(0), b->h) << file;
        EXPECT_TRUE(is_mask(b, 0, 0)) << file;
        for (int x = 0; x < b->w; x++) EXPECT_FALSE(is_mask(b, x, b->h - 1)) << file << " column " << x;
        destroy_bitmap(b);
    }
}

// The mountains rise above the hills' crests, so the two layers both show.
TEST_F(UiArtTest, MountainsPeakAboveTheHills)
{
    BITMAP* m = draw("images/backgrounds/mountains_far.bmp");
    BITMAP* h = draw("images/backgrounds/hill_3.bmp");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(h, nullptr);
    // Both stand on the same ground line, the mountains' foot hidden behind the hills.
    auto highest = [&](BITMAP* b) {
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++)
                if (!is_mask(b, x, y)) return b->h - y;  // height above the bottom edge
        return 0;
    };
    EXPECT_GT(highest(m), highest(h) + 20);
    destroy_bitmap(m);
    destroy_bitmap(h);
}

// Clouds: separate puffs with sky between them, none cut at the edges (a
// puff crossing the right edge goes on at the left).
TEST_F(UiArtTest, CloudsWrapAndLeaveSky)
{
    BITMAP* b = draw("images/backgrounds/clouds.bmp");
    ASSERT_NE(b, nullptr);
    int clear_columns = 0;
    for (int x = 0; x < b->w; x++) {
        bool any = false;
        for (int y = 0; y < b->h; y++) any = any || !is_mask(b, x, y);
        clear_columns += !any;
    }
    EXPECT_GT(clear_columns, 20);
    int edge_rows = 0;
    for (int y = 0; y < b->h; y++) edge_rows += !is_mask(b, 0, y) && !is_mask(b, b->w - 1, y);
    EXPECT_GT(edge_rows, 5);  // the wrapping puff covers both edge columns
    for (int x = 0; x < b->w; x++) EXPECT_TRUE(is_mask(b, x, 0) && is_mask(b, x, b->h - 1));
    destroy_bitmap(b);
}
