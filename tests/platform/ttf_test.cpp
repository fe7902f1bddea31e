// The TrueType layer: pixel values, measures, alignment, clipping, the glyph
// cache and survival without a font.
#include <climits>
#include <string>

#include "platform/i_ttf.h"
#include "shell/loop.h"
#include "tests/platform/platform_test_support.h"

namespace {

// Every fixture and test here that loads this path asserts that the load succeeds, so the font
// file must exist on the machine that runs the suite.
const char* const test_font = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
// It is a namespace-scope array with static storage, so the captureless lambdas in the alignment
// cases can use it and still convert to plain function pointers.
const char lives_format[] = "x%d lives";

// A headless run at one depth with the test font loaded at size 18.
class ttf_depth_test : public depth_test {
protected:
    // The order matters: the headless run comes first so that bitmaps and colours exist, the text
    // mode is reset, and the layer is started before any font is loaded, because a load before
    // alfont_init returns null. Size 18 is the baseline that later size tests return to.
    void SetUp() override
    {
        depth_test::SetUp();
        // The text mode is not tied to a font, so a background colour left by an earlier test
        // would carry over. Setting -1 here is also why BackgroundModeFillsExactlyTheTextBox
        // expects -1 back as the previous mode.
        alfont_text_mode(-1);
        ASSERT_EQ(alfont_init(), 0);
        font = alfont_load_font(test_font);
        ASSERT_NE(font, nullptr);
        alfont_set_font_size(font, 18);
    }
    // Teardown runs in the reverse order: the font is destroyed while the layer is still running,
    // then the layer is stopped, then the headless run.
    void TearDown() override
    {
        alfont_destroy_font(font);
        alfont_exit();
        depth_test::TearDown();
    }
    // Owned by the fixture. It stays null until SetUp loads it.
    ALFONT_FONT* font = nullptr;
};

// The same fixture, instantiated only at 16 bits, for measures, sizes and caching that these tests
// check at a single depth.
class ttf_test : public ttf_depth_test {};

// The 24-bit depth is not in this list; TextOnOtherDepthsMatchesThirtyTwoBits covers it by
// comparing against 32 bits.
INSTANTIATE_TEST_SUITE_P(depths, ttf_depth_test, ::testing::Values(15, 16, 32));
INSTANTIATE_TEST_SUITE_P(sixteen, ttf_test, ::testing::Values(16));

// The bounding box of the pixels that differ from the snapshot.
struct box_struct {
    // The box starts inverted so that the first changed pixel sets all four sides. If nothing
    // changed, x0 stays above x1, which marks an empty box.
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
};

// The index y*w+x matches snapshot's row-after-row order, so before must be taken from a bitmap of
// the same width and height.
box_struct changed_box(BITMAP* bmp, const std::vector<int>& before)
{
    box_struct b;
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x)
            if (getpixel(bmp, x, y) != before[size_t(y) * bmp->w + x]) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// The check is inclusive and accepts the two ends in either order, because a ground channel may
// lie above or below the text channel. For example, red going from 200 down to 20 accepts 110.
bool between(int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); }

}  // namespace

// In plain mode with a transparent background, each pixel either keeps the ground or becomes
// exactly the text colour. Requiring more than 100 colour pixels proves the text was really drawn.
// The ground is read back from the bitmap, so it carries the depth's rounding.
TEST_P(ttf_depth_test, PlainTextPutsOnlyTheColour)
{
    BITMAP* bmp = filled_bitmap(200, 40, 200, 40, 120);
    const int ground = getpixel(bmp, 0, 0), face = makecol(20, 220, 60);
    alfont_textprintf(bmp, font, 4, 4, face, "Kelvoran %d", 42);
    int faces = 0;
    for (int v : snapshot(bmp)) {
        ASSERT_TRUE(v == ground || v == face) << std::hex << v;
        faces += v == face;
    }
    EXPECT_GT(faces, 100);
    destroy_bitmap(bmp);
}

// Antialiased pixels blend each channel separately. With ground (200, 40, 120) and text (20, 220,
// 60), red must lie in 20..200, green in 40..220 and blue in 60..120. Both full-colour and blended
// pixels must number more than 50.
TEST_P(ttf_depth_test, AntialiasedEdgesMixEachChannelBetweenGroundAndColour)
{
    BITMAP* bmp = filled_bitmap(200, 40, 200, 40, 120);
    const int ground = getpixel(bmp, 0, 0), face = makecol(20, 220, 60);
    const rgb_value g = pixel_rgb(bmp, 0, 0);
    alfont_textprintf_aa(bmp, font, 4, 4, face, "Kelvoran %d", 42);
    // The text colour is split back into channels with getr, getg and getb, so its channels carry
    // the same depth rounding as the packed value.
    const rgb_value f{getr(face), getg(face), getb(face)};
    int mixed = 0, faces = 0;
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x) {
            int v = getpixel(bmp, x, y);
            rgb_value p = pixel_rgb(bmp, x, y);
            ASSERT_TRUE(between(p.r, g.r, f.r) && between(p.g, g.g, f.g) && between(p.b, g.b, f.b))
                << x << "," << y;
            faces += v == face;
            mixed += v != face && v != ground;
        }
    EXPECT_GT(faces, 50);
    EXPECT_GT(mixed, 50);
    destroy_bitmap(bmp);
}

// With a background colour set, exactly the box from (10, 5) to (9+w, 4+h) changes and nothing
// outside it. Each call to alfont_text_mode returns the previous mode.
TEST_P(ttf_depth_test, BackgroundModeFillsExactlyTheTextBox)
{
    BITMAP* bmp = filled_bitmap(200, 40, 0, 0, 0);
    const int ground = getpixel(bmp, 0, 0), back = makecol(0, 0, 255);
    EXPECT_EQ(alfont_text_mode(back), -1);
    alfont_textprintf_aa(bmp, font, 10, 5, makecol(255, 255, 255), "Go!");
    const int w = alfont_text_length(font, "Go!"), h = alfont_text_height(font);
    for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x) {
            bool inside = x >= 10 && x < 10 + w && y >= 5 && y < 5 + h;
            ASSERT_EQ(getpixel(bmp, x, y) != ground, inside) << x << "," << y;
        }
    // Restoring -1 returns blue, the mode set above, and leaves the mode transparent for any later
    // drawing.
    EXPECT_EQ(alfont_text_mode(-1), back);
    destroy_bitmap(bmp);
}

// The y given is the top of the line, not the baseline. All ink, including the descenders of g, q
// and y, must fall within rows y..y+h-1. Two pixels of horizontal slack allow for glyphs that
// overhang their advance.
TEST_P(ttf_depth_test, TextStaysWithinItsLineBelowY)
{
    BITMAP* bmp = filled_bitmap(200, 60, 0, 0, 0);
    std::vector<int> before = snapshot(bmp);
    alfont_textprintf_aa(bmp, font, 20, 15, makecol(255, 255, 255), "Hg|qy");
    box_struct b = changed_box(bmp, before);
    const int w = alfont_text_length(font, "Hg|qy"), h = alfont_text_height(font);
    EXPECT_GE(b.y0, 15);
    EXPECT_LT(b.y1, 15 + h);
    EXPECT_GE(b.x0, 20 - 2);
    EXPECT_LE(b.x1, 20 + w + 2);
    // 'H' reaches the cap height, well below the top of the line
    EXPECT_LT(b.y0, 15 + h / 2);
    destroy_bitmap(bmp);
}

// Centred and right-aligned drawing must match, pixel for pixel, left-aligned drawing moved by
// half or all of the measured width.
TEST_P(ttf_depth_test, AlignedTextIsLeftTextMovedByItsWidth)
{
    const int w = alfont_text_length(font, "x3 lives");
    struct case_struct {
        int shift;  // where the left-aligned copy goes, relative to the anchor
        void (*draw)(BITMAP*, ALFONT_FONT*, int);
        void (*reference)(BITMAP*, ALFONT_FONT*, int);
    };
    // Each case pairs an aligned call with the left-aligned call in the same plain or antialiased
    // mode, so only the position differs. The centre shift uses integer halving: a width of 61
    // gives -30.
    const case_struct cases[] = {
        {-w / 2, [](BITMAP* b, ALFONT_FONT* f, int x) { alfont_textprintf_centre_aa(b, f, x, 8, 0xFFFF, lives_format, 3); },
         [](BITMAP* b, ALFONT_FONT* f, int x) { alfont_textprintf_aa(b, f, x, 8, 0xFFFF, lives_format, 3); }},
        {-w / 2, [](BITMAP* b, ALFONT_FONT* f, int x) { alfont_textprintf_centre(b, f, x, 8, 0xFFFF, lives_format, 3); },
         [](BITMAP* b, ALFONT_FONT* f, int x) { alfont_textprintf(b, f, x, 8, 0xFFFF, lives_format, 3); }},
        {-w, [](BITMAP* b, ALFONT_FONT* f, int x) { alfont_textprintf_right_aa(b, f, x, 8, 0xFFFF, lives_format, 3); },
         [](BITMAP* b, ALFONT_FONT* f, int x) { alfont_textprintf_aa(b, f, x, 8, 0xFFFF, lives_format, 3); }},
    };
    // The width must be large enough that shifts of w/2 and w are clearly different from zero.
    ASSERT_GT(w, 20);
    for (const case_struct& c : cases) {
        BITMAP* a = filled_bitmap(240, 40, 10, 20, 30);
        BITMAP* b = filled_bitmap(240, 40, 10, 20, 30);
        c.draw(a, font, 120);
        c.reference(b, font, 120 + c.shift);
        EXPECT_EQ(differing(snapshot(a), snapshot(b)), 0);
        BITMAP* untouched = filled_bitmap(240, 40, 10, 20, 30);
        // Comparing against an untouched bitmap rules out both sides matching only because neither
        // drew anything.
        EXPECT_GT(differing(snapshot(a), snapshot(untouched)), 0);
        destroy_bitmap(untouched);
        destroy_bitmap(a);
        destroy_bitmap(b);
    }
}

// set_clip_rect takes the last pixel inclusively, so the clip covers 10..59 by 5..29. The changed
// box must equal it exactly: together the places reach all four edges, yet no pixel lands beyond
// them.
TEST_P(ttf_depth_test, NothingIsWrittenOutsideTheClipRectangle)
{
    BITMAP* bmp = filled_bitmap(80, 40, 0, 0, 0);
    std::vector<int> before = snapshot(bmp);
    set_clip_rect(bmp, 10, 5, 59, 29);
    const int face = makecol(255, 255, 255);
    const int places[][2] = {{0, -10}, {40, 20}, {-25, 10}, {50, 0}, {20, 25}};
    for (const auto& p : places) {
        alfont_textprintf_aa(bmp, font, p[0], p[1], face, "WWWW");
        alfont_textprintf(bmp, font, p[0], p[1], face, "WWWW");
    }
    box_struct b = changed_box(bmp, before);
    EXPECT_EQ(b.x0, 10);
    EXPECT_EQ(b.y0, 5);
    EXPECT_EQ(b.x1, 59);
    EXPECT_EQ(b.y1, 29);
    destroy_bitmap(bmp);
}

// Coordinates at the ends of the int range must draw nothing and not crash. Only (7, 7) reaches
// the 8x8 bitmap. The background mode stays blue after this test; the next fixture SetUp resets
// it.
TEST_P(ttf_depth_test, TextFarOffTheBitmapIsSafe)
{
    BITMAP* bmp = filled_bitmap(8, 8, 0, 0, 0);
    std::vector<int> before = snapshot(bmp);
    alfont_text_mode(makecol(0, 0, 255));
    const int places[][2] = {{INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MIN}, {0, INT_MAX}, {-3000, -3}, {7, 7}};
    for (const auto& p : places) {
        alfont_textprintf_aa(bmp, font, p[0], p[1], 0xFF, "Wide text");
        alfont_textprintf_centre_aa(bmp, font, p[0], p[1], 0xFF, "Wide text");
        alfont_textprintf_right_aa(bmp, font, p[0], p[1], 0xFF, "Wide text");
        alfont_textprintf_centre(bmp, font, p[0], p[1], 0xFF, "Wide text");
    }
    EXPECT_GT(differing(before, snapshot(bmp)), 0);  // the last place does reach it
    destroy_bitmap(bmp);
}

// This test runs outside the depth fixture because it needs bitmaps at two explicit depths. Both
// depths keep 8 bits per channel, so every channel must match exactly.
TEST_F(HeadlessTest, TextOnOtherDepthsMatchesThirtyTwoBits)
{
    // 24-bit bitmaps take the pixel-by-pixel road; it mixes as the row road does
    ASSERT_EQ(alfont_init(), 0);
    ALFONT_FONT* font = alfont_load_font(test_font);
    ASSERT_NE(font, nullptr);
    BITMAP* wide = create_bitmap_ex(32, 120, 30);
    BITMAP* odd = create_bitmap_ex(24, 120, 30);
    clear_to_color(wide, makecol_depth(32, 200, 40, 120));
    clear_to_color(odd, makecol_depth(24, 200, 40, 120));
    alfont_textprintf_aa(wide, font, 2, 2, makecol_depth(32, 20, 220, 60), "Bear %d", 7);
    alfont_textprintf_aa(odd, font, 2, 2, makecol_depth(24, 20, 220, 60), "Bear %d", 7);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) {
            rgb_value a = pixel_rgb(wide, x, y), b = pixel_rgb(odd, x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
        }
    destroy_bitmap(wide);
    destroy_bitmap(odd);
    alfont_destroy_font(font);
    alfont_exit();
}

// An empty string measures 0, and widths grow strictly with both text and size. The height must
// lie between the size and 1.5 times it: size 24 allows 24..36, and size 14 allows 14..21.
TEST_P(ttf_test, WidthsGrowWithTheTextAndTheSize)
{
    EXPECT_EQ(alfont_text_length(font, ""), 0);
    const int ab = alfont_text_length(font, "ab"), abc = alfont_text_length(font, "abc");
    EXPECT_GT(ab, 0);
    EXPECT_GT(abc, ab);
    int last = 0;
    for (int size : {14, 16, 18, 24}) {
        ASSERT_EQ(alfont_set_font_size(font, size), 0);
        int w = alfont_text_length(font, "Finished time:");
        EXPECT_GT(w, last) << size;
        last = w;
        int h = alfont_text_height(font);
        EXPECT_GE(h, size) << size;
        EXPECT_LE(h, size * 3 / 2) << size;
    }
}

// Drawing does not change the size. Sizes 0, -3 and 100000 are refused with -1 and leave size 14
// in force.
TEST_P(ttf_test, SizeHoldsUntilSetAgain)
{
    alfont_set_font_size(font, 14);
    const int w14 = alfont_text_length(font, "x12"), h14 = alfont_text_height(font);
    BITMAP* bmp = filled_bitmap(50, 30, 0, 0, 0);
    alfont_textprintf_aa(bmp, font, 0, 0, 0xFFFF, "x12");
    EXPECT_EQ(alfont_text_length(font, "x12"), w14);
    EXPECT_EQ(alfont_text_height(font), h14);
    for (int bad : {0, -3, 100000}) EXPECT_EQ(alfont_set_font_size(font, bad), -1) << bad;
    EXPECT_EQ(alfont_text_length(font, "x12"), w14);
    alfont_set_font_size(font, 18);
    EXPECT_GT(alfont_text_length(font, "x12"), w14);
    destroy_bitmap(bmp);
}

TEST_P(ttf_test, DrawnGlyphsAreRasterisedOnce)
{
    BITMAP* bmp = filled_bitmap(320, 40, 0, 0, 0);
    // Only differences from this count are compared, so glyphs rasterised before this point do not
    // affect the test.
    const long start = alfont_glyphs_rendered();
    alfont_textprintf_aa(bmp, font, 0, 0, 0xFFFF, "%02d:%02d", 12, 34);
    const long first = alfont_glyphs_rendered();
    // Five distinct characters are rasterised once, on first use. Later plain, antialiased,
    // right-aligned and measuring calls must all reuse them.
    EXPECT_EQ(first - start, 5);  // '1', '2', ':', '3' and '4'
    for (int frame = 0; frame < 3; ++frame) {
        alfont_textprintf_aa(bmp, font, 0, 0, 0xFFFF, "%02d:%02d", 12, 34);
        alfont_textprintf(bmp, font, 1, 0, 0, "%02d:%02d", 12, 34);
        alfont_textprintf_right_aa(bmp, font, 300, 0, 0xFFFF, "%02d:%02d", 12, 34);
        alfont_text_length(font, "12:34");
    }
    EXPECT_EQ(alfont_glyphs_rendered(), first);
    // The cache is keyed by size as well: at 14, '1' and '2' are new, which gives 2. Going back to
    // 18 finds all five glyphs still cached.
    alfont_set_font_size(font, 14);
    alfont_textprintf_aa(bmp, font, 0, 0, 0xFFFF, "12");
    const long other_size = alfont_glyphs_rendered();
    EXPECT_EQ(other_size - first, 2);
    alfont_set_font_size(font, 18);
    alfont_textprintf_aa(bmp, font, 0, 0, 0xFFFF, "12:34");
    EXPECT_EQ(alfont_glyphs_rendered(), other_size);
    destroy_bitmap(bmp);
}

// The formatted result is drawn as it stands and not formatted again. Passing "50%d %s" through %s
// must match the same text written with %% escapes.
TEST_P(ttf_test, FormattedTextIsDrawnAsItStands)
{
    BITMAP* a = filled_bitmap(200, 30, 0, 0, 0);
    BITMAP* b = filled_bitmap(200, 30, 0, 0, 0);
    alfont_textprintf_aa(a, font, 2, 2, 0xFFFF, "%s", "50%d %s");
    alfont_textprintf_aa(b, font, 2, 2, 0xFFFF, "50%%d %%s");
    EXPECT_EQ(differing(snapshot(a), snapshot(b)), 0);
    destroy_bitmap(a);
    destroy_bitmap(b);
}

// The formatted text is cut after 511 characters: 600 'l's draw the same as 511, but differently
// from 510. Size 6 and the narrow 'l' keep the bitmap small, and 20 spare columns keep the last
// glyph unclipped.
TEST_P(ttf_test, LongTextIsCutAt511Characters)
{
    alfont_set_font_size(font, 6);
    const int wide = alfont_text_length(font, std::string(511, 'l').c_str()) + 20;
    BITMAP* cut = filled_bitmap(wide, 12, 0, 0, 0);
    BITMAP* full = filled_bitmap(wide, 12, 0, 0, 0);
    BITMAP* shorter = filled_bitmap(wide, 12, 0, 0, 0);
    alfont_textprintf(cut, font, 0, 0, 0xFFFF, "%s", std::string(600, 'l').c_str());
    alfont_textprintf(full, font, 0, 0, 0xFFFF, "%s", std::string(511, 'l').c_str());
    alfont_textprintf(shorter, font, 0, 0, 0xFFFF, "%s", std::string(510, 'l').c_str());
    EXPECT_EQ(differing(snapshot(cut), snapshot(full)), 0);
    EXPECT_GT(differing(snapshot(cut), snapshot(shorter)), 0);
    destroy_bitmap(cut);
    destroy_bitmap(full);
    destroy_bitmap(shorter);
}

TEST_P(ttf_test, Latin1TextDrawsAndControlCharactersAreSkipped)
{
    // "\xE9" is e-acute in Latin-1; it has a glyph and a width of its own
    EXPECT_GT(alfont_text_length(font, "caf\xE9"), alfont_text_length(font, "caf"));
    // Byte 0x01, a control character, adds no width.
    EXPECT_EQ(alfont_text_length(font, "a\x01" "b"), alfont_text_length(font, "ab"));
}

// Loading fails with null for a missing path, a null path or a file that is not a font. A null
// font draws nothing, measures 0 and refuses a size with -1, and destroying null is accepted. The
// buffer must stay unchanged throughout.
TEST_F(HeadlessTest, MissingFontAndNullArgumentsAreSurvived)
{
    ASSERT_EQ(alfont_init(), 0);
    EXPECT_EQ(alfont_load_font("/nonexistent/arialbd.ttf"), nullptr);
    EXPECT_EQ(alfont_load_font(nullptr), nullptr);
    EXPECT_EQ(alfont_load_font("/etc/passwd"), nullptr);  // a file that is no font
    std::vector<int> before = snapshot(buffer);
    alfont_textprintf(buffer, nullptr, 10, 10, 0xFFFF, "x%d", 3);
    alfont_textprintf_centre(buffer, nullptr, 10, 10, 0xFFFF, "x%d", 3);
    alfont_textprintf_aa(buffer, nullptr, 10, 10, 0xFFFF, "x%d", 3);
    alfont_textprintf_centre_aa(buffer, nullptr, 10, 10, 0xFFFF, "x%d", 3);
    alfont_textprintf_right_aa(buffer, nullptr, 10, 10, 0xFFFF, "x%d", 3);
    EXPECT_EQ(alfont_text_length(nullptr, "abc"), 0);
    EXPECT_EQ(alfont_text_height(nullptr), 0);
    EXPECT_EQ(alfont_set_font_size(nullptr, 14), -1);
    alfont_destroy_font(nullptr);
    EXPECT_EQ(differing(before, snapshot(buffer)), 0);

    ALFONT_FONT* font = alfont_load_font(test_font);
    ASSERT_NE(font, nullptr);
    // A null bitmap or null text with a real font must also be survived; null text measures 0.
    alfont_textprintf_aa(nullptr, font, 10, 10, 0xFFFF, "x%d", 3);
    alfont_textprintf(nullptr, font, 10, 10, 0xFFFF, "x%d", 3);
    EXPECT_EQ(alfont_text_length(font, nullptr), 0);
    alfont_destroy_font(font);
    alfont_exit();
}

// Loading before alfont_init returns null. A font that outlives alfont_exit draws nothing and
// measures 0, yet it can still be destroyed afterwards.
TEST_F(HeadlessTest, FontsOutlivingTheLayerAreHarmless)
{
    EXPECT_EQ(alfont_load_font(test_font), nullptr);  // the layer is not started yet
    ASSERT_EQ(alfont_init(), 0);
    ALFONT_FONT* font = alfont_load_font(test_font);
    ASSERT_NE(font, nullptr);
    alfont_exit();
    std::vector<int> before = snapshot(buffer);
    alfont_textprintf_aa(buffer, font, 10, 10, 0xFFFF, "late");
    EXPECT_EQ(alfont_text_length(font, "late"), 0);
    EXPECT_EQ(differing(before, snapshot(buffer)), 0);
    alfont_destroy_font(font);
}
