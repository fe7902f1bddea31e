// The asset catalogue: every fixed picture, sample and the TrueType font.
#ifndef KELVORAN_SHELL_ASSETS_H
#define KELVORAN_SHELL_ASSETS_H

#include <allegro.h>

#include "platform/i_ttf.h"

// Pictures (nullptr when the file failed to load).
extern BITMAP *bear1, *bear2, *bear3, *bear4, *bear_duck, *bear;
extern BITMAP *bear_climb1, *bear_climb2, *bear_in_air;
extern BITMAP *bad_bear_pic1, *bad_bear_pic2, *bad_bear2_pic1, *bad_bear2_pic2;
extern BITMAP *power_up_key, *power_up_heart, *poof;
extern BITMAP *time_bground, *life_icon, *stat_hearts, *stat_bground, *stat_bground_hearts;
extern BITMAP *clock_icon, *clock_dial;
extern BITMAP *clock_face_overlay_r, *clock_face_overlay_g, *clock_face_overlay_y;
extern BITMAP *ready_banner, *go_banner, *paused_banner, *one_up, *no_bears;
extern BITMAP *medal_gold, *medal_silver, *medal_bronze;
extern BITMAP *title_graphic, *title_options, *title_new_game, *title_load_game, *title_exit;
extern BITMAP *congradulations, *time_up;

// Samples (nullptr when the file failed to load).
extern SAMPLE *menu_move, *menu_select, *menu_select2, *pause_sample, *unpause_sample;
extern SAMPLE *one_up_sample, *pickup_key_sample, *door_open_sample, *door_close_sample;
extern SAMPLE *door_locked_sample, *cha_ching, *power_up_sample_heart, *jump_sample;

extern ALFONT_FONT* new_font;  // new_font_file
const char* const new_font_file = "fonts/arialbd.ttf";  // under the executable's folder

extern bool& blood_censored;   // kill puff and kill sounds without blood
// called by reset_game_globals; blood_censored as the game starts with it
void reset_asset_settings();

// called by start-up and the return to the title; releases what a previous
// run loaded, then loads the whole catalogue (a missing file leaves nullptr)
void load_game();
// called at shutdown; releases the catalogue and sets every handle to nullptr
// (safe after a failed start-up and when called twice)
void destroy_game();

#endif
