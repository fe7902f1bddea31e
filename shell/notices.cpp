// Text shown to the player: start-up notices, error boxes and the help line.
#include "shell/notices.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/i_keywait.h"
#include "shell/datafile.h"
#include "shell/font_text.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "world/score.h"

namespace {

// The help line's values as the game starts with them; reset_notice_state puts them back.
struct help_line_struct {
    std::string help_message_text = "";
    int help_message_color = 0xffff;  // white in 16-bit colour
    int help_message_counter = 0;
};

help_line_struct help_line;

}  // namespace

std::string& help_message_text = help_line.help_message_text;
int& help_message_color = help_line.help_message_color;
int& help_message_counter = help_line.help_message_counter;

void reset_notice_state() { help_line = help_line_struct(); }

// Formats once into a bounded buffer; the result is drawn as it stands.
static std::string vformat(const char* format, va_list args)
{
    char text[notice_text_max + 1];
    vsnprintf(text, sizeof text, format, args);
    return text;
}

std::string gimme_a_string(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = vformat(format, args);
    va_end(args);
    return s;
}

const char* gimme_a_char(const char* format, ...)
{
    static char text[notice_text_max + 1];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

void write_notice(FONT* f, int x, int y, int color, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    if (f && buffer) textout_ex(buffer, f, text_in_font(f, text).c_str(), x, y, color, -1);
    if (buffer) present_buffer();
}

error_box_layout_struct error_box_layout(int text_w, int text_h, int screen_w, int screen_h,
                                         int lines)
{
    error_box_layout_struct b;
    b.line_step = text_h + 4;
    b.x1 = screen_w / 2 - (text_w + 40) / 2;
    b.y1 = 100;
    b.x2 = screen_w / 2 + (text_w + 20) / 2;
    b.y2 = screen_h - 100 + (lines > 1 ? (lines - 1) * b.line_step : 0);
    b.text_x = screen_w / 2;
    b.text_y = screen_h / 2 - text_h / 2 - 7;
    return b;
}

// The lines of a text, split at its line feeds.
static std::vector<std::string> lines_of(const char* text)
{
    std::vector<std::string> lines(1);
    for (const char* p = text; *p; p++) {
        if (*p == '\n') lines.emplace_back();
        else lines.back() += *p;
    }
    return lines;
}

error_box_layout_struct draw_error_box(BITMAP* where, const char* text)
{
    FONT* f = font_or_builtin(font_small);
    std::vector<std::string> lines = lines_of(text_in_font(f, text).c_str());
    int widest = 0;
    for (const std::string& l : lines) {
        int w = text_length(f, l.c_str());
        if (w > widest) widest = w;
    }
    error_box_layout_struct b =
        error_box_layout(widest, text_height(f), SCREEN_W, SCREEN_H, (int)lines.size());
    if (!where) return b;
    rectfill(where, b.x1, b.y1, b.x2, b.y2, makecol(64, 16, 0));
    for (size_t k = 0; k < lines.size(); k++)
        textout_centre_ex(where, f, lines[k].c_str(), b.text_x, b.text_y + (int)k * b.line_step,
                          makecol(255, 160, 128), -1);
    return b;
}

int wait_for_box_answer()
{
    clear_keybuf();
    int k = wait_for_key();
    clear_keybuf();
    return k;
}

// The box in buffer (on the screen when there is no buffer), presented, then one key.
static void show_error_box(const std::string& text)
{
    draw_error_box(buffer ? buffer : screen, text.c_str());
    if (buffer) present_buffer();
    wait_for_box_answer();
}

void my_error_message(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    show_error_box(text);
}

void my_error_message2(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    draw_error_box(screen, text.c_str());
    wait_for_box_answer();
}

// Before a graphics mode there is no frame to draw into, and the library's box
// works; once the game holds the window and the keyboard, the library's box (an
// outside window on X11) could not be answered, so the game draws its own.
void show_message(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    if (!screen) {
        allegro_message("%s", text.c_str());
        return;
    }
    show_error_box(text);
}

void start_help_message(const std::string& text, int color)
{
    help_message_text = text;
    help_message_color = color;
    help_message_counter = 300;
}

void update_help_message()
{
    if (help_message_counter > 0) help_message_counter--;
}

void draw_help_message()
{
    if (help_message_counter <= 0 || !font_med || !buffer) return;
    int y = SCREEN_H - text_height(font_med) - 10;
    textout_centre_ex(buffer, font_med, text_in_font(font_med, help_message_text).c_str(), SCREEN_W / 2, y,
                      help_message_color, -1);
}

void clear_help_message()
{
    help_message_text = "";
    help_message_counter = 0;
}

void assign_points(int points) { player_score += points; }

uint64_t coord(float a, float b)
{
    uint32_t lo, hi;
    memcpy(&lo, &a, sizeof lo);
    memcpy(&hi, &b, sizeof hi);
    return (uint64_t)hi << 32 | lo;
}

uint64_t coord(int a, int b)
{
    return (uint64_t)(uint32_t)b << 32 | (uint32_t)a;
}

long double point_on_a_line_y(int x1, int y1, int x2, int y2, float x)
{
    // Differences in long double: in int they could overflow before widening.
    long double dy = (long double)y1 - (long double)y2;
    long double dx = (long double)x1 - (long double)x2;
    return dy / dx * ((long double)x - (long double)x2) + (long double)y2;
}
