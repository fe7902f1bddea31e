// Translucent blits on 15-, 16- and 32-bit bitmaps.
#ifndef KELVORAN_PLATFORM_I_BLEND_H
#define KELVORAN_PLATFORM_I_BLEND_H

#include <allegro.h>

// mixes src into dst with its top-left at x, y by alpha fact (0 keeps dst,
// 255 is src); pixels of the mask colour (255, 0, 255) are skipped
void fblend_trans(BITMAP* src, BITMAP* dst, int x, int y, int fact);
// mixes a filled rectangle of colour (packed for dst) into dst by alpha fact
void fblend_rect_trans(BITMAP* dst, int x, int y, int w, int h, int color, int fact);

#endif
