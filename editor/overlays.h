// The debug and map-maker overlays.
#ifndef KELVORAN_EDITOR_OVERLAYS_H
#define KELVORAN_EDITOR_OVERLAYS_H

// Build setting, 0: when 1 the boundary codes and ramps are drawn in every
// frame outside the title, whatever mode is on.
extern bool& F_draw_boundrys;
// called by reset_game_globals; F_draw_boundrys as the game starts with it
void reset_overlay_settings();

// called by the frame outside the title; draws nothing unless the debug view,
// the map maker or the boundary overlay setting is on
void draw_map_maker_and_debug_stuff();

#endif
