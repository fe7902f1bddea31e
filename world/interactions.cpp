// Stomps, contact damage and pickups; they join with the effect lists.
#include "world/interactions.h"

void test_player_enemy_collisions() {}
void test_player_power_up_collisions() {}
