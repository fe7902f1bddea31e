// The bears and the power-ups, drawn masked into buffer.
#ifndef KELVORAN_RENDER_SPRITES_H
#define KELVORAN_RENDER_SPRITES_H

// called by the frame; the enemies of the current map
void draw_enemy_bears();
// called by the frame; the active power-ups of the current map
void draw_power_ups();
// called by the frame; the player, blinking while invincible
void draw_player_bear();

#endif
