// The title demo: the bear running and hopping across the title-screen level
// behind the title menu and the level chooser.
#ifndef KELVORAN_SHELL_TITLE_DEMO_H
#define KELVORAN_SHELL_TITLE_DEMO_H

extern int& stupid_play_counter;  // ticks until the demo bear's next random hop; never reset
// called by reset_game_globals; the demo's hop counter as the game starts with it
void reset_title_demo_state();

// called by the tick's steps; true in the title and chooser states, where the
// demo steers the bear and its falls restart the title level
bool in_title_or_chooser_state();
// called by the stomp and pickup tests; false where the bear is the demo's:
// in the title and chooser states, and in the own tick of a start of the title
// level (the state is the countdown's then).  The demo stomps and collects as a
// player would, but the score and the lives are the player's.
bool the_player_earns();
// called by do_logic in the title and chooser states; one step of the demo bear
void fake_play_game();

#endif
