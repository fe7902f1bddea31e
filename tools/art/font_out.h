// Bitmap fonts from .font sources: the grabber's image layout and live fonts.
#ifndef KELVORAN_TOOLS_ART_FONT_OUT_H
#define KELVORAN_TOOLS_ART_FONT_OUT_H

#include <allegro.h>

#include "tools/art/font_format.h"

// called by the datafile step; returns a new 8-bit bitmap in the layout the
// library grabs fonts from: colour 255 around each character, 0 paper, 1 ink
// (two colours only, so the font is grabbed as a monochrome font)
BITMAP* font_grab_image(const font_source_struct& f);
// the palette to save that image with
void font_grab_palette(PALETTE pal);
// called by the tool for its own drawing (sheet, loading plate); returns a new
// monochrome FONT made from the source
FONT* font_of_source(const font_source_struct& f);

#endif
