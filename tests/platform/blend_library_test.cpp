// The library's translucent sprites made fast: against the library's own
// draw_trans_sprite under its trans and multiply blenders, pixel for pixel,
// over noise with mask pixels, every alpha, odd widths, clipping at each
// edge and sub-bitmaps, on the SSE2 rows (where built) and the portable ones.
#include <cstdint>
#include <tuple>

#include "platform/i_blend.h"
#include "tests/platform/platform_test_support.h"

namespace {

// Picks which pair is compared: the library's trans blender against fblend_library_trans_sprite,
// or its multiply blender against fblend_library_multiply_sprite.
enum blender_choice { trans_choice, multiply_choice };

void library_draw(blender_choice b, BITMAP* src, BITMAP* dst, int x, int y, int alpha)
{
    // draw_trans_sprite reads the blender as global library state, so the blender is set again
    // right before every draw. The alpha goes in the blender's last argument.
    if (b == multiply_choice)
        set_multiply_blender(255, 255, 255, alpha);
    else
        set_trans_blender(0, 0, 0, alpha);
    draw_trans_sprite(dst, src, x, y);
}

void fast_draw(blender_choice b, BITMAP* src, BITMAP* dst, int x, int y, int alpha)
{
    if (b == multiply_choice)
        fblend_library_multiply_sprite(src, dst, x, y, alpha);
    else
        fblend_library_trans_sprite(src, dst, x, y, alpha);
}

// Draws src both ways onto copies of dst and returns how many pixels differ.
int differences(blender_choice b, BITMAP* src, BITMAP* dst, int x, int y, int alpha)
{
    // Both draws start from identical copies and dst itself is never drawn on. One destination can
    // therefore serve many calls, and a result of 0 means every pixel agrees.
    BITMAP* ours = copy_of(dst);
    BITMAP* theirs = copy_of(dst);
    fast_draw(b, src, ours, x, y, alpha);
    library_draw(b, src, theirs, x, y, alpha);
    int n = differing(snapshot(ours), snapshot(theirs));
    destroy_bitmap(ours);
    destroy_bitmap(theirs);
    return n;
}

// Run at 15, 16 and 32 bits (32: the library's own call), SSE2 and portable rows.
class blend_library_test : public HeadlessTest,
                           public ::testing::WithParamInterface<std::tuple<int, bool, blender_choice>> {
protected:
    int depth() const { return std::get<0>(GetParam()); }
    blender_choice blender() const { return std::get<2>(GetParam()); }
    // The parameter tuple is (depth, portable rows, blender). The depth goes to headless_start
    // before the row choice is made.
    void SetUp() override
    {
        headless_start(depth());
        fblend_use_portable_rows(std::get<1>(GetParam()));
    }
    void TearDown() override
    {
        // The row choice goes back to false before the base teardown, so the choice made for this
        // run does not carry into later tests.
        fblend_use_portable_rows(false);
        HeadlessTest::TearDown();
    }
};
// 3 depths × 2 row choices × 2 blenders gives 12 runs of each test.
INSTANTIATE_TEST_SUITE_P(depths_rows_and_blenders, blend_library_test,
                         ::testing::Combine(::testing::Values(15, 16, 32), ::testing::Bool(),
                                            ::testing::Values(trans_choice, multiply_choice)));

}  // namespace

TEST_P(blend_library_test, EveryAlphaMatchesTheLibrary)
{
    // Each depth seeds its own noise. A fresh sprite for each alpha means the 256 alphas, 0 to
    // 255, also see different sprite pixels over the same destination.
    pixel_noise_struct noise(3u + unsigned(depth()));
    BITMAP* dst = noise_bitmap(40, 9, noise, false);
    for (int alpha = 0; alpha <= 255; ++alpha) {
        BITMAP* sprite = noise_bitmap(37, 7, noise, true);
        EXPECT_EQ(differences(blender(), sprite, dst, 1, 1, alpha), 0) << "alpha " << alpha;
        destroy_bitmap(sprite);
    }
    destroy_bitmap(dst);
}

TEST_P(blend_library_test, OddWidthsAndClippingAtEachEdgeMatchTheLibrary)
{
    struct case_struct {
        int w, h, x, y;
    };
    // the destination clips to (2, 1)-(35, 10) inclusive
    const case_struct cases[] = {{1, 1, 3, 3},   {3, 2, 4, 2},   {7, 3, 5, 1},   {8, 2, 6, 3},  {9, 3, 7, 2},
                                 {15, 2, 2, 1},  {17, 4, 3, 4},  {33, 5, 2, 2},  {23, 4, -9, 3}, {23, 4, 20, 3},
                                 {19, 6, 6, -3}, {19, 6, 6, 8},  {45, 15, -4, -2}, {11, 3, -20, 2}, {11, 3, 40, 2}};
    // Alphas near 0, near 8, either side of half, and full, with 0 last.
    const int alphas[] = {1, 7, 8, 64, 127, 128, 200, 255, 0};
    pixel_noise_struct noise(17u + unsigned(depth()));
    // For example, {23, 4, -9, 3} covers columns -9 to 13, so the clip at column 2 cuts its first
    // 11. {19, 6, 6, -3} covers rows -3 to 2 and loses 4 to the top clip at row 1. {45, 15, -4,
    // -2} overhangs all four edges. {11, 3, -20, 2} and {11, 3, 40, 2} lie wholly outside.
    for (const case_struct& c : cases)
        for (int alpha : alphas) {
            BITMAP* sprite = noise_bitmap(c.w, c.h, noise, true);
            BITMAP* dst = noise_bitmap(41, 12, noise, false);
            // The clip leaves a border on every side of the 41 by 12 bitmap, so a draw that
            // ignores it shows up as differing pixels there.
            set_clip_rect(dst, 2, 1, 35, 10);
            EXPECT_EQ(differences(blender(), sprite, dst, c.x, c.y, alpha), 0)
                << c.w << "x" << c.h << " at " << c.x << "," << c.y << " alpha " << alpha;
            destroy_bitmap(sprite);
            destroy_bitmap(dst);
        }
}

// A HUD plate slid wholly off one side of the frame, however far, draws
// nothing and reaches no pixel address outside its rows.
TEST_P(blend_library_test, ASpriteWhollyOffTheFrameLeavesItAsItIs)
{
    struct case_struct {
        int x, y;
    };
    // The sprite is 11 by 3 on a 41 by 12 bitmap with no clip set. At x -12 its last column is -2,
    // x 41 starts at the width, at y -4 its last row is -2, and y 12 starts at the height. The
    // ±2000000000 cases put it far from the frame.
    const case_struct cases[] = {{-12, 2}, {41, 2}, {5, -4}, {5, 12}, {-2000000000, 2}, {2000000000, 2},
                                 {5, -2000000000}, {5, 2000000000}};
    pixel_noise_struct noise(29u + unsigned(depth()));
    for (const case_struct& c : cases) {
        BITMAP* sprite = noise_bitmap(11, 3, noise, true);
        BITMAP* dst = noise_bitmap(41, 12, noise, false);
        // The copy is taken before the draw, so any pixel the draw changes counts as a difference.
        BITMAP* before = copy_of(dst);
        fast_draw(blender(), sprite, dst, c.x, c.y, 128);
        EXPECT_EQ(differing(snapshot(dst), snapshot(before)), 0) << c.x << "," << c.y;
        destroy_bitmap(sprite);
        destroy_bitmap(dst);
        destroy_bitmap(before);
    }
}

TEST_P(blend_library_test, SubBitmapsAndAlphasOutOfRangeMatchTheLibrary)
{
    pixel_noise_struct noise(29u + unsigned(depth()));
    BITMAP* sheet = noise_bitmap(60, 12, noise, true);
    BITMAP* ground = noise_bitmap(50, 14, noise, false);
    for (int left : {1, 2, 3, 5}) {
        // The sprite starts left pixels into its sheet, so its rows begin at a different offset
        // within the parent's rows for each left.
        BITMAP* sprite = create_sub_bitmap(sheet, left, 1, 27, 9);
        BITMAP* area = create_sub_bitmap(ground, left + 2, 2, 30, 10);
        // The out-of-range alphas -3 and 300 are passed unchanged to both calls, so the fast call
        // must treat them as the library does.
        for (int alpha : {127, 31, -3, 300}) {
            BITMAP* ours = copy_of(ground);
            BITMAP* theirs = copy_of(ground);
            // Both destinations are windows at (left + 2, 2) into full copies of ground. The whole
            // copies are compared, so a write outside the window also counts.
            BITMAP* our_area = create_sub_bitmap(ours, left + 2, 2, 30, 10);
            BITMAP* their_area = create_sub_bitmap(theirs, left + 2, 2, 30, 10);
            // x is 6 - left inside a window that starts at left + 2, so the sprite lands at parent
            // column 8 for every left. y -1 clips the sprite's top row at the window's top.
            fast_draw(blender(), sprite, our_area, 6 - left, -1, alpha);
            library_draw(blender(), sprite, their_area, 6 - left, -1, alpha);
            EXPECT_EQ(differing(snapshot(ours), snapshot(theirs)), 0) << left << " alpha " << alpha;
            // The windows share the copies' memory, so they are destroyed before the copies.
            destroy_bitmap(our_area);
            destroy_bitmap(their_area);
            destroy_bitmap(ours);
            destroy_bitmap(theirs);
        }
        destroy_bitmap(sprite);
        destroy_bitmap(area);
    }
    destroy_bitmap(sheet);
    destroy_bitmap(ground);
}

TEST_F(HeadlessTest, TheLibraryCallIsNotTheSameAsTheExactMix)
{
    // the two kinds of translucency differ, so the tests above could tell them apart
    BITMAP* sprite = filled_bitmap(4, 1, 200, 40, 120);
    BITMAP* a = filled_bitmap(4, 1, 20, 220, 60);
    BITMAP* b = copy_of(a);
    // The same sprite, the same ground and alpha 100 go through each call. Only the call differs,
    // so a difference at pixel (0, 0) comes from the mix itself.
    fblend_library_trans_sprite(sprite, a, 0, 0, 100);
    fblend_trans(sprite, b, 0, 0, 100);
    EXPECT_NE(getpixel(a, 0, 0), getpixel(b, 0, 0));
    destroy_bitmap(sprite);
    destroy_bitmap(a);
    destroy_bitmap(b);
}
