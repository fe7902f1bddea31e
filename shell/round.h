// The round: level start and restart, the ready/go countdown, the round clock
// and the award timers, with the round's counters.
#ifndef KELVORAN_SHELL_ROUND_H
#define KELVORAN_SHELL_ROUND_H

#include <string>

// "title_screen_level.lv2": the level played behind the title menu, left out of the chooser.
extern std::string& title_screen_level;
// Bare file name (in "levels and maps") of the level being played; set by the
// chooser and by the catalogue's return to the title, read by restarts, doors
// and the level writer.
extern std::string& level_to_start;

// Round counters: times in hundredths of a second, counters in ticks.
extern int& pre_game_counter;           // ticks left of the countdown, 260 at a start
extern int& go_banner_counter;          // ticks the GO banner shows, 60 at the start of play
extern int& award_counter;              // ticks the multi-kill award shows
extern int& ellapsed_time;              // round time of the last playing tick
extern int& time_left_in_round;         // the level's limit minus the round time
extern int& clock_time_suspended_at;    // the clock saved while it is held
extern int& time_when_completed;        // round time at the exit
extern int& time_to_kill_all_the_bears;  // round time of the last kill, -1 until then
extern int& num_of_enemies_left;        // enemies of the level still alive
extern int& simultanious_kill;          // enemies killed in one tick of a multi-kill
extern int& total_points_in_the_fer;    // points of that multi-kill
extern bool& F_show_congrats_banner;    // the congratulations banner is on
// called by reset_game_globals; the values above back to the ones the game starts with
void reset_round_state();

// called by load_game, the chooser, restart_level and the tick's death step;
// starts the level file name of "levels and maps" and runs one tick; always completes
void load_level(const char* name);
// called by the tick's death step; true while load_level runs its own tick
bool level_start_is_running();
// called by the pause menu; load_level(level_to_start)
void restart_level();
// called by load_level; the reset of a round (the GO banner of the last one ends with it)
void restart_stats();
// called by the countdown and the contact test; true while the countdown holds the bear in place
bool countdown_holds_the_bear();
// called by the tick's world update; the countdown and the start of play
void update_pre_game();
// called by the tick while playing; the round time and the time left
void update_clocks();
// called by the tick's world update; floating numbers and the award counters
void update_award_timers();
// called by the pause and the doors; saves the round clock
void hold_round_clock();
// called by the unpause and the doors; puts the saved clock back, so held time never counts
void release_round_clock();

#endif
