// The far parallax layers behind the hills: a range of snow-capped
// mountains and a row of drifting clouds, both repeating across their width.
#ifndef KELVORAN_TOOLS_ART_DRAWN_UI_SKYLINE_H
#define KELVORAN_TOOLS_ART_DRAWN_UI_SKYLINE_H

#include "tools/art/drawn.h"

// called by drawn_ui_pictures; returns the mountains and clouds with their file names
std::vector<drawn_picture_struct> ui_skyline_pictures();

#endif
