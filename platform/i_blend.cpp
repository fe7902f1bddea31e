// Placeholder until the blends land: a plain masked blit.
#include "platform/i_blend.h"

void fblend_trans(BITMAP* src, BITMAP* dst, int x, int y, int) { draw_sprite(dst, src, x, y); }
void fblend_rect_trans(BITMAP* dst, int x, int y, int w, int h, int color, int)
{
    rectfill(dst, x, y, x + w - 1, y + h - 1, color);
}
