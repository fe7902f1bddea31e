// Outlined text and the time writers of the HUD, the awards and the screens.
// Every writer draws into buffer.  The printf-style writers format their text
// once (cut to 511 bytes) and then draw it as it stands: a '%' in the result
// is drawn as a '%'.  Text that is not a format goes through the *_text forms.
#ifndef KELVORAN_RENDER_TEXT_H
#define KELVORAN_RENDER_TEXT_H

#include <allegro.h>

#include <string>

#include "platform/i_ttf.h"

// Longest text a writer draws; longer formatted text is cut here.
const int outline_text_max = 511;

// Where x lies on a line of text.
enum text_align_type { align_left, align_centre, align_right };

// Outlined text: four black copies at x+1, x-1, y+1, y-1, then the face.
// called by the award variants; bitmap font, x the left edge
void write_outline(int x, int y, FONT* f, int colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// called by the title's credit line; bitmap font, x the centre
void write_outline_center(int x, int y, FONT* f, int colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// called by the awards and scores; TrueType at size (set and left so), x the
// left edge; black copies without antialiasing, the face antialiased
void write_outline_alfont_aa(int x, int y, ALFONT_FONT* f, int size, int colour, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
// as write_outline_alfont_aa with x the centre
void write_outline_center_alfont_aa(int x, int y, ALFONT_FONT* f, int size, int colour, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
// as write_outline_alfont_aa with x the right edge
void write_outline_right_alfont_aa(int x, int y, ALFONT_FONT* f, int size, int colour, const char* format, ...)
    __attribute__((format(printf, 6, 7)));

// The same outlines for text that is not a format; the outline colour is
// given, and for TrueType whether the outline copies are antialiased too.
// A size of 0 or less keeps the font's current size.
// called by the writers above, the HUD and the screens; bitmap font
void write_outline_text(int x, int y, FONT* f, int colour, const std::string& text, text_align_type align,
                        int outline_colour);
// called by the writers above, the HUD and the screens; TrueType
void write_outline_alfont_text(int x, int y, ALFONT_FONT* f, int size, int colour, const std::string& text,
                               text_align_type align, int outline_colour, bool outline_aa);

// Fields of a time in hundredths of a second.
// returns the minutes of t (t / 6000, toward zero)
int get_min(int t);
// returns the seconds of t after its minutes
int get_sec(int t);
// returns the hundredths of t (the sign of t)
int get_hun_sec(int t);
// returns a field's text: "0" before values below 10, else the value alone
std::string time_field_text(int value);

// Time writers at anchor (x, y); the 8x8 ones in the library's font, fields
// at x, x+22, x+42 and colons at x+15, x+35.
// called by the award texts; outlined, face in colour
void write_time_outline(int x, int y, int t, int colour);
// offered; every piece once in black
void write_time(int x, int y, int t);
// called by the kill-all award; gold bevel, its face flashing with ten_mili_seconds
void write_time_gold(int x, int y, int t);
// called by the kill-all award; silver bevel, its face flashing with ten_mili_seconds
void write_time_silver(int x, int y, int t);

// TrueType time writers in new_font at its current size.
// called by the HUD timer; fields centred at x+12, x+36, x+60 (y-5), colons at
// x+24, x+48 (y-6); faces antialiased but the first colon's
void write_time_outline__half_aa(int x, int y, int t, int colour);
// called by the HUD variants; as above with all five copies antialiased
void write_time_outline_aa(int x, int y, int t, int colour);
// offered; centred at x+4, x+28, x+52 (y-6), colons x+15, x+39 (y-8), all antialiased
void write_time_outline_aa_impact(int x, int y, int t, int colour);
// offered; left edges at x-1, x+21, x+41 (y-6), colons x+18, x+38 (y-8), all antialiased
void write_time_outline_aa_old(int x, int y, int t, int colour);

#endif
