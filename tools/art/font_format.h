// The text format of bitmap-font sources (.font): a height and one grid per
// character from space (32) to tilde (126).
//
//   # comment
//   height 8
//   char A          (one character; "char 32" or any number of two or more digits is a code)
//   .##..           rows of '.' (paper) and '#' (ink): exactly `height` rows of one width,
//   #..#.           the width including the gap to the next character
//   ...
#ifndef KELVORAN_TOOLS_ART_FONT_FORMAT_H
#define KELVORAN_TOOLS_ART_FONT_FORMAT_H

#include <string>
#include <vector>

const int font_first_char = 32, font_last_char = 126;

struct font_glyph_struct {
    std::vector<std::string> rows;  // '.' paper, '#' ink; empty while not defined
    int width() const { return rows.empty() ? 0 : (int)rows[0].size(); }
};

struct font_source_struct {
    int height = 0;
    std::vector<font_glyph_struct> glyphs;  // index = character - font_first_char
};

struct font_parse_result_struct {
    bool ok = false;
    std::string error;  // "name:line: what is wrong" when not ok
    font_source_struct font;
};

// called by the asset tool and its tests; returns the parsed font, or the first
// error with the source name and line number; every character 32..126 must be given
font_parse_result_struct parse_font(const std::string& text, const std::string& source_name);

#endif
