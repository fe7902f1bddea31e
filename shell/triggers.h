// Tile triggers under the player's centre while playing: doors, the exit,
// the camera release and camera zones.
#ifndef KELVORAN_SHELL_TRIGGERS_H
#define KELVORAN_SHELL_TRIGGERS_H

extern int& total_enemies_killed;  // enemies killed when the exit was reached
// called by reset_game_globals; the exit's kill count back to 0
void reset_trigger_state();

// called by do_logic while playing (and during the score reveal) with the
// boundary code under the player's centre
void check_function_behind_player(int code);
// called when a locked door has just been unlocked; the map's pictures stay
void change_door_graphic_to_unlocked();

#endif
