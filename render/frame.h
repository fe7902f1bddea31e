// Composition of one frame.
#ifndef KELVORAN_RENDER_FRAME_H
#define KELVORAN_RENDER_FRAME_H

extern bool& hide_hud;      // build setting, 1 (without time limits): no HUD
extern bool& no_kills_left;  // build setting, 1: no floating enemies-left numbers and one-ups
// called by reset_game_globals; the two settings as the game starts with them
void reset_frame_settings();

// The size of new_font for the focused level's name in the chooser.
const int chooser_name_size = 16;

// Where the level chooser's overlay puts its parts on the screen.
struct chooser_overlay_layout_struct {
    int shade_x, shade_y, shade_w, shade_h;  // the translucent black square
    int banner_x, banner_y;                  // top-left of the chooser's banner
    int name_x, name_y;                      // top-centre of the focused level's name
    int snapshot_x, snapshot_y;              // top-left of its snapshot
};

// returns the overlay's places on a screen_w x screen_h screen for a banner and
// a snapshot of those widths (halves and thirds truncated toward zero)
chooser_overlay_layout_struct chooser_overlay_layout(int screen_w, int screen_h, int banner_w,
                                                     int snapshot_w);

// called by update_buffer and the fades; draws the whole picture of the game into
// buffer, first covering all of it with the map's background colour
void draw_to_buffer();

#endif
