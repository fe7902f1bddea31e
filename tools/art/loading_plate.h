// The "Loading..." plate shown while the game starts and while maps load.
#ifndef KELVORAN_TOOLS_ART_LOADING_PLATE_H
#define KELVORAN_TOOLS_ART_LOADING_PLATE_H

#include <allegro.h>

// called by the tool; returns a new 24-bit picture: a dark rounded plate with
// the word in text_font on a mask-coloured background
BITMAP* make_loading_plate(FONT* text_font);

#endif
