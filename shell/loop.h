// Main loop, timers and frame presentation.
#ifndef KELVORAN_SHELL_LOOP_H
#define KELVORAN_SHELL_LOOP_H

#include <allegro.h>

extern volatile int& process;          // logic periods since the last tick; timer thread adds, loop zeroes
extern volatile int& ten_mili_seconds;  // round clock in hundredths; timer thread adds, round flow resets
extern volatile bool& abort_game;      // leaves the main loop at the top of the next pass

extern bool page_flipping_on;          // two video pages; false: memory buffer copied to the screen
extern bool& smooth_as_possible;       // with page flipping, 100 ticks a second instead of 72
extern bool& screen_is_black;          // set by the fades: a frame shows only black
// called by reset_game_globals; the three counters, smooth_as_possible and
// screen_is_black as the game starts with them (the pages, the buffer and
// page_flipping_on belong to the screen and stay)
void reset_loop_state();

extern BITMAP* page1;                  // video pages, made only with page flipping
extern BITMAP* page2;
extern BITMAP* buffer;                 // what every frame, notice and box is drawn into

// Timer periods in the library's 1,193,181 Hz clock.
const int logic_period_100 = 1193181 / 100;        // 11931
const int logic_period_72 = 1193181 / 72;          // 16571
const int seconds_period = 10 * (1193181 / 1000);  // 11930

void process_timer();     // timer thread: process + 1
void seconds_timer();     // timer thread: ten_mili_seconds + 1

// called by initialize; returns the process_timer period for the current settings
int logic_timer_period();
// called by initialize; installs both callbacks; returns 0, or 1 after printing its failure
int initialize_timers();

// Milliseconds a pass with no tick due waits when frames go through a memory buffer.
const int idle_pass_rest_ms = 1;

// called by _mangled_main; runs passes until abort_game
void game_loop();
// called by game_loop; one pass: at most one tick, then input poll and frame;
// with a memory buffer, a pass with no tick due polls and waits instead of drawing
void game_loop_pass();
// called by game_loop_pass and _mangled_main; composes and shows one frame
void update_buffer();
// called by update_buffer, notices and boxes; shows buffer (page flip or copy)
void present_buffer();

#endif
