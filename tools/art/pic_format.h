// The text format of picture sources (.pic): output files, a palette of
// one-character colours, an optional scale and a grid of pixels.
#ifndef KELVORAN_TOOLS_ART_PIC_FORMAT_H
#define KELVORAN_TOOLS_ART_PIC_FORMAT_H

#include <string>
#include <vector>

struct pic_colour_struct {
    char key;
    int r, g, b;
};

struct pic_source_struct {
    std::vector<std::string> files;          // output paths relative to the build folder
    std::vector<pic_colour_struct> palette;  // in the order given
    int scale = 1;                           // each grid pixel becomes scale x scale pixels
    std::vector<std::string> rows;           // the grid, every row the same length
    int width() const { return rows.empty() ? 0 : (int)rows[0].size(); }
    int height() const { return (int)rows.size(); }
};

struct pic_parse_result_struct {
    bool ok = false;
    std::string error;  // "name:line: what is wrong" when not ok
    pic_source_struct pic;
};

// Lines starting with '#' are comments anywhere, so '#' is never a palette key.
// called by the asset tool and its tests; returns the parsed picture, or the
// first error found with the source name and line number
pic_parse_result_struct parse_pic(const std::string& text, const std::string& source_name);
// returns the colour of a palette key, or nullptr when the key is not in the palette
const pic_colour_struct* find_pic_colour(const pic_source_struct& pic, char key);

#endif
