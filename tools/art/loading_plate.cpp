// Drawing the loading plate.
#include "tools/art/loading_plate.h"

BITMAP* make_loading_plate(FONT* text_font)
{
    const char* word = "Loading...";
    int w = text_length(text_font, word) + 16, h = text_height(text_font) + 8;
    BITMAP* bmp = create_bitmap_ex(24, w, h);
    if (!bmp) return nullptr;
    // Magenta is the mask colour at this depth, so the background is see-through when the plate is
    // drawn masked.
    clear_to_color(bmp, makecol(255, 0, 255));
    int edge = makecol(0, 0, 0), face = makecol(40, 48, 88), light = makecol(92, 104, 160);
    // Two black rectangles, one a pixel narrower and one a pixel shorter, leave the four corner
    // pixels masked, which rounds the plate.
    rectfill(bmp, 1, 0, w - 2, h - 1, edge);
    rectfill(bmp, 0, 1, w - 1, h - 2, edge);
    rectfill(bmp, 1, 1, w - 2, h - 2, face);
    hline(bmp, 2, 1, w - 3, light);
    int tx = 8, ty = 4;
    // A black copy one pixel down and right gives the text a shadow; -1 leaves the space behind
    // the letters untouched.
    textout_ex(bmp, text_font, word, tx + 1, ty + 1, edge, -1);
    textout_ex(bmp, text_font, word, tx, ty, makecol(255, 236, 150), -1);
    return bmp;
}
