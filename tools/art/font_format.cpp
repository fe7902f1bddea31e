// Reading .font bitmap-font sources.
#include "tools/art/font_format.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tools/art/source_text.h"

namespace {

// Carries the state of one parse across lines. fail keeps only the error it is called with and
// returns false, so every step can simply return its result.
struct font_reader_struct {
    std::string name;
    font_parse_result_struct result;
    int line_number = 0;
    int current = -1;  // glyph being read, or -1

    bool fail(const std::string& what)
    {
        result.ok = false;
        result.error = source_error(name, line_number, what);
        return false;
    }
};

// The character a "char" line names, or -1.
int char_of(const std::string& arg)
{
    // A single character stands for itself, so "char 5" means the digit 5. Two or three digits are
    // a decimal code: "char 65" gives 65 and "char 032" gives 32. Anything else gives -1, which
    // start_glyph rejects as out of range.
    if (arg.size() == 1) return (unsigned char)arg[0];
    if (arg.size() < 2 || arg.size() > 3) return -1;
    for (char c : arg)
        if (c < '0' || c > '9') return -1;
    return std::atoi(arg.c_str());
}

bool start_glyph(font_reader_struct& rd, const std::string& arg)
{
    auto& f = rd.result.font;
    if (f.height <= 0) return rd.fail("char before height");
    // The glyph before this one is only checked for its full height when the next char line
    // arrives. The last glyph is checked in parse_font.
    if (rd.current >= 0 && (int)f.glyphs[rd.current].rows.size() != f.height)
        return rd.fail("the previous character has " +
                       std::to_string(f.glyphs[rd.current].rows.size()) + " rows, not " +
                       std::to_string(f.height));
    int c = char_of(arg);
    if (c < font_first_char || c > font_last_char) return rd.fail("no such character: " + arg);
    // The index into glyphs, which parse_font sizes to the 95 characters from 32 to 126.
    rd.current = c - font_first_char;
    if (!f.glyphs[rd.current].rows.empty()) return rd.fail("character given twice: " + arg);
    return true;
}

bool read_glyph_row(font_reader_struct& rd, const std::string& line)
{
    auto& f = rd.result.font;
    if (rd.current < 0) return rd.fail("grid row before any char line");
    auto& g = f.glyphs[rd.current];
    if ((int)g.rows.size() >= f.height) return rd.fail("more rows than the height");
    // The first row fixes the glyph's width, and every later row must match it.
    if (!g.rows.empty() && line.size() != g.rows[0].size()) return rd.fail("ragged glyph row");
    if (line.find_first_not_of(".#") != std::string::npos)
        return rd.fail("glyph rows hold only '.' and '#'");
    g.rows.push_back(line);
    return true;
}

bool read_line(font_reader_struct& rd, const std::string& raw)
{
    std::string line = trim_right(raw);
    if (line.empty()) return true;
    if (line.compare(0, 7, "height ") == 0) {
        int h = 0;
        if (rd.result.font.height) return rd.fail("height given twice");
        if (std::sscanf(line.c_str() + 7, "%d", &h) != 1 || h < 1 || h > 64)
            return rd.fail("height must be 1 to 64");
        rd.result.font.height = h;
        return true;
    }
    if (line.compare(0, 5, "char ") == 0) return start_glyph(rd, line.substr(5));
    // A line starting with '#' is a comment if it holds anything other than '.' and '#', so "#
    // comment" is skipped. "##.." is a grid row once a char line has been read and a comment
    // before that.
    if (line[0] == '#' && line.find_first_not_of(".#") != std::string::npos) return true;
    if (line[0] == '#' && rd.current < 0) return true;
    return read_glyph_row(rd, line);
}

}  // namespace

font_parse_result_struct parse_font(const std::string& text, const std::string& source_name)
{
    font_reader_struct rd;
    rd.name = source_name;
    rd.result.font.glyphs.resize(font_last_char - font_first_char + 1);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        rd.line_number++;
        if (!read_line(rd, line)) return rd.result;
    }
    // The count is moved past the last line, so end-of-text errors point just after it.
    rd.line_number++;
    auto& f = rd.result.font;
    if (f.height <= 0) {
        rd.fail("no height line");
        return rd.result;
    }
    // Every glyph must have exactly height rows. This also catches a character that was never
    // given, since it has 0 rows.
    for (size_t i = 0; i < f.glyphs.size(); i++)
        if ((int)f.glyphs[i].rows.size() != f.height) {
            rd.fail("character " + std::to_string(i + font_first_char) + " has " +
                    std::to_string(f.glyphs[i].rows.size()) + " rows, not " +
                    std::to_string(f.height));
            return rd.result;
        }
    rd.result.ok = true;
    return rd.result;
}
