// Reading .pic picture sources line by line.
#include "tools/art/pic_format.h"

#include <cstdio>
#include <sstream>

#include "tools/art/source_text.h"

namespace {

// The reader only moves forward through these sections: header lines until "palette", then palette
// lines until "pixels", then grid rows to the end of the text.
enum class section_type { header, palette, pixels };

// Reader state shared by the line readers. The source name and current line number feed the error
// texts, and result collects the picture as lines are accepted.
struct pic_reader_struct {
    std::string name;
    pic_parse_result_struct result;
    section_type section = section_type::header;
    int line_number = 0;

    // Records the error and returns false, so a line reader can end with return rd.fail(...).
    // parse_pic stops at the first false, so later lines never overwrite the first error.
    bool fail(const std::string& what)
    {
        result.ok = false;
        result.error = source_error(name, line_number, what);
        return false;
    }
};

bool starts_with(const std::string& s, const char* word)
{
    // A string shorter than word compares only its own characters, so it never matches and nothing
    // past its end is read.
    return s.compare(0, std::string(word).size(), word) == 0;
}

bool read_header_line(pic_reader_struct& rd, const std::string& line)
{
    if (starts_with(line, "file ")) {
        std::string path = line.substr(5);
        size_t start = path.find_first_not_of(" \t");
        if (start == std::string::npos) return rd.fail("file line without a path");
        path = path.substr(start);
        // Blanks after "file " are dropped first, so "file  art/hero.bmp" stores "art/hero.bmp".
        // Absolute paths and any path containing ".." are refused.
        if (path[0] == '/' || path.find("..") != std::string::npos)
            return rd.fail("file path must stay inside the build folder: " + path);
        rd.result.pic.files.push_back(path);
        return true;
    }
    if (starts_with(line, "scale ")) {
        int n = 0;
        char extra = 0;
        // sscanf returns 1 only when the number is followed by nothing but blanks. "scale 3"
        // passes, while "scale 3x" fills extra and returns 2.
        if (std::sscanf(line.c_str() + 6, "%d %c", &n, &extra) != 1 || n < 1 || n > 16)
            return rd.fail("scale must be a whole number from 1 to 16");
        rd.result.pic.scale = n;
        return true;
    }
    if (line == "palette") {
        rd.section = section_type::palette;
        return true;
    }
    if (line == "pixels") return rd.fail("pixels before any palette");
    return rd.fail("unknown line: " + line);
}

bool read_palette_line(pic_reader_struct& rd, const std::string& line)
{
    if (line == "pixels") {
        if (rd.result.pic.palette.empty()) return rd.fail("empty palette");
        rd.section = section_type::pixels;
        return true;
    }
    // A scale line is still accepted among palette lines. A file line is not, because it fails the
    // palette form below.
    if (starts_with(line, "scale ")) return read_header_line(rd, line);
    int r = 0, g = 0, b = 0;
    char extra = 0;
    // A palette line is a key, one blank and three numbers: "R 255 0 0" gives key 'R'. The %c
    // catches anything after the blue value.
    if (line.size() < 2 || line[1] != ' ' ||
        std::sscanf(line.c_str() + 2, "%d %d %d %c", &r, &g, &b, &extra) != 3)
        return rd.fail("palette line must be: <char> <r> <g> <b>");
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        return rd.fail("colour values must be 0 to 255");
    if (find_pic_colour(rd.result.pic, line[0]))
        return rd.fail(std::string("colour '") + line[0] + "' given twice");
    rd.result.pic.palette.push_back(pic_colour_struct{line[0], r, g, b});
    return true;
}

bool read_pixel_line(pic_reader_struct& rd, const std::string& line)
{
    auto& rows = rd.result.pic.rows;
    // The first row fixes the width that every later row must match.
    if (!rows.empty() && line.size() != rows[0].size())
        return rd.fail("row is " + std::to_string(line.size()) + " wide, the first row is " +
                       std::to_string(rows[0].size()));
    for (size_t i = 0; i < line.size(); i++)
        if (!find_pic_colour(rd.result.pic, line[i]))
            return rd.fail(std::string("'") + line[i] + "' at column " + std::to_string(i + 1) +
                           " is not in the palette");
    rows.push_back(line);
    return true;
}

bool read_line(pic_reader_struct& rd, const std::string& raw)
{
    // Trailing blanks are trimmed before any check, so they never count toward a row's width.
    std::string line = trim_right(raw);
    if (line.empty() || line[0] == '#') return true;
    if (rd.section == section_type::pixels) return read_pixel_line(rd, line);
    if (rd.section == section_type::header) return read_header_line(rd, line);
    return read_palette_line(rd, line);
}

}  // namespace

const pic_colour_struct* find_pic_colour(const pic_source_struct& pic, char key)
{
    for (const auto& c : pic.palette)
        if (c.key == key) return &c;
    return nullptr;
}

pic_parse_result_struct parse_pic(const std::string& text, const std::string& source_name)
{
    pic_reader_struct rd;
    rd.name = source_name;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        rd.line_number++;
        if (!read_line(rd, line)) return rd.result;
    }
    // Errors about the end of the text are reported one line past the last line read.
    rd.line_number++;
    // The checks run in this order, so a text lacking both a file line and a palette reports the
    // missing file line.
    if (rd.result.pic.files.empty()) rd.fail("no file line");
    else if (rd.section == section_type::header) rd.fail("missing palette");
    else if (rd.section == section_type::palette) rd.fail("missing pixels");
    else if (rd.result.pic.rows.empty()) rd.fail("no pixel rows");
    else rd.result.ok = true;
    return rd.result;
}
