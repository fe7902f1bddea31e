// The one timed wait of the game flow (door passages, the chooser, fades).
// Tests make it instant and count it instead of sleeping.
#ifndef KELVORAN_PLATFORM_I_REST_H
#define KELVORAN_PLATFORM_I_REST_H

// called by every blocking pause of the game flow; sleeps ms milliseconds
// (the library's rest), or returns at once while waits are made instant
void game_rest(int ms);
// called by tests; true: every later game_rest returns at once
void set_rests_instant(bool instant);
// returns the milliseconds asked of game_rest since the program started
long rested_ms_so_far();

typedef void (*rest_answer_fn)(int ms);
// called by tests; every later game_rest calls fn with its milliseconds instead
// of sleeping, so a test can let its own clock run (nullptr: sleep or instant as set)
void set_rest_answer(rest_answer_fn fn);

#endif
