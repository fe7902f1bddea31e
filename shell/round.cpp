#include "shell/round.h"

std::string title_screen_level = "title_screen_level.lv2";
std::string level_to_start = title_screen_level;

int pre_game_counter = 0;
int go_banner_counter = 0;
int award_counter = 0;
int ellapsed_time = 0;
int time_left_in_round = 0;
int clock_time_suspended_at = 0;
int time_when_completed = 0;
int time_to_kill_all_the_bears = -1;
int num_of_enemies_left = 0;
int simultanious_kill = 0;
int total_points_in_the_fer = 0;
bool F_show_congrats_banner = false;

void load_level(const char*) {}
void restart_level() {}
void restart_stats() {}
void update_pre_game() {}
void update_clocks() {}
void update_award_timers() {}
void hold_round_clock() {}
void release_round_clock() {}
