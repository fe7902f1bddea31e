// The outlined text and time writers, probed pixel by pixel against the same
// text drawn once per copy at the offsets and in the colours the writers
// promise.
#include <string>
#include <vector>

#include "render/text.h"
#include "tests/render/screen_probe.h"

namespace {

const colour_struct black_c = {0, 0, 0};
const colour_struct face_c = {250, 200, 40};

int packed(colour_struct c) { return makecol(c.r, c.g, c.b); }

// One copy of a text in the expected picture.
struct copy_struct {
    int dx, dy;
    colour_struct colour;
};

const std::vector<copy_struct> outline_then_face = {
    {1, 0, black_c}, {-1, 0, black_c}, {0, 1, black_c}, {0, -1, black_c}, {0, 0, face_c}};

class TextTest : public ScreenProbeTest {
protected:
    // The bitmap-font text painted copy by copy into a copy of the backdrop.
    BITMAP* expected_bitmap_text(FONT* f, const std::string& text, int x, int y, text_align_type align,
                                 const std::vector<copy_struct>& copies, BITMAP* into = nullptr)
    {
        BITMAP* e = into ? into : solid(SCREEN_W, SCREEN_H, backdrop_colour);
        for (const copy_struct& c : copies) {
            int cx = x + c.dx, cy = y + c.dy;
            if (align == align_centre)
                textout_centre_ex(e, f, text.c_str(), cx, cy, packed(c.colour), -1);
            else
                textout_ex(e, f, text.c_str(), cx, cy, packed(c.colour), -1);
        }
        return e;
    }
};

// The five passes of the bitmap-font writers, left-aligned and centred.
TEST_F(TextTest, BitmapOutlineIsFourBlackCopiesUnderTheFace)
{
    struct case_struct {
        text_align_type align;
        const char* text;
        int x, y;
    } cases[] = {
        {align_left, "Hi!", 10, 10},
        {align_left, "x3", 0, 0},  // the left and top copies fall off the edge
        {align_centre, "By us - web", 160, 223},
        {align_centre, "W", 319, 239},
    };
    for (const case_struct& c : cases) {
        clear_to(buffer, backdrop_colour);
        if (c.align == align_centre)
            write_outline_center(c.x, c.y, font, packed(face_c), "%s", c.text);
        else
            write_outline(c.x, c.y, font, packed(face_c), "%s", c.text);
        BITMAP* e = expected_bitmap_text(font, c.text, c.x, c.y, c.align, outline_then_face);
        EXPECT_EQ(differing(buffer, e), 0) << c.text;
        EXPECT_GT(count_in(0, 0, 319, 239, face_c), 0) << c.text;
        EXPECT_GT(count_in(0, 0, 319, 239, black_c), 0) << c.text;
    }
}

// A format is read once; what it produced is drawn as it stands.
TEST_F(TextTest, FormattedTextIsDrawnVerbatim)
{
    struct case_struct {
        std::string drawn;
        void (*write)();
    } cases[] = {
        {"100%d", [] { write_outline(20, 20, font, makecol(250, 200, 40), "%s", "100%d"); }},
        {"5%", [] { write_outline(20, 20, font, makecol(250, 200, 40), "%d%%", 5); }},
        {"%s%n", [] { write_outline(20, 20, font, makecol(250, 200, 40), "%s", "%s%n"); }},
    };
    for (const case_struct& c : cases) {
        clear_to(buffer, backdrop_colour);
        c.write();
        EXPECT_EQ(differing(buffer, expected_bitmap_text(font, c.drawn, 20, 20, align_left, outline_then_face)), 0)
            << c.drawn;
    }
}

// 511 bytes are drawn, the 512th is not: with 8-pixel glyphs, the text
// placed so that its 511th character covers x 100..107.
TEST_F(TextTest, FormattedTextIsCutAt511Bytes)
{
    std::string text(600, 'M');
    const int x = 100 - 510 * 8;
    write_outline(x, 50, font, packed(face_c), "%s", text.c_str());
    EXPECT_GT(count_in(100, 50, 107, 57, face_c), 0);
    EXPECT_EQ(count_in(108, 40, 130, 70, face_c), 0);
    EXPECT_EQ(count_in(109, 40, 130, 70, black_c), 0);  // only the last glyph's right outline reaches 108
}

// Pixels a TrueType line touches, drawn once at (x, y) with or without antialiasing.
std::vector<bool> touched(ALFONT_FONT* f, const std::string& text, int x, int y, bool centred, bool aa)
{
    BITMAP* b = create_bitmap(SCREEN_W, SCREEN_H);
    clear_to_color(b, 0);
    int white = makecol(255, 255, 255);
    if (centred && aa) alfont_textprintf_centre_aa(b, f, x, y, white, "%s", text.c_str());
    if (centred && !aa) alfont_textprintf_centre(b, f, x, y, white, "%s", text.c_str());
    if (!centred && aa) alfont_textprintf_aa(b, f, x, y, white, "%s", text.c_str());
    if (!centred && !aa) alfont_textprintf(b, f, x, y, white, "%s", text.c_str());
    std::vector<bool> set(SCREEN_W * SCREEN_H);
    for (int j = 0; j < SCREEN_H; j++)
        for (int i = 0; i < SCREEN_W; i++) set[j * SCREEN_W + i] = getpixel(b, i, j) != 0;
    destroy_bitmap(b);
    return set;
}

// The TrueType outline: every pixel a black copy (drawn hard-edged) covers and
// the antialiased face does not touch is black; the face's full pixels are
// the face colour; nothing outside the five copies changes.
TEST_F(TextTest, TrueTypeOutlineIsHardBlackUnderAnAntialiasedFace)
{
    struct case_struct {
        text_align_type align;
        int x, y, size;
    } cases[] = {{align_left, 30, 40, 18}, {align_centre, 160, 100, 14}, {align_left, 5, 200, 16}};
    const std::string text = "Chain of 5";
    for (const case_struct& c : cases) {
        clear_to(buffer, backdrop_colour);
        if (c.align == align_centre)
            write_outline_center_alfont_aa(c.x, c.y, new_font, c.size, packed(face_c), "Chain of %d", 5);
        else
            write_outline_alfont_aa(c.x, c.y, new_font, c.size, packed(face_c), "Chain of %d", 5);
        bool centred = c.align == align_centre;
        std::vector<bool> face = touched(new_font, text, c.x, c.y, centred, true);
        std::vector<bool> ring(face.size());
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& o : d) {
            std::vector<bool> copy = touched(new_font, text, c.x + o[0], c.y + o[1], centred, false);
            for (size_t k = 0; k < ring.size(); k++) ring[k] = ring[k] || copy[k];
        }
        int black_ring = 0, stray = 0;
        for (int j = 0; j < SCREEN_H; j++)
            for (int i = 0; i < SCREEN_W; i++) {
                size_t k = j * SCREEN_W + i;
                if (face[k]) continue;
                if (ring[k]) {
                    EXPECT_EQ(at(i, j), black_c) << i << "," << j;
                    black_ring++;
                } else {
                    stray += !(at(i, j) == backdrop_colour);
                }
            }
        EXPECT_GT(black_ring, 50);
        EXPECT_EQ(stray, 0);
        EXPECT_GT(count_in(0, 0, 319, 239, face_c), 30);
    }
}

// Right-aligned text ends at x: it is the left-aligned text at x minus its width.
TEST_F(TextTest, RightAlignedTrueTypeEndsAtX)
{
    write_outline_right_alfont_aa(180, 100, new_font, 18, packed(face_c), "%s", "Finished time:");
    BITMAP* right = copy_of(buffer);
    clear_to(buffer, backdrop_colour);
    alfont_set_font_size(new_font, 18);
    int width = alfont_text_length(new_font, "Finished time:");
    write_outline_alfont_aa(180 - width, 100, new_font, 18, packed(face_c), "%s", "Finished time:");
    EXPECT_EQ(differing(buffer, right), 0);
    EXPECT_GT(count_in(0, 0, 179 + 1, 239, face_c), 0);
    EXPECT_EQ(count_in(181, 0, 319, 239, face_c), 0);
}

// The size a TrueType writer is given stays set for the next text drawn without one.
TEST_F(TextTest, TrueTypeWriterLeavesItsSizeSet)
{
    alfont_set_font_size(new_font, 14);
    int height_14 = alfont_text_height(new_font);
    alfont_set_font_size(new_font, 30);
    write_outline_alfont_aa(10, 10, new_font, 14, packed(face_c), "%s", "x");
    EXPECT_EQ(alfont_text_height(new_font), height_14);
    write_outline_right_alfont_aa(100, 10, new_font, 22, packed(face_c), "%s", "x");
    alfont_set_font_size(new_font, 22);
    int height_22 = alfont_text_height(new_font);
    write_outline_center_alfont_aa(100, 10, new_font, 22, packed(face_c), "%s", "x");
    EXPECT_EQ(alfont_text_height(new_font), height_22);
}

TEST(TimeFields, MinutesSecondsAndHundredths)
{
    struct case_struct {
        int t, min, sec, hun;
    } cases[] = {
        {0, 0, 0, 0},         {6000, 1, 0, 0},      {599999, 99, 59, 99}, {600000, 100, 0, 0},
        {6503, 1, 5, 3},      {99, 0, 0, 99},       {100, 0, 1, 0},       {-1, 0, 0, -1},
        {-6001, -1, 0, -1},   {2147483647, 357913, 56, 47},
    };
    for (const case_struct& c : cases) {
        EXPECT_EQ(get_min(c.t), c.min) << c.t;
        EXPECT_EQ(get_sec(c.t), c.sec) << c.t;
        EXPECT_EQ(get_hun_sec(c.t), c.hun) << c.t;
    }
}

TEST(TimeFields, FieldTextHasTwoDigitsBelowTen)
{
    struct case_struct {
        int value;
        const char* text;
    } cases[] = {{0, "00"}, {9, "09"}, {10, "10"}, {59, "59"}, {100, "100"}, {-5, "0-5"}};
    for (const case_struct& c : cases) EXPECT_EQ(time_field_text(c.value), c.text) << c.value;
}

// The 8x8 time: minutes, colon, seconds, colon, hundredths at their anchors,
// each outlined, later pieces over earlier ones.
TEST_F(TextTest, EightByEightTimePiecesStandAtTheirOffsets)
{
    struct case_struct {
        int t;
        const char* min;
        const char* sec;
        const char* hun;
    } cases[] = {{0, "00", "00", "00"}, {6510, "01", "05", "10"}, {599999, "99", "59", "99"},
                 {600000, "100", "00", "00"}};
    const int x = 40, y = 30;
    for (const case_struct& c : cases) {
        clear_to(buffer, backdrop_colour);
        write_time_outline(x, y, c.t, packed(face_c));
        BITMAP* e = solid(SCREEN_W, SCREEN_H, backdrop_colour);
        struct piece_struct {
            const char* text;
            int dx;
        } pieces[] = {{c.min, 0}, {":", 15}, {c.sec, 22}, {":", 35}, {c.hun, 42}};
        for (const piece_struct& p : pieces) expected_bitmap_text(font, p.text, x + p.dx, y, align_left, outline_then_face, e);
        EXPECT_EQ(differing(buffer, e), 0) << c.t;
    }
}

TEST_F(TextTest, PlainTimeIsOneBlackCopyOfEachPiece)
{
    write_time(10, 10, 6510);
    BITMAP* e = solid(SCREEN_W, SCREEN_H, backdrop_colour);
    const std::vector<copy_struct> once = {{0, 0, black_c}};
    for (auto p : {std::make_pair("01", 0), std::make_pair(":", 15), std::make_pair("05", 22), std::make_pair(":", 35),
                   std::make_pair("10", 42)})
        expected_bitmap_text(font, p.first, 10 + p.second, 10, align_left, once, e);
    EXPECT_EQ(differing(buffer, e), 0);
}

// Gold and silver: light edge right and above, dark edge left and below, the
// face base for 0..10 of every 20 hundredths and bright for 11..19.
TEST_F(TextTest, BevelledTimesFlashTheirFaces)
{
    const colour_struct white_c = {255, 255, 255};
    struct case_struct {
        void (*write)(int, int, int);
        int ten_mili_seconds;
        colour_struct dark, face;
    } cases[] = {
        {write_time_gold, 10, {178, 147, 0}, {255, 235, 15}},    {write_time_gold, 11, {178, 147, 0}, {255, 255, 128}},
        {write_time_gold, 19, {178, 147, 0}, {255, 255, 128}},   {write_time_gold, 20, {178, 147, 0}, {255, 235, 15}},
        {write_time_silver, 10, {100, 100, 100}, {180, 180, 180}},
        {write_time_silver, 11, {100, 100, 100}, {220, 220, 220}},
    };
    for (const case_struct& c : cases) {
        ten_mili_seconds = c.ten_mili_seconds;
        clear_to(buffer, backdrop_colour);
        c.write(60, 60, 12345);
        const std::vector<copy_struct> bevel = {
            {1, 0, white_c}, {-1, 0, c.dark}, {0, 1, c.dark}, {0, -1, white_c}, {0, 0, c.face}};
        BITMAP* e = solid(SCREEN_W, SCREEN_H, backdrop_colour);
        for (auto p : {std::make_pair("02", 0), std::make_pair(":", 15), std::make_pair("03", 22),
                       std::make_pair(":", 35), std::make_pair("45", 42)})
            expected_bitmap_text(font, p.first, 60 + p.second, 60, align_left, bevel, e);
        EXPECT_EQ(differing(buffer, e), 0) << c.ten_mili_seconds;
        EXPECT_GT(count_in(0, 0, 319, 239, c.face), 20) << c.ten_mili_seconds;
    }
}

// The TrueType time writers: fields first, colons last, at their offsets,
// with the antialiasing each copy is promised.
TEST_F(TextTest, TrueTypeTimePiecesStandAtTheirOffsets)
{
    struct layout_struct {
        const char* name;
        void (*write)(int, int, int, int);
        int field_dx[3], field_dy, colon_dx[2], colon_dy;
        bool centred, outline_aa, first_colon_face_aa;
    } layouts[] = {
        {"half_aa", write_time_outline__half_aa, {12, 36, 60}, -5, {24, 48}, -6, true, false, false},
        {"aa", write_time_outline_aa, {12, 36, 60}, -5, {24, 48}, -6, true, true, true},
        {"impact", write_time_outline_aa_impact, {4, 28, 52}, -6, {15, 39}, -8, true, true, true},
        {"old", write_time_outline_aa_old, {-1, 21, 41}, -6, {18, 38}, -8, false, true, true},
    };
    const int x = 100, y = 50;
    for (const layout_struct& l : layouts) {
        alfont_set_font_size(new_font, 18);
        clear_to(buffer, backdrop_colour);
        l.write(x, y, 6510, packed(face_c));
        BITMAP* written = copy_of(buffer);
        clear_to(buffer, backdrop_colour);
        struct piece_struct {
            const char* text;
            int dx, dy;
            bool face_aa;
        } pieces[] = {{"01", l.field_dx[0], l.field_dy, true}, {"05", l.field_dx[1], l.field_dy, true},
                      {"10", l.field_dx[2], l.field_dy, true}, {":", l.colon_dx[0], l.colon_dy, l.first_colon_face_aa},
                      {":", l.colon_dx[1], l.colon_dy, true}};
        for (const piece_struct& p : pieces)
            for (const copy_struct& c : outline_then_face) {
                bool aa = (c.dx == 0 && c.dy == 0) ? p.face_aa : l.outline_aa;
                int px = x + p.dx + c.dx, py = y + p.dy + c.dy, col = packed(c.colour);
                if (l.centred && aa) alfont_textprintf_centre_aa(buffer, new_font, px, py, col, "%s", p.text);
                if (l.centred && !aa) alfont_textprintf_centre(buffer, new_font, px, py, col, "%s", p.text);
                if (!l.centred && aa) alfont_textprintf_aa(buffer, new_font, px, py, col, "%s", p.text);
                if (!l.centred && !aa) alfont_textprintf(buffer, new_font, px, py, col, "%s", p.text);
            }
        EXPECT_EQ(differing(buffer, written), 0) << l.name;
    }
}

// The half-antialiased time's first colon has a hard-edged face: over black,
// its pixels are the face colour or untouched, never a mix; the second
// colon's face is antialiased.
TEST_F(TextTest, HalfAntialiasedTimeHasOneHardColon)
{
    alfont_set_font_size(new_font, 10);
    clear_to(buffer, black_c);
    write_time_outline__half_aa(0, 100, 0, makecol(255, 255, 255));
    // At size 10 the colons stand clear of the digits beside them.
    auto mixes = [&](int x1, int x2) {
        int n = 0;
        for (int j = 80; j < 150; j++)
            for (int i = x1; i <= x2; i++) {
                colour_struct c = at(i, j);
                n += !(c == black_c) && !(c == colour_struct{255, 255, 255});
            }
        return n;
    };
    EXPECT_EQ(mixes(21, 27), 0);
    EXPECT_GT(mixes(45, 51), 0);
}

}  // namespace
