// One logic tick.  The state machine's steps join here as the world lands;
// for now a tick only ages the help line.
#include "shell/logic.h"

#include "shell/notices.h"

int game_state = title_screen_state;
int pre_pause_gamestate = 0;
int player_lives = 3;
int finished_round_counter = 0;
int current_chain = 0;
int chain_award = 0;
int chain_award_counter = 0;
int killed_em_all_counter = 0;
bool release_f1 = false, release_f2 = false, release_f6 = false;
bool no_time_limits = true;
bool no_killed_em_all = true;
bool no_chain_awards = false;
#ifndef KELVORAN_DISABLE_EDITS_DEFAULT
#define KELVORAN_DISABLE_EDITS_DEFAULT true  // the build option KELVORAN_EDITS makes it false
#endif
bool F_disable_edits = KELVORAN_DISABLE_EDITS_DEFAULT;
bool F_draw_backgrounds = true;
bool F_debug_mode = false;
bool F_map_maker_mode = false;

void debug_and_edits() {}

void do_logic()
{
    update_help_message();
    if (game_state != paused_state) update_help_message();
}
