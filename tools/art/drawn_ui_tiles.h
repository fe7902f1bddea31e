// The first tile set: ground, stone, planks, ladder, ramps, door, exit and
// a few decorations, all 16x16 cells or whole multiples of them.
#ifndef KELVORAN_TOOLS_ART_DRAWN_UI_TILES_H
#define KELVORAN_TOOLS_ART_DRAWN_UI_TILES_H

#include "tools/art/drawn.h"

// called by drawn_ui_pictures; returns the tile pictures with their file names
std::vector<drawn_picture_struct> ui_tile_pictures();

#endif
