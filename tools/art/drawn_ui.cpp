/*
 * Gathers the interface pictures from each kind's maker into one list, in a fixed order.
 */
#include "tools/art/drawn.h"

#include "tools/art/drawn_ui_banners.h"
#include "tools/art/drawn_ui_hills.h"
#include "tools/art/drawn_ui_hud.h"
#include "tools/art/drawn_ui_screens.h"
#include "tools/art/drawn_ui_skyline.h"
#include "tools/art/drawn_ui_tiles.h"

// The interface pictures, gathered from the files that draw each kind.
std::vector<drawn_picture_struct> drawn_ui_pictures()
{
    std::vector<drawn_picture_struct> all;
    // The pictures come out HUD first and skyline last, each kind keeping its own order.
    for (auto part : {ui_hud_pictures, ui_banner_pictures, ui_screen_pictures, ui_tile_pictures,
                      ui_background_pictures, ui_skyline_pictures})
        for (const auto& p : part()) all.push_back(p);
    return all;
}
