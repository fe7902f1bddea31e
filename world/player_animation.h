// The picture that follows the bear's movement.
#ifndef KELVORAN_WORLD_PLAYER_ANIMATION_H
#define KELVORAN_WORLD_PLAYER_ANIMATION_H

// called by do_logic right after the movement step (not while paused or timed
// out); sets bear to the picture of the bear's movement
void update_player_animation();

#endif
