// Translucent blits on 15-, 16- and 32-bit bitmaps (other depths and
// mixed depths work too, pixel by pixel), and the library's own translucent
// sprites made fast.  The first two clip to dst's clip
// rectangle, take alpha values outside 0..255 as the nearest end, and leave
// the library's blender as it was.
#ifndef KELVORAN_PLATFORM_I_BLEND_H
#define KELVORAN_PLATFORM_I_BLEND_H

#include <allegro.h>

// called by the menus and fades; mixes src into dst with its top-left at x, y
// by alpha fact (0 keeps dst, 255 is src); src's mask-colour pixels are skipped
void fblend_trans(BITMAP* src, BITMAP* dst, int x, int y, int fact);
// called by the pause screen and fades; mixes a w x h rectangle of colour
// (packed for dst) into dst by alpha fact
void fblend_rect_trans(BITMAP* dst, int x, int y, int w, int h, int color, int fact);

// called by the HUD and fades; draws src onto dst with its top-left at x, y
// exactly as the library's draw_trans_sprite(dst, src, x, y) draws it after
// set_trans_blender(0, 0, 0, alpha), pixel for pixel: 15- and 16-bit memory
// bitmaps of one depth row by row, anything else (and alpha outside 0..255)
// through the library's own call, which is then left with that blender selected
void fblend_library_trans_sprite(BITMAP* src, BITMAP* dst, int x, int y, int alpha);
// called by the HUD; the same after set_multiply_blender(255, 255, 255, alpha)
// (the multiply blender darkens dst by src, then mixes that in by alpha)
void fblend_library_multiply_sprite(BITMAP* src, BITMAP* dst, int x, int y, int alpha);

// called by the tests and the benchmark; true makes the row-by-row blits take
// the portable rows even where SSE2 ones are built (they give the same pixels)
void fblend_use_portable_rows(bool on);

#endif
