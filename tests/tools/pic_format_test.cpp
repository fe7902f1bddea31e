// Reading .pic picture sources: good sources and every kind of bad one.
#include <gtest/gtest.h>

#include <string>

#include "tools/art/pic_format.h"

namespace {

const char* good_source =
    "# a two-colour test picture\n"
    "file images/a.bmp\n"
    "file images/b.bmp\n"
    "palette\n"
    ". 255 0 255\n"
    "k 0 0 0\n"
    "pixels\n"
    ".kk.\n"
    "k..k\n"
    ".kk.\n";

// Parsing good_source keeps both file lines in order, takes the width 4 from the row length and
// the height 3 from the row count, and gives scale 1 when no scale line is present;
// find_pic_colour returns nullptr for a character the palette lacks.
TEST(PicFormat, ReadsFilesPaletteAndGrid)
{
    pic_parse_result_struct r = parse_pic(good_source, "good.pic");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.pic.files.size(), 2u);
    EXPECT_EQ(r.pic.files[0], "images/a.bmp");
    EXPECT_EQ(r.pic.files[1], "images/b.bmp");
    EXPECT_EQ(r.pic.width(), 4);
    EXPECT_EQ(r.pic.height(), 3);
    EXPECT_EQ(r.pic.scale, 1);
    const pic_colour_struct* mask = find_pic_colour(r.pic, '.');
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->r, 255);
    EXPECT_EQ(mask->g, 0);
    EXPECT_EQ(mask->b, 255);
    EXPECT_EQ(find_pic_colour(r.pic, 'z'), nullptr);
}

// Every line ends in \r\n, and the expected width of 2 for the row "aa" means the \r is not
// counted as a pixel, while "scale 3" still reads as 3.
TEST(PicFormat, ReadsScaleAndWindowsLineEnds)
{
    pic_parse_result_struct r =
        parse_pic("file x.bmp\r\nscale 3\r\npalette\r\na 1 2 3\r\npixels\r\naa\r\n", "crlf.pic");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.pic.scale, 3);
    EXPECT_EQ(r.pic.width(), 2);
    EXPECT_EQ(r.pic.height(), 1);
}

// error holds the whole message, compared exactly with EXPECT_EQ, so any change to its wording
// breaks these cases.
struct bad_case_struct {
    const char* what;
    const char* text;
    const char* error;  // the whole expected error, name and line included
};

const bad_case_struct bad_cases[] = {
    {"unknown char", "file a.bmp\npalette\n. 0 0 0\npixels\n..\n.x\n",
     "bad.pic:6: 'x' at column 2 is not in the palette"},
    {"ragged rows", "file a.bmp\npalette\n. 0 0 0\npixels\n...\n..\n",
     "bad.pic:6: row is 2 wide, the first row is 3"},
    {"missing palette", "file a.bmp\n", "bad.pic:2: missing palette"},
    {"pixels before palette", "file a.bmp\npixels\n..\n", "bad.pic:2: pixels before any palette"},
    {"empty palette", "file a.bmp\npalette\npixels\n..\n", "bad.pic:3: empty palette"},
    {"no pixels section", "file a.bmp\npalette\n. 0 0 0\n", "bad.pic:4: missing pixels"},
    {"no rows", "file a.bmp\npalette\n. 0 0 0\npixels\n", "bad.pic:5: no pixel rows"},
    {"no file line", "palette\n. 0 0 0\npixels\n.\n", "bad.pic:5: no file line"},
    {"empty source", "", "bad.pic:1: no file line"},
    {"colour out of range", "file a.bmp\npalette\n. 0 256 0\n", "bad.pic:3: colour values must be 0 to 255"},
    {"short palette line", "file a.bmp\npalette\n. 0 0\n",
     "bad.pic:3: palette line must be: <char> <r> <g> <b>"},
    {"colour twice", "file a.bmp\npalette\n. 0 0 0\n. 1 1 1\n", "bad.pic:4: colour '.' given twice"},
    {"bad scale", "file a.bmp\nscale 0\n", "bad.pic:2: scale must be a whole number from 1 to 16"},
    {"unknown header", "file a.bmp\nsize 3 3\n", "bad.pic:2: unknown line: size 3 3"},
    {"path escapes", "file ../a.bmp\n", "bad.pic:1: file path must stay inside the build folder: ../a.bmp"},
    {"absolute path", "file /tmp/a.bmp\n", "bad.pic:1: file path must stay inside the build folder: /tmp/a.bmp"},
};

// SCOPED_TRACE tags a failing expectation with the case's what, so one loop can check every bad
// source.
TEST(PicFormat, BadSourcesGiveTheFileAndLine)
{
    for (const auto& c : bad_cases) {
        SCOPED_TRACE(c.what);
        pic_parse_result_struct r = parse_pic(c.text, "bad.pic");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
    }
}

// The '#' line inside the palette would otherwise read as colour '#' with values 0 0 0, and the
// blank line between rows would be a row of width 0; skipping both leaves one colour and two rows.
TEST(PicFormat, CommentsMayStandAnywhere)
{
    pic_parse_result_struct r = parse_pic(
        "file a.bmp\n# before the palette\npalette\n# 0 0 0\n. 9 9 9\npixels\n# a note\n..\n\n..\n",
        "note.pic");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.pic.palette.size(), 1u);
    EXPECT_EQ(r.pic.height(), 2);
}

}  // namespace
