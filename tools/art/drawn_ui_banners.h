// The word banners: ready, go, paused, congratulations, time up and the
// level chooser's heading.
#ifndef KELVORAN_TOOLS_ART_DRAWN_UI_BANNERS_H
#define KELVORAN_TOOLS_ART_DRAWN_UI_BANNERS_H

#include "tools/art/drawn.h"

// called by drawn_ui_pictures; returns the banner pictures with their file names
std::vector<drawn_picture_struct> ui_banner_pictures();

#endif
