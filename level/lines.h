// The one way every reader and the writer of ".lv2" level files handles lines,
// values, the separator line and the file error box.
#ifndef KELVORAN_LEVEL_LINES_H
#define KELVORAN_LEVEL_LINES_H

#include <cstdio>
#include <string>

// Longest line a level file may hold, line end not counted.
const int level_line_max = 255;
// The line that ends the level part and every map block.
extern const char* const separator_line;  // "[////////////////]"
const int separator_line_length = 18;

// An open level file read line by line through the shared buffer buf.
class level_file_class {
public:
    level_file_class() {}
    ~level_file_class() { close(); }
    level_file_class(const level_file_class&) = delete;
    level_file_class& operator=(const level_file_class&) = delete;

    // called by every reader; opens a path relative to the executable's folder
    // (made full, of any length); returns true when it is open
    bool open(const char* name);
    // called by the tests and the fuzz targets; opens a full path as it stands
    bool open_full_path(const char* path);
    // called by every reader; the next line (CR LF or LF taken off) copied out
    // of buf into line; returns false at the end of the file and at a line
    // longer than level_line_max, which ends the reading for good
    bool read_line(std::string& line);
    // called by every reader when it is done; safe to call twice
    void close();

private:
    FILE* file = nullptr;
    bool ended = false;
};

// returns true when line begins with prefix (case-sensitive)
bool starts_with(const std::string& line, const char* prefix);
// returns true when line begins with the 18 characters of the separator line
bool is_separator_line(const std::string& line);
// returns the integer at the start of text: blanks and tabs skipped, a sign,
// then digits up to the first other character; no digits give 0; the value
// wraps to 32 bits, so 4294967295 reads as -1 (the bit pattern unsigned fields keep)
int int_value(const char* text);
// returns the decimal number at the start of text (sign, fraction, exponent)
// up to the first character that does not fit; no number gives 0
float real_value(const char* text);
// returns the rest of line after its first skip characters (empty when shorter)
std::string text_value(const std::string& line, size_t skip);
// returns the text between the first and last double quote; after the only
// one when there is one; the whole line when there is none
std::string quoted_file_name(const std::string& line);
// returns true and the value when token is a whole number within 32 bits
// signed (an optional sign, then only digits); false for anything else
bool whole_number(const char* begin, const char* end, int& value);
// returns a cell column or row read from a file, kept within the grid
// (0..map_grid_width-1 for x, 0..map_grid_height-1 for y)
int cell_x_value(const char* text);
int cell_y_value(const char* text);
// returns a pixel position read from a file, kept within one grid's size of
// the grid (-6400..12800 for x, -4800..9600 for y), so the movement and
// drawing code never meet a position whose sums overflow
int pixel_x_value(const char* text);
int pixel_y_value(const char* text);
// returns a camera position, lock or limit read from a file as a whole number
// (camera zones, doors), kept within the same room as pixel positions; -1
// (unlocked, no limit) and -999 (keep the camera's value) read as they are
float camera_x_value(const char* text);
float camera_y_value(const char* text);
// returns a camera limit read from a file as a real (a map's limits), kept
// within the same room, fractions kept
float camera_real_x_value(const char* text);
float camera_real_y_value(const char* text);

// called by the readers and the writer for a file they cannot open or make:
// a box in buffer with the message and the file name in double quotes under
// it, presented at once, then one key
void file_error_box(const char* message, const char* file_name);

#endif
