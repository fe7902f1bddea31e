// The bear meets the world: stomps and contact damage with the enemies, and
// the pickups of hearts, keys and one-ups.
#ifndef KELVORAN_WORLD_INTERACTIONS_H
#define KELVORAN_WORLD_INTERACTIONS_H

// called by do_logic once per tick in every state, before the movement step;
// stomps, kills and contact damage with the current map's enemies
void test_player_enemy_collisions();
// called by do_logic once per tick in every state, early in the tick;
// collects the current map's power-ups the bear touches
void test_player_power_up_collisions();

#endif
