// The bear's picture and its debug box; they join with the sprites.
#include "world/player_animation.h"

#include "world/player.h"

void update_player_animation() {}
void character_class::draw_bounding_box(BITMAP*) {}
