// The heads-up display pieces: plates, the hearts bar, the lives icon and
// the alarm clock with its hand and coloured faces.
#ifndef KELVORAN_TOOLS_ART_DRAWN_UI_HUD_H
#define KELVORAN_TOOLS_ART_DRAWN_UI_HUD_H

#include "tools/art/drawn.h"

#include "tools/art/drawn_ui_kit.h"

// called by drawn_ui_pictures; returns the HUD pictures with their file names
std::vector<drawn_picture_struct> ui_hud_pictures();
// called by the HUD and the medal makers; paints a bear's head (16x16 at
// scale 1) with its top-left corner at (x, y)
void ui_bear_head(ui_canvas_class& c, int x, int y, int scale, int fur, int muzzle);

#endif
