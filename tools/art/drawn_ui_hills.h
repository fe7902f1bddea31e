// The default parallax background: two rows of rolling hills that repeat
// seamlessly across their width.
#ifndef KELVORAN_TOOLS_ART_DRAWN_UI_HILLS_H
#define KELVORAN_TOOLS_ART_DRAWN_UI_HILLS_H

#include "tools/art/drawn.h"

// called by drawn_ui_pictures; returns the background pictures with their file names
std::vector<drawn_picture_struct> ui_background_pictures();

#endif
