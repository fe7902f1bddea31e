// Pictures the asset tool draws with code rather than from a .pic grid.
#ifndef KELVORAN_TOOLS_ART_DRAWN_H
#define KELVORAN_TOOLS_ART_DRAWN_H

#include <allegro.h>

#include <vector>

struct drawn_picture_struct {
    const char* file;     // path relative to the output folder, e.g. "images/ops/go_banner.bmp"
    BITMAP* (*draw)();    // returns a new 24- or 32-bit bitmap; the tool saves and destroys it
};

// returns the code-drawn pictures of the characters, pickups and puffs
std::vector<drawn_picture_struct> drawn_actor_pictures();
// returns the code-drawn pictures of the HUD, banners, medals, screens, tiles and backgrounds
std::vector<drawn_picture_struct> drawn_ui_pictures();

#endif
