// The per-tick game-state machine.
#ifndef KELVORAN_SHELL_LOGIC_H
#define KELVORAN_SHELL_LOGIC_H

// Game states.
const int title_screen_state = -1;
const int pre_game_state = 0;
const int playing_state = 1;
const int finished_round_state = 2;
const int paused_state = 3;
const int time_up_state = 4;
const int choose_level_state = 5;

extern int game_state;   // one of the states above

// called by game_loop_pass once per logic period; runs one tick of the game
void do_logic();

#endif
