// The bears and the power-ups, drawn masked into buffer.
#ifndef KELVORAN_RENDER_SPRITES_H
#define KELVORAN_RENDER_SPRITES_H

#include <allegro.h>

// called by the frame; the enemies of the current map
void draw_enemy_bears();
// called by the frame; the active power-ups of the current map
void draw_power_ups();
// called by the frame; the player, blinking while invincible
void draw_player_bear();
// called by the power-up and pickup drawing; returns the picture of a power-up
// type (1 heart, 2 key, 4 one-up), nullptr for any other type or a missing file
BITMAP* power_up_picture(int type);

#endif
