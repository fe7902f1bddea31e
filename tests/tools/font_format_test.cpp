// Reading .font bitmap-font sources, and the fonts kept in the repo.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/art/font_format.h"

namespace {

// A font of height 2 with every character a one-column grid, and one
// character replaced by the given lines.
std::string font_text(int replaced = -1, const std::string& replacement = "")
{
    std::string s = "# test font\nheight 2\n";
    for (int c = font_first_char; c <= font_last_char; c++) {
        if (c == replaced) {
            s += replacement;
            continue;
        }
        // Space is named by its number 32, and every other character by itself, so '1' appears as
        // "char 1", which the parser takes as the digit. Each glyph is two columns wide.
        s += "char " + (c == ' ' ? std::string("32") : std::string(1, (char)c)) + "\n#.\n.#\n";
    }
    return s;
}

TEST(FontFormat, ReadsEveryCharacter)
{
    // Only 'A' is replaced, with a 3-wide glyph, while every other glyph stays 2 wide.
    font_parse_result_struct r = parse_font(font_text('A', "char 65\n###\n#.#\n"), "t.font");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.font.height, 2);
    // There is one glyph per character from font_first_char to font_last_char, 95 in all.
    ASSERT_EQ(r.font.glyphs.size(), 95u);
    EXPECT_EQ(r.font.glyphs['A' - font_first_char].width(), 3);
    EXPECT_EQ(r.font.glyphs['1' - font_first_char].width(), 2);  // "char 1" is the digit
    EXPECT_EQ(r.font.glyphs['#' - font_first_char].rows[0], "#.");
}

struct bad_font_struct {
    const char* what;
    std::string text;
    const char* error;
};

TEST(FontFormat, BadSourcesAreRefusedWithTheirLine)
{
    const bad_font_struct cases[] = {
        {"no height", "char A\n#\n", "f.font:1: char before height"},
        {"missing character", font_text('~', ""), "f.font:285: character 126 has 0 rows, not 2"},
        {"ragged row", font_text('B', "char B\n##\n#\n"), "f.font:107: ragged glyph row"},
        {"too many rows", font_text('C', "char C\n#\n#\n#\n"), "f.font:111: more rows than the height"},
        {"short glyph", font_text('D', "char D\n#\n"), "f.font:113: the previous character has 1 rows, not 2"},
        {"bad ink", font_text('E', "char E\nx.\n..\n"), "f.font:115: glyph rows hold only '.' and '#'"},
        {"twice", font_text('F', "char G\n#\n#\n"), "f.font:120: character given twice: G"},
        {"out of range", font_text('H', "char 200\n#\n#\n"), "f.font:123: no such character: 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        font_parse_result_struct r = parse_font(c.text, "f.font");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(FontFormat, RepoFontsReadCleanly)
{
    const char* names[] = {"font_med", "font_small", "font_x_small"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // KELVORAN_SOURCE_DIR locates the repo's fonts, and the bare name is the file name shown
        // in any error.
        std::ifstream in(std::string(KELVORAN_SOURCE_DIR) + "/tools/art/fonts/" + name + ".font");
        ASSERT_TRUE(in);
        std::ostringstream text;
        text << in.rdbuf();
        font_parse_result_struct r = parse_font(text.str(), name);
        EXPECT_TRUE(r.ok) << r.error;
    }
}

}  // namespace
