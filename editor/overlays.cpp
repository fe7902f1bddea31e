// The overlay entry: the mode's caption and panel, the pointer's cell with its
// coordinates and cross-hair, then the boundary codes and ramps when wanted.
#include "editor/overlays.h"

#include <allegro.h>

#include "editor/boundary_overlay.h"
#include "editor/map_maker.h"
#include "editor/panels.h"
#include "level/map.h"
#include "shell/datafile.h"
#include "shell/input.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "world/camera.h"

namespace {

// The overlays' setting as the game starts with it; reset_overlay_settings puts it back.
struct overlay_settings_struct {
    // False at start; when set, the boundary codes and ramps are drawn even outside the debug view
    // and the map maker.
    bool F_draw_boundrys = false;
};

overlay_settings_struct overlay_settings;

}  // namespace

// Aliases the field of the namespace-local struct, so the whole-struct assignment in
// reset_overlay_settings also resets what this reference reads.
bool& F_draw_boundrys = overlay_settings.F_draw_boundrys;

void reset_overlay_settings() { overlay_settings = overlay_settings_struct(); }

// A code in 1..16, so draw_boundry_block draws it through its solid-sides branch, in the colour
// given, around the pointer's cell.
static const int all_sides_block = 11;

static void draw_pointer_cell_box(int color)
{
    // Map pixel of the cell minus the truncated camera, the same offsets the boundary overlay
    // uses: mouse_x 40 with camera.x 100.7 gives column 8 and x = 128 - 100 = 28.
    draw_boundry_block(buffer, tile_size * pointer_cell_column() - (int)camera.x,
                       tile_size * pointer_cell_row() - (int)camera.y, all_sides_block, color);
}

static void draw_caption(FONT* f, const char* text)
{
    // Set one text height above the screen's bottom edge, so the caption sits against it.
    textout_ex(buffer, f, text, 2, SCREEN_H - text_height(f), makecol(128, 128, 128), -1);
}

static void draw_pointer_coordinates(FONT* f)
{
    rectfill(buffer, SCREEN_W - 100, 1, SCREEN_W - 15, 9, makecol(0, 0, 0));
    textprintf_ex(buffer, f, SCREEN_W - 96, 2, makecol(128, 128, 255), -1, "Mouse + (%d,%d)", pointer_cell_column(),
                  pointer_cell_row());
    // Drawn after the black box and the text, so the cursor lies on top of both.
    draw_mouse_cursor(makecol(255, 255, 255));
}

void draw_map_maker_and_debug_stuff()
{
    if (!buffer) return;
    FONT* f = font_or_builtin(font_x_small);
    // The debug view takes precedence: when both modes are on, only the blue box and the debug
    // caption show, and there is no pen box.
    if (F_debug_mode) {
        draw_debug_info();
        draw_pointer_cell_box(makecol(128, 128, 255));
        draw_caption(f, "Debug Mode");
    } else if (F_map_maker_mode) {
        draw_pointer_cell_box(makecol(255, 0, 0));
        draw_caption(f, "Map Edit Mode (F4-Save)");
        draw_pen_info();
    }
    if (F_debug_mode || F_map_maker_mode) draw_pointer_coordinates(f);
    bool painting_boundrys = F_map_maker_mode && drawing_destination == paint_boundrys;
    // Drawn last, over the panels and the cursor, whenever the debug view, the setting or boundary
    // painting in the map maker is on.
    if (F_debug_mode || F_draw_boundrys || painting_boundrys) {
        draw_map_boundrys_in_view(buffer, (int)camera.x, (int)camera.y);
        draw_ramps();
    }
}
