// The title demo: the bear running and hopping across the title-screen level
// behind the title menu and the level chooser.
#ifndef KELVORAN_SHELL_TITLE_DEMO_H
#define KELVORAN_SHELL_TITLE_DEMO_H

extern int& stupid_play_counter;  // ticks until the demo bear's next random hop; never reset
// called by reset_game_globals; the demo's hop counter as the game starts with it
void reset_title_demo_state();

// called by the tick's steps; true in the title and chooser states, where the demo runs
bool demo_state_is_on();
// called by the stomp and pickup tests; true in the title and chooser states
// and in the own tick of a start of the title level, where nothing is earned
bool title_demo_is_playing();
// called by do_logic in the title and chooser states; one step of the demo bear
void fake_play_game();

#endif
