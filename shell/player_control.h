// The player's own input in a logic tick: the press edges, the cell under
// the bear and the step that steers the bear by the buttons.
#ifndef KELVORAN_SHELL_PLAYER_CONTROL_H
#define KELVORAN_SHELL_PLAYER_CONTROL_H

// returns the boundary code under the bear's centre, the cell the tick's
// triggers and ladder rules read
int tile_under_player();
// called by do_logic once a tick in every state; the press edges of up, A
// and B come back while their buttons are up
void update_release_flags();
// called by do_logic while playing (and during the score reveal) with
// tile_under_player; the tile triggers first, then speed, direction, jump and
// duck (not on a ladder), then the ladder rules
void steer_the_player(int tile);

#endif
