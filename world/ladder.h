// Ladders: getting on, climbing and getting off, as the logic tick drives them.
#ifndef KELVORAN_WORLD_LADDER_H
#define KELVORAN_WORLD_LADDER_H

// called by the logic tick in play, after the jump and duck inputs, with the
// boundary code under the player's centre read at the start of the tick; puts
// the player on a ladder when up or down is held over one, sets the climbing
// speeds from up and down, takes it off when the centre left the ladder, and
// jumps it off on a press of B
void apply_ladder_rules(int tile);

#endif
