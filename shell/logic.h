// The per-tick game-state machine: the seven game states, the tick's own
// counters and press edges, and the build settings the tick reads.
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

extern int& game_state;             // one of the states above, -1 at start
extern int& pre_pause_gamestate;    // state a pause returns to
extern int& player_lives;           // 3 at start, never below 0, never reset
extern int& finished_round_counter;  // ticks of the score reveal, 500 at the exit
extern int& current_chain;          // kills since the bear last stood on the ground
extern int& chain_award;            // chain length on show
extern int& chain_award_counter;    // ticks the chain award stays on show
extern int& killed_em_all_counter;  // ticks the all-killed award stays on show

// Press edges of the function keys (the buttons' edges are in shell/input.h).
extern bool &release_f1, &release_f2, &release_f6;

// Build settings: fixed at build time, never changed while the game runs.
extern bool& no_time_limits;   // 1: the round clock never runs out
extern bool& no_killed_em_all;  // 1: the all-killed award is never counted down or drawn
extern bool& no_chain_awards;  // 1: no chain award on landing, no award texts
extern bool& F_disable_edits;  // 1: F1, F2 and the map maker are off

// Switched at run time.
extern bool& F_draw_backgrounds;  // F6 toggles the parallax backgrounds
extern bool& F_debug_mode;       // F1 (edits only): the debug view
extern bool& F_map_maker_mode;   // F2 (edits only): the map maker

// called by reset_game_globals; every value above back to the one the game starts with
void reset_tick_state();
// called by game_loop_pass once per logic period and by load_level; runs one tick of the game
void do_logic();
// returns true once this round's exit is reached: the finished state, or a
// pause taken from it; called by the contact test and the fall out of the map
bool round_is_finished();
// called by do_logic when edits are enabled; F1 and F2 toggle the debug view and the map maker
void debug_and_edits();

#endif
