// The title picture, the four title menu items, the medals, the no-medal
// bear and the chooser's stand-in for a missing level snapshot.
#ifndef KELVORAN_TOOLS_ART_DRAWN_UI_SCREENS_H
#define KELVORAN_TOOLS_ART_DRAWN_UI_SCREENS_H

#include "tools/art/drawn.h"

// called by drawn_ui_pictures; returns the screen pictures with their file names
std::vector<drawn_picture_struct> ui_screen_pictures();

#endif
