// Lines, values and the file error box shared by every level-file reader and the writer.
#include "level/lines.h"

#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <allegro.h>

#include "level/map.h"
#include "shell/datafile.h"
#include "shell/font_text.h"
#include "shell/loop.h"
#include "shell/notices.h"
#include "shell/paths.h"

const char* const separator_line = "[////////////////]";

bool level_file_class::open(const char* name)
{
    return open_full_path(full_filename(name).c_str());
}

bool level_file_class::open_full_path(const char* path)
{
    close();
    file = fopen(path, "rb");
    ended = false;
    return file != nullptr;
}

void level_file_class::close()
{
    if (file) fclose(file);
    file = nullptr;
    ended = true;
}

// A carriage return right before the line feed is part of the line end; any
// other carriage return is a character of the line.
bool level_file_class::read_line(std::string& line)
{
    if (!file || ended) return false;
    int c = getc_unlocked(file);
    if (c == EOF) {
        ended = true;
        return false;
    }
    int n = 0;
    while (c != EOF && c != '\n') {
        if (c == '\r') {
            int next = getc_unlocked(file);
            if (next == '\n') break;
            if (next != EOF) ungetc(next, file);
        }
        if (n == level_line_max) {  // a line too long ends the file
            ended = true;
            return false;
        }
        buf[n++] = (char)c;
        c = getc_unlocked(file);
    }
    buf[n] = 0;
    line.assign(buf, n);
    return true;
}

bool starts_with(const std::string& line, const char* prefix)
{
    return line.compare(0, strlen(prefix), prefix) == 0;
}

bool is_separator_line(const std::string& line)
{
    return line.compare(0, separator_line_length, separator_line) == 0;
}

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

int int_value(const char* text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t') p++;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    uint32_t value = 0;
    while (is_digit(*p)) value = value * 10u + (uint32_t)(*p++ - '0');
    if (negative) value = 0u - value;
    return (int)value;
}

float real_value(const char* text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t') p++;
    const char* start = p;
    if (*p == '+' || *p == '-') p++;
    const char* q = p;
    while (is_digit(*q)) q++;
    bool digits = q > p;
    if (*q == '.') {
        const char* f = q + 1;
        while (is_digit(*f)) f++;
        if (digits || f > q + 1) {
            digits = true;
            q = f;
        }
    }
    if (!digits) return 0.0f;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') e++;
        const char* ed = e;
        while (is_digit(*ed)) ed++;
        if (ed > e) q = ed;
    }
    std::string number(start, q);
    float value = strtof(number.c_str(), nullptr);
    // Out of range becomes the largest real, so the game never holds an infinity.
    if (value > FLT_MAX) value = FLT_MAX;
    if (value < -FLT_MAX) value = -FLT_MAX;
    return value;
}

std::string text_value(const std::string& line, size_t skip)
{
    return skip < line.size() ? line.substr(skip) : std::string();
}

std::string quoted_file_name(const std::string& line)
{
    size_t first = line.find('"');
    if (first == std::string::npos) return line;
    size_t last = line.rfind('"');
    if (last == first) return line.substr(first + 1);
    return line.substr(first + 1, last - first - 1);
}

bool whole_number(const char* begin, const char* end, int& value)
{
    const char* p = begin;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == end) return false;
    int64_t v = 0;
    for (; p < end; p++) {
        if (!is_digit(*p)) return false;
        v = v * 10 + (*p - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return false;
    value = (int)v;
    return true;
}

void file_error_box(const char* message, const char* file_name)
{
    if (buffer) {
        FONT* f = font_or_builtin(font_small);
        int h = text_height(f);
        std::string quoted = text_in_font(f, std::string("\"") + file_name + "\"");
        rectfill(buffer, 100, 100, SCREEN_W - 100, SCREEN_H - 100, makecol(64, 16, 0));
        textout_centre_ex(buffer, f, text_in_font(f, message).c_str(), SCREEN_W / 2, SCREEN_H / 2 - h / 2 - 7,
                          makecol(255, 144, 128), -1);
        textout_centre_ex(buffer, f, quoted.c_str(), SCREEN_W / 2, SCREEN_H / 2 - h / 2 + 5,
                          makecol(255, 255, 255), -1);
        present_buffer();
    }
    // The key that led here (F4 for a save) must not answer the box unseen.
    wait_for_box_answer();
}

static int kept_within(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

int cell_x_value(const char* text) { return kept_within(int_value(text), 0, map_grid_width - 1); }
int cell_y_value(const char* text) { return kept_within(int_value(text), 0, map_grid_height - 1); }
// Positions may lie a little off the grid (a bear dropped in from above the
// top); one grid's size of room on each side keeps every sum well within int.
int pixel_x_value(const char* text)
{
    const int w = map_grid_width * tile_size;
    return kept_within(int_value(text), -w, 2 * w);
}
int pixel_y_value(const char* text)
{
    const int h = map_grid_height * tile_size;
    return kept_within(int_value(text), -h, 2 * h);
}

static float real_kept_within(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Camera positions, locks and limits in the same room as positions: the
// camera's sums with the bear's position and the screen's size, and the
// conversions of those sums to whole pixels, never leave int.
float camera_x_value(const char* text) { return (float)pixel_x_value(text); }
float camera_y_value(const char* text) { return (float)pixel_y_value(text); }
float camera_real_x_value(const char* text)
{
    const float w = (float)(map_grid_width * tile_size);
    return real_kept_within(real_value(text), -w, 2 * w);
}
float camera_real_y_value(const char* text)
{
    const float h = (float)(map_grid_height * tile_size);
    return real_kept_within(real_value(text), -h, 2 * h);
}
