// Notices, blocking error boxes, the help line and small utilities.
#ifndef KELVORAN_SHELL_NOTICES_H
#define KELVORAN_SHELL_NOTICES_H

#include <allegro.h>

#include <cstdint>
#include <string>

extern std::string& help_message_text;  // the help line's text
extern int& help_message_color;        // its colour, packed for the screen
extern int& help_message_counter;      // drawn while above 0
// called by reset_game_globals; the help line as the game starts with it (empty)
void reset_notice_state();

// A formatted text is cut to this many characters.
const int notice_text_max = 511;

// returns the printf-style text as a string, cut to notice_text_max
std::string gimme_a_string(const char* format, ...) __attribute__((format(printf, 1, 2)));
// returns the formatted text in storage valid until the next call
const char* gimme_a_char(const char* format, ...) __attribute__((format(printf, 1, 2)));

// called by start-up; draws a formatted line into buffer and presents it at once
void write_notice(FONT* f, int x, int y, int color, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// Where an error box is drawn: its filled rectangle and the text's top-left.
struct error_box_layout_struct {
    int x1, y1, x2, y2;   // both corners included
    int text_x, text_y;   // centre x and top y of the text (of its first line)
    int line_step;        // from the top of one line of the text to the next
};
// returns the box for a text of width text_w (its widest line), line height
// text_h and lines lines on a screen_w x screen_h screen; each line past the
// first makes the box one line_step taller at the bottom
error_box_layout_struct error_box_layout(int text_w, int text_h, int screen_w, int screen_h,
                                         int lines = 1);
// called by every error box once it shows: empties the key buffer (the game
// never reads it in play, so keys typed before the box must not answer it),
// waits for one key through wait_for_key (any key answers, F12 too), and
// empties the buffer again
int wait_for_box_answer();
// called by doors, zones and ramps; the box in buffer, presented, then one key
void my_error_message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// called by the catalogue and the splat list; the box straight on the screen, then one key
void my_error_message2(const char* format, ...) __attribute__((format(printf, 1, 2)));
// called by the map reader (a missing block), the doors and the catalogue: while
// a graphics mode is set, the text in the game's own box as my_error_message
// shows it, answered by one key; before a mode, the library's message box
void show_message(const char* format, ...) __attribute__((format(printf, 1, 2)));
// draws the box with an already formatted text into a bitmap, a line of the
// box for each line of the text (no key wait); returns where it was drawn
error_box_layout_struct draw_error_box(BITMAP* where, const char* text);

// called by the game flow; shows a line at the bottom for 300 counts
void start_help_message(const std::string& text, int color);
// called by do_logic twice a tick (once while paused); counts down to 0
void update_help_message();
// called by the frame; the line centred at the bottom while its count lasts
void draw_help_message();
// empties the help line at once
void clear_help_message();

// called for each enemy killed; adds to player_score
void assign_points(int points);

// Two 32-bit values packed bit for bit into one 64-bit pair, first in the low half.
uint64_t coord(float a, float b);
uint64_t coord(int a, int b);
// returns the y at x of the line through (x1, y1) and (x2, y2)
long double point_on_a_line_y(int x1, int y1, int x2, int y2, float x);

#endif
