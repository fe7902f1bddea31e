// TrueType text on Allegro bitmaps, rasterised by FreeType.
// The only place in the game that knows FreeType; everything else sees an
// opaque ALFONT_FONT and these calls.
#ifndef KELVORAN_PLATFORM_I_TTF_H
#define KELVORAN_PLATFORM_I_TTF_H

#include <allegro.h>

struct ALFONT_FONT;

// called by initialize; starts the layer; returns 0, non-zero on failure
int alfont_init();
// called at shutdown after every font is destroyed
void alfont_exit();
// returns the font of a .ttf file at size 16, or nullptr (missing file, or the layer not started)
ALFONT_FONT* alfont_load_font(const char* filepathname);
// releases a font (nullptr is ignored)
void alfont_destroy_font(ALFONT_FONT* f);
// sets the pixel size used by every later call on f; returns 0, or -1 for a bad size
int alfont_set_font_size(ALFONT_FONT* f, int h);
// -1: text over a transparent background; else the background colour; returns the old mode
int alfont_text_mode(int mode);

// Text drawn with its top-left (or top-centre, top-right) at x, y: y is the top of
// the line, the baseline lies the font's ascender below it.  The format is
// printf's; the result (cut to 511 characters) is drawn as it stands, bytes as
// Latin-1.  Without _aa pixels are either set to color or left; with _aa each
// pixel's coverage mixes color into what is there.  A nullptr bitmap or font
// draws nothing.
void alfont_textprintf(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int color, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
void alfont_textprintf_centre(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int color, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
void alfont_textprintf_aa(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int color, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
void alfont_textprintf_centre_aa(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int color, const char* format, ...)
    __attribute__((format(printf, 6, 7)));
void alfont_textprintf_right_aa(BITMAP* bmp, ALFONT_FONT* f, int x, int y, int color, const char* format, ...)
    __attribute__((format(printf, 6, 7)));

// returns the width in pixels of str at the current size
int alfont_text_length(ALFONT_FONT* f, const char* str);
// returns the height in pixels of a line at the current size
int alfont_text_height(ALFONT_FONT* f);

// called by tests and benchmarks; returns how many glyphs were rasterised so far
// (drawn glyphs are kept per font and size, so repeated text adds nothing)
long alfont_glyphs_rendered();

#endif
