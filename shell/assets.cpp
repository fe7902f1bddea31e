// The asset catalogue.  Loading joins with the game's own asset files.
#include "shell/assets.h"

BITMAP *bear1, *bear2, *bear3, *bear4, *bear_duck, *bear;
BITMAP *bear_climb1, *bear_climb2, *bear_in_air;
BITMAP *bad_bear_pic1, *bad_bear_pic2, *bad_bear2_pic1, *bad_bear2_pic2;
BITMAP *power_up_key, *power_up_heart, *poof;
BITMAP *time_bground, *life_icon, *stat_hearts, *stat_bground, *stat_bground_hearts;
BITMAP *clock_icon, *clock_dial;
BITMAP *clock_face_overlay_r, *clock_face_overlay_g, *clock_face_overlay_y;
BITMAP *ready_banner, *go_banner, *paused_banner, *one_up, *no_bears;
BITMAP *medal_gold, *medal_silver, *medal_bronze;
BITMAP *title_graphic, *title_options, *title_new_game, *title_load_game, *title_exit;
BITMAP *congradulations, *time_up;

SAMPLE *menu_move, *menu_select, *menu_select2, *pause_sample, *unpause_sample;
SAMPLE *one_up_sample, *pickup_key_sample, *door_open_sample, *door_close_sample;
SAMPLE *door_locked_sample, *cha_ching, *power_up_sample_heart, *jump_sample;

ALFONT_FONT* new_font = nullptr;

bool blood_censored = false;

void load_game() {}
void destroy_game() {}
