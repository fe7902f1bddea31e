// Translucent sprites and rectangles: mixed values, the mask colour and clipping.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "platform/i_blend.h"
#include "tests/platform/platform_test_support.h"

namespace {

// The 15, 16 and 32 bit runs. 24 bits is covered by the pixel-by-pixel tests further down.
class blend_test : public depth_test {};
INSTANTIATE_TEST_SUITE_P(depths, blend_test, ::testing::Values(15, 16, 32));

// Every channel differs widely between the two colours: r and b are higher in the sprite, g in the
// ground. A mix therefore moves each channel, and a wrong alpha shows in all three.
const rgb_value sprite_colour{200, 40, 120};
const rgb_value ground_colour{20, 220, 60};

// The 8-bit value a mix of a over b by alpha should show, within what the
// depth's channels can hold (5 or 6 bits at 15 and 16, 8 bits at 32).
void expect_mix(const rgb_value& got, const rgb_value& a, const rgb_value& b, int alpha, int depth)
{
    // A 5-bit channel step is 255 / 31, about 8.2, in 8-bit terms, so at 15 and 16 bits a result
    // may sit a step away plus rounding. At 32 bits only the rounding of the integer division is
    // allowed.
    const int slack = depth == 32 ? 1 : 9;
    // A truncating mix. At alpha 128, red is (200 * 128 + 20 * 127) / 255 = 28140 / 255 = 110, and
    // green is (40 * 128 + 220 * 127) / 255 = 33060 / 255 = 129.
    auto ideal = [alpha](int x, int y) { return (x * alpha + y * (255 - alpha)) / 255; };
    EXPECT_LE(std::abs(got.r - ideal(a.r, b.r)), slack) << "alpha " << alpha;
    EXPECT_LE(std::abs(got.g - ideal(a.g, b.g)), slack) << "alpha " << alpha;
    EXPECT_LE(std::abs(got.b - ideal(a.b, b.b)), slack) << "alpha " << alpha;
}

// A 16x16 sprite of stripes in three colours with a masked diagonal.
BITMAP* striped_sprite()
{
    BITMAP* s = create_bitmap(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Only the diagonal gets the mask colour. Green runs from 250 down to 70 and never
            // reaches 0, so no stripe pixel equals the library's magenta truecolour mask.
            int c = x == y ? bitmap_mask_color(s) : makecol(60 * (x % 3), 250 - 12 * y, 17 * x);
            putpixel(s, x, y, c);
        }
    return s;
}

}  // namespace

TEST_P(blend_test, SpriteMixesByAlpha)
{
    struct case_struct {
        int fact, alpha;  // what is passed, what it acts as
    };
    // -5 and 300 are outside 0 to 255 and must act as 0 and 255.
    for (case_struct c : {case_struct{0, 0}, {128, 128}, {255, 255}, {64, 64}, {-5, 0}, {300, 255}}) {
        BITMAP* sprite = filled_bitmap(8, 8, sprite_colour.r, sprite_colour.g, sprite_colour.b);
        BITMAP* dst = filled_bitmap(20, 20, ground_colour.r, ground_colour.g, ground_colour.b);
        // The ground is read back after filling, so comparisons use the colour as the depth stores
        // it.
        const int ground = getpixel(dst, 0, 0);
        fblend_trans(sprite, dst, 6, 6, c.fact);
        if (c.alpha == 0) EXPECT_EQ(getpixel(dst, 8, 8), ground);
        if (c.alpha == 255) EXPECT_EQ(getpixel(dst, 8, 8), getpixel(sprite, 0, 0));
        // Both inputs are read back from the bitmaps, so the 15 and 16 bit rounding of the two
        // colours is already in them.
        expect_mix(pixel_rgb(dst, 8, 8), pixel_rgb(sprite, 0, 0), pixel_rgb(dst, 0, 0), c.alpha, GetParam());
        // The sprite covers columns 6 to 13. Columns 5 and 14 lie just outside on either side and
        // must keep the ground.
        EXPECT_EQ(getpixel(dst, 5, 8), ground);
        EXPECT_EQ(getpixel(dst, 14, 8), ground);
        destroy_bitmap(sprite);
        destroy_bitmap(dst);
    }
}

TEST_P(blend_test, HalfAlphaLandsBetweenTheTwoColours)
{
    BITMAP* sprite = filled_bitmap(4, 4, 255, 255, 255);
    BITMAP* dst = filled_bitmap(4, 4, 0, 0, 0);
    // The ideal is 255 * 128 / 255 = 128, and the checks below allow 8 either way.
    fblend_trans(sprite, dst, 0, 0, 128);
    rgb_value p = pixel_rgb(dst, 1, 1);
    for (int v : {p.r, p.g, p.b}) {
        EXPECT_GE(v, 120);
        EXPECT_LE(v, 136);
    }
    destroy_bitmap(sprite);
    destroy_bitmap(dst);
}

TEST_P(blend_test, MaskColourPixelsAreSkipped)
{
    BITMAP* sprite = striped_sprite();
    // At 255 the diagonal must still stay ground, so full alpha skips the mask too.
    for (int fact : {128, 255}) {
        BITMAP* dst = filled_bitmap(16, 16, ground_colour.r, ground_colour.g, ground_colour.b);
        const int ground = getpixel(dst, 0, 0);
        fblend_trans(sprite, dst, 0, 0, fact);
        // (i, i) is the masked diagonal. (1, 0) is a stripe pixel, so its change shows that
        // something was drawn.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(getpixel(dst, i, i), ground) << i;
        EXPECT_NE(getpixel(dst, 1, 0), ground);
        destroy_bitmap(dst);
    }
    destroy_bitmap(sprite);
}

TEST_P(blend_test, FullAlphaSpriteMatchesTheMaskedBlitEverywhere)
{
    // Alpha 255 is the masked blit; this checks placement and clipping.
    BITMAP* sprite = striped_sprite();
    // The places cover clipping at each corner and side, and ones wholly outside the clip ({-15,
    // 10} ends at column 0, {12, -15} at row 0, both before the clip's 2 and 3). {35, 3} leaves
    // only column 35, and {10, 10} lies wholly inside.
    const int places[][2] = {{-5, -7}, {30, 25}, {-15, 10}, {12, -15}, {35, 3}, {10, 10}, {-16, 0}, {40, 30}};
    for (const auto& p : places) {
        BITMAP* dst = filled_bitmap(40, 30, 0, 0, 90);
        BITMAP* ref = filled_bitmap(40, 30, 0, 0, 90);
        // Both bitmaps get the same clip, so draw_sprite's clipping serves as the reference too.
        set_clip_rect(dst, 2, 3, 35, 26);
        set_clip_rect(ref, 2, 3, 35, 26);
        fblend_trans(sprite, dst, p[0], p[1], 255);
        draw_sprite(ref, sprite, p[0], p[1]);
        EXPECT_EQ(differing(snapshot(dst), snapshot(ref)), 0) << p[0] << "," << p[1];
        destroy_bitmap(dst);
        destroy_bitmap(ref);
    }
    destroy_bitmap(sprite);
}

TEST_P(blend_test, HalfAlphaSpriteKeepsOutsideTheClipRectangle)
{
    BITMAP* sprite = striped_sprite();
    BITMAP* dst = filled_bitmap(40, 30, 0, 0, 90);
    const int ground = getpixel(dst, 0, 0);
    set_clip_rect(dst, 2, 3, 35, 26);
    const int places[][2] = {{-5, -7}, {30, 25}, {-15, 10}, {12, -15}, {35, 3}, {INT_MIN, 0}, {INT_MAX, INT_MAX}};
    // Every place draws onto the same bitmap, so the scan below checks them all at once, INT_MIN
    // and INT_MAX included.
    for (const auto& p : places) fblend_trans(sprite, dst, p[0], p[1], 128);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 2 && x <= 35 && y >= 3 && y <= 26;
            // ASSERT stops at the first stray pixel instead of reporting hundreds.
            if (!inside) ASSERT_EQ(getpixel(dst, x, y), ground) << x << "," << y;
        }
    // (2, 3) is covered by the {-5, -7} draw at sprite pixel (7, 10), and (35, 26) by the {30, 25}
    // draw at sprite pixel (5, 1). Both are off the masked diagonal, so the clip's own corners
    // must be drawn.
    EXPECT_NE(getpixel(dst, 2, 3), ground);
    EXPECT_NE(getpixel(dst, 35, 26), ground);
    destroy_bitmap(sprite);
    destroy_bitmap(dst);
}

TEST_P(blend_test, RectangleMixesByAlpha)
{
    // The colour is made at the test's depth, so the fact 255 case can compare raw pixel values.
    const int colour = makecol(sprite_colour.r, sprite_colour.g, sprite_colour.b);
    // 127 and 128 sit on either side of half.
    for (int fact : {0, 127, 128, 255}) {
        BITMAP* dst = filled_bitmap(20, 20, ground_colour.r, ground_colour.g, ground_colour.b);
        const int ground = getpixel(dst, 0, 0);
        // x 5, y 6, 4 wide and 3 high covers columns 5 to 8 and rows 6 to 8. (8, 8) is its far
        // corner, and the four checks below sit one pixel past each side.
        fblend_rect_trans(dst, 5, 6, 4, 3, colour, fact);
        if (fact == 0) EXPECT_EQ(getpixel(dst, 5, 6), ground);
        if (fact == 255) EXPECT_EQ(getpixel(dst, 5, 6), colour);
        expect_mix(pixel_rgb(dst, 8, 8), sprite_colour, ground_colour, fact, GetParam());
        EXPECT_EQ(getpixel(dst, 4, 6), ground);
        EXPECT_EQ(getpixel(dst, 9, 6), ground);
        EXPECT_EQ(getpixel(dst, 5, 5), ground);
        EXPECT_EQ(getpixel(dst, 5, 9), ground);
        destroy_bitmap(dst);
    }
}

TEST_P(blend_test, FullAlphaRectangleMatchesRectfillWithClipping)
{
    const int colour = makecol(250, 200, 10);
    // {-100, 4, 400, 2} is a thin strip past both sides, {0, 0, 40, 30} is the whole bitmap and
    // {7, 7, 1, 1} is a single pixel.
    const int rects[][4] = {{-5, -5, 10, 10}, {30, 20, 50, 50}, {-100, 4, 400, 2}, {0, 0, 40, 30}, {7, 7, 1, 1}};
    for (const auto& r : rects) {
        BITMAP* dst = filled_bitmap(40, 30, 0, 0, 90);
        BITMAP* ref = filled_bitmap(40, 30, 0, 0, 90);
        set_clip_rect(dst, 1, 2, 37, 27);
        set_clip_rect(ref, 1, 2, 37, 27);
        fblend_rect_trans(dst, r[0], r[1], r[2], r[3], colour, 255);
        // rectfill takes inclusive corners where fblend_rect_trans takes a width and height, hence
        // the - 1.
        rectfill(ref, r[0], r[1], r[0] + r[2] - 1, r[1] + r[3] - 1, colour);
        EXPECT_EQ(differing(snapshot(dst), snapshot(ref)), 0) << r[0] << "," << r[1];
        destroy_bitmap(dst);
        destroy_bitmap(ref);
    }
}

TEST_P(blend_test, EmptyOrFarRectanglesAndNullBitmapsChangeNothing)
{
    BITMAP* dst = filled_bitmap(20, 20, 0, 0, 90);
    std::vector<int> before = snapshot(dst);
    // The cases are zero and negative sizes, one where x + w does not fit in an int, one far off
    // at INT_MIN, and two that just miss: one starting at column 20 of the 20-wide bitmap, one
    // covering rows -5 to -1.
    const int rects[][4] = {{5, 5, 0, 4}, {5, 5, 4, 0}, {5, 5, -3, -3}, {INT_MAX, 0, INT_MAX, 5},
                            {INT_MIN, INT_MIN, 10, 10}, {20, 0, 5, 5}, {0, -5, 5, 5}};
    for (const auto& r : rects) fblend_rect_trans(dst, r[0], r[1], r[2], r[3], 0xFFFF, 200);
    // Each of these calls gets a null in one bitmap position. The snapshot below shows that none
    // of them touched dst.
    fblend_rect_trans(nullptr, 0, 0, 5, 5, 0, 128);
    fblend_trans(nullptr, dst, 0, 0, 128);
    fblend_trans(dst, nullptr, 0, 0, 128);
    EXPECT_EQ(differing(before, snapshot(dst)), 0);
    destroy_bitmap(dst);
}

TEST_P(blend_test, SubBitmapDestinationsStayInsideTheirArea)
{
    BITMAP* parent = filled_bitmap(40, 30, 0, 0, 0);
    const int ground = getpixel(parent, 0, 0);
    // part covers parent columns 10 to 21 and rows 8 to 17. The sprite at (-4, -4) and the
    // rectangle at (-10, -10) both overhang it on every side, so only the sub-bitmap's bounds keep
    // them inside.
    BITMAP* part = create_sub_bitmap(parent, 10, 8, 12, 10);
    BITMAP* sprite = filled_bitmap(30, 30, 255, 255, 255);
    fblend_trans(sprite, part, -4, -4, 200);
    fblend_rect_trans(part, -10, -10, 100, 100, makecol(255, 0, 0), 100);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 10 && x < 22 && y >= 8 && y < 18;
            // White at 200 over black leaves every covered pixel non-black, so "changed" must
            // equal "inside" exactly.
            ASSERT_EQ(getpixel(parent, x, y) != ground, inside) << x << "," << y;
        }
    destroy_bitmap(part);
    destroy_bitmap(sprite);
    destroy_bitmap(parent);
}

TEST_F(HeadlessTest, SpritesOfAnotherDepthAreConverted)
{
    // The sprite is 32-bit whatever depth HeadlessTest set up, and its mask pixel uses the 32-bit
    // mask colour.
    BITMAP* sprite = create_bitmap_ex(32, 6, 6);
    clear_to_color(sprite, makecol_depth(32, sprite_colour.r, sprite_colour.g, sprite_colour.b));
    putpixel(sprite, 2, 2, bitmap_mask_color(sprite));
    BITMAP* dst = filled_bitmap(6, 6, ground_colour.r, ground_colour.g, ground_colour.b);
    const int ground = getpixel(dst, 0, 0);
    fblend_trans(sprite, dst, 0, 0, 128);
    EXPECT_EQ(getpixel(dst, 2, 2), ground);
    // 16 is passed to get the wider slack of 9.
    expect_mix(pixel_rgb(dst, 3, 3), sprite_colour, ground_colour, 128, 16);
    destroy_bitmap(sprite);
    destroy_bitmap(dst);
}

TEST_F(HeadlessTest, OtherDepthsMixLikeThirtyTwoBits)
{
    // 24-bit bitmaps go pixel by pixel; they must agree with the row road
    for (int depth : {24, 32}) {
        BITMAP* sprite = create_bitmap_ex(depth, 5, 5);
        BITMAP* dst = create_bitmap_ex(depth, 8, 8);
        clear_to_color(sprite, makecol_depth(depth, sprite_colour.r, sprite_colour.g, sprite_colour.b));
        clear_to_color(dst, makecol_depth(depth, ground_colour.r, ground_colour.g, ground_colour.b));
        // The sprite covers 1 to 5 and the rectangle 3 to 7, so pixels with one blend, both blends
        // or neither are all compared.
        fblend_trans(sprite, dst, 1, 1, 77);
        fblend_rect_trans(dst, 3, 3, 5, 5, makecol_depth(depth, 0, 0, 255), 190);
        int d = depth;
        // Each depth's own channel getters pack red into bits 16 to 23, green into 8 to 15 and
        // blue into 0 to 7, so 24 and 32 bits compare even though their pixel layouts differ.
        auto at = [dst, d](int x, int y) {
            int c = getpixel(dst, x, y);
            return (getr_depth(d, c) << 16) | (getg_depth(d, c) << 8) | getb_depth(d, c);
        };
        // The 24-bit pass fills first and the 32-bit pass reads it, so the order of the depth list
        // matters.
        static int first[8][8];
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                if (depth == 24) first[y][x] = at(x, y);
                else EXPECT_EQ(at(x, y), first[y][x]) << x << "," << y;
            }
        destroy_bitmap(sprite);
        destroy_bitmap(dst);
    }
}

namespace {

// The plain twin of the row blits: every channel of a pixel is a field of
// its own, mixed as (new * alpha + old * (255 - alpha)) / 255 rounded to
// the nearest; bits outside the fields come out as 0.  At 32 bits the top
// byte is a channel too.
struct field_struct {
    int shift, bits;
};

std::vector<field_struct> fields_of(int depth)
{
    // Fields are listed from bit 0 up. At 15 bits, bit 15 is in no field, and at 16 bits the
    // middle field has 6 bits.
    switch (depth) {
    case 15: return {{0, 5}, {5, 5}, {10, 5}};
    case 16: return {{0, 5}, {5, 6}, {11, 5}};
    case 24: return {{0, 8}, {8, 8}, {16, 8}};
    default: return {{0, 8}, {8, 8}, {16, 8}, {24, 8}};
    }
}

int plain_mix(int depth, int new_pixel, int old_pixel, int alpha)
{
    unsigned out = 0;
    for (field_struct f : fields_of(depth)) {
        const unsigned most = (1u << f.bits) - 1;
        const unsigned a = unsigned(new_pixel) >> f.shift & most, b = unsigned(old_pixel) >> f.shift & most;
        // Adding 127 rounds to the nearest: a 5-bit 31 over 0 at alpha 128 gives (3968 + 127) /
        // 255 = 16. The result is at most (most * 255 + 127) / 255 = most, so no field carries
        // into the next.
        out |= (a * alpha + b * (255 - alpha) + 127) / 255 << f.shift;
    }
    return int(out);
}

// Allegro's cl and ct are inclusive and cr and cb exclusive, hence >= on one side and < on the
// other.
bool writable(BITMAP* bmp, int x, int y) { return x >= bmp->cl && x < bmp->cr && y >= bmp->ct && y < bmp->cb; }

void plain_trans(BITMAP* src, BITMAP* dst, int x, int y, int alpha)
{
    // The raw value of p is split by the destination's fields, so the source must be at the
    // destination's depth.
    const int depth = bitmap_color_depth(dst), mask = bitmap_mask_color(src);
    for (int j = 0; j < src->h; ++j)
        for (int i = 0; i < src->w; ++i) {
            const int p = getpixel(src, i, j);
            // The mask test uses the source's mask colour, matching what the sprite tests above
            // expect of fblend_trans.
            if (p == mask || !writable(dst, x + i, y + j)) continue;
            putpixel(dst, x + i, y + j, plain_mix(depth, p, getpixel(dst, x + i, y + j), alpha));
        }
}

void plain_rect(BITMAP* dst, int x, int y, int w, int h, int colour, int alpha)
{
    const int depth = bitmap_color_depth(dst);
    // colour must already be a pixel value at the destination's depth. Each pixel of the rectangle
    // is checked against the clip in turn.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (writable(dst, i, j)) putpixel(dst, i, j, plain_mix(depth, colour, getpixel(dst, i, j), alpha));
}

// Run at 15, 16, 24 and 32 bits, on the SSE2 rows (where built) and on the portable ones.
class blend_reference_test : public HeadlessTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {
protected:
    int depth() const { return std::get<0>(GetParam()); }
    void SetUp() override
    {
        headless_start(depth());
        fblend_use_portable_rows(std::get<1>(GetParam()));
    }
    void TearDown() override
    {
        // As in the library tests, the row choice goes back to false before the base teardown.
        fblend_use_portable_rows(false);
        HeadlessTest::TearDown();
    }
};
// 4 depths × 2 row choices gives 8 runs of each test.
INSTANTIATE_TEST_SUITE_P(depths_and_rows, blend_reference_test,
                         ::testing::Combine(::testing::Values(15, 16, 24, 32), ::testing::Bool()));

// Alpha 0 is left out. 1 and 2 test the rounding near zero, 127 and 128 either side of half, and
// 254 and 255 the top.
const int reference_alphas[] = {1, 2, 64, 127, 128, 200, 254, 255};

}  // namespace

TEST_P(blend_reference_test, SpritesMatchThePlainMixAtEveryWidthAndStart)
{
    // widths around the 8- and 4-pixel steps, odd starts and clipped edges
    struct case_struct {
        int w, h, x, y;
    };
    // On the 41 by 12 destination clipped to (1, 1)-(37, 9): {50, 4, -9, 3} spans columns -9 to 40
    // and is cut on both sides, {25, 6, -7, -2} overhangs the top-left corner, and {19, 20, 20, 4}
    // runs off the bottom.
    const case_struct cases[] = {{1, 1, 3, 3},   {2, 3, 4, 2},   {3, 2, 1, 5},  {7, 2, 5, 1},    {8, 2, 6, 3},
                                 {9, 3, 7, 2},   {15, 2, 1, 1},  {16, 3, 3, 4}, {17, 2, 2, 6},   {31, 4, 1, 2},
                                 {33, 5, 0, 0},  {40, 3, -5, 2}, {40, 3, 9, 1}, {25, 6, -7, -2}, {50, 4, -9, 3},
                                 {19, 20, 20, 4}};
    // Each test adds the depth to its own seed, so depths and tests draw different noise.
    pixel_noise_struct noise(7u + depth());
    for (const case_struct& c : cases)
        for (int alpha : reference_alphas) {
            BITMAP* sprite = noise_bitmap(c.w, c.h, noise, true);
            BITMAP* dst = noise_bitmap(41, 12, noise, false);
            set_clip_rect(dst, 1, 1, 37, 9);
            BITMAP* ref = copy_of(dst);
            // The fast call and its plain twin start from identical pixels, so any difference is a
            // wrong mix, a wrong mask skip or a wrong clip.
            fblend_trans(sprite, dst, c.x, c.y, alpha);
            plain_trans(sprite, ref, c.x, c.y, alpha);
            EXPECT_EQ(differing(snapshot(dst), snapshot(ref)), 0)
                << c.w << "x" << c.h << " at " << c.x << "," << c.y << " alpha " << alpha;
            destroy_bitmap(sprite);
            destroy_bitmap(dst);
            destroy_bitmap(ref);
        }
}

TEST_P(blend_reference_test, RectanglesMatchThePlainMixAtEveryWidthAndStart)
{
    // {2, 2, 36, 8} ends at column 37 and row 9, exactly the inclusive clip corner, and {0, 0, 41,
    // 12} is the whole bitmap.
    const int rects[][4] = {{3, 3, 1, 1},  {4, 2, 2, 3}, {1, 5, 3, 2},  {5, 1, 7, 2},   {6, 3, 8, 2},
                            {7, 2, 9, 3},  {1, 1, 15, 2}, {3, 4, 16, 3}, {2, 6, 17, 2},  {0, 0, 41, 12},
                            {-5, 2, 40, 3}, {9, 1, 40, 3}, {-7, -2, 25, 6}, {2, 2, 36, 8}};
    pixel_noise_struct noise(11u + depth());
    for (const auto& r : rects)
        for (int alpha : reference_alphas) {
            BITMAP* dst = noise_bitmap(41, 12, noise, false);
            set_clip_rect(dst, 1, 1, 37, 9);
            BITMAP* ref = copy_of(dst);
            const int colour = noise.pixel(depth(), -1);
            fblend_rect_trans(dst, r[0], r[1], r[2], r[3], colour, alpha);
            // plain_rect uses the same rounded field formula as the sprites, so the fast rectangle
            // must match bit for bit.
            plain_rect(ref, r[0], r[1], r[2], r[3], colour, alpha);
            EXPECT_EQ(differing(snapshot(dst), snapshot(ref)), 0)
                << r[2] << "x" << r[3] << " at " << r[0] << "," << r[1] << " alpha " << alpha;
            destroy_bitmap(dst);
            destroy_bitmap(ref);
        }
}

TEST_P(blend_reference_test, SpritesFromTheMiddleOfAWiderBitmapMatchThePlainMix)
{
    // a sub-bitmap source starts its rows at an odd pixel of its parent
    pixel_noise_struct noise(13u + depth());
    BITMAP* sheet = noise_bitmap(60, 10, noise, true);
    for (int left : {1, 2, 3, 5}) {
        // The sprite starts at column left of a 60-wide sheet. At 27 by 7, drawn at (3, 1), it
        // lies wholly inside the unclipped 40 by 10 destination, so only the odd source start is
        // under test.
        BITMAP* sprite = create_sub_bitmap(sheet, left, 1, 27, 7);
        BITMAP* dst = noise_bitmap(40, 10, noise, false);
        BITMAP* ref = copy_of(dst);
        fblend_trans(sprite, dst, 3, 1, 99);
        plain_trans(sprite, ref, 3, 1, 99);
        EXPECT_EQ(differing(snapshot(dst), snapshot(ref)), 0) << left;
        destroy_bitmap(sprite);
        destroy_bitmap(dst);
        destroy_bitmap(ref);
    }
    destroy_bitmap(sheet);
}
