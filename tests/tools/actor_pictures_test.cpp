// The built pictures of the bears, pickups and puffs fit the boxes the game
// gives them: sizes, a mask-coloured background and feet on the bottom row.
#include <string>

#include "tests/support/headless.h"

namespace {

struct actor_picture_struct {
    const char* file;
    int w, h;             // exact size; 0: only a range is checked
    bool feet_on_bottom;  // some opaque pixel on the bottom row
};

// Bears: a box of height H spans H + 1 rows (the first row under it is the
// floor's top), so each bear picture is one row taller than its box.
const actor_picture_struct pictures[] = {
    {"images/bears/bear6-2.bmp", 22, 38, true},
    {"images/bears/bear6.bmp", 22, 38, true},
    {"images/bears/bear6-3.bmp", 22, 38, true},
    {"images/bears/bear6-in_air.bmp", 22, 38, true},
    {"images/bears/bear_climb1.bmp", 22, 38, true},
    {"images/bears/bear_climb2.bmp", 22, 38, true},
    {"images/bears/bear6-duck.bmp", 22, 26, true},
    {"images/bears/bad_bear2-1.bmp", 13, 25, true},
    {"images/bears/bad_bear2-2.bmp", 13, 25, true},
    {"images/bears/bad_bear1-1.bmp", 15, 29, true},
    {"images/bears/bad_bear1-2.bmp", 15, 29, true},
    {"images/icon_heart.bmp", 0, 0, false},
    {"images/key2.bmp", 0, 0, false},
    {"images/one_up.bmp", 0, 0, false},
    {"images/bloody_bear.bmp", 0, 0, false},
    {"images/censored_poof.bmp", 0, 0, false},
    {"images/ops/loading.bmp", 0, 0, false},
};

bool is_mask(BITMAP* b, int x, int y)
{
    rgb_value c = pixel_rgb(b, x, y);
    return c.r == 255 && c.g == 0 && c.b == 255;
}

class ActorPicturesTest : public HeadlessTest {};

TEST_F(ActorPicturesTest, EveryPictureFitsItsBox)
{
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.file);
        std::string path = build_dir() + "/" + p.file;
        BITMAP* b = load_bitmap(path.c_str(), nullptr);
        ASSERT_NE(b, nullptr);
        if (p.w) {
            EXPECT_EQ(b->w, p.w);
            EXPECT_EQ(b->h, p.h);
        } else {
            EXPECT_GE(b->w, 10);
            EXPECT_LE(b->w, 100);
            EXPECT_GE(b->h, 8);
            EXPECT_LE(b->h, 40);
        }
        EXPECT_TRUE(is_mask(b, 0, 0));
        bool opaque_bottom = false, opaque_top = false;
        for (int x = 0; x < b->w; x++) {
            opaque_bottom = opaque_bottom || !is_mask(b, x, b->h - 1);
            opaque_top = opaque_top || !is_mask(b, x, 0);
        }
        if (p.feet_on_bottom) {
            EXPECT_TRUE(opaque_bottom);
            EXPECT_TRUE(opaque_top);  // the ears reach the top row: no wasted rows
        }
        destroy_bitmap(b);
    }
}

}  // namespace
