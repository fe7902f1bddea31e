// Not drawn yet: these join with the screens and sprites.
#include "render/sprites.h"

void draw_enemy_bears() {}
void draw_power_ups() {}
void draw_player_bear() {}
