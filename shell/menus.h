// The three menus (title, level chooser, pause) and the title demo.
#ifndef KELVORAN_SHELL_MENUS_H
#define KELVORAN_SHELL_MENUS_H

#include <allegro.h>

#include "shell/title_demo.h"  // fake_play_game, the demo behind the title and chooser

// Menu identities held by menu_number.
const int title_menu_id = 25583;
const int choose_level_menu_id = 448156;
const int pause_menu_id = 34820;

extern int& menu_number;  // the active menu, one of the identities above
extern int& menu_focus;  // its focused item, counted from 1

// The menus' own press edges.
extern bool &button_down_release, &button_up_release, &button_a_release, &button_b_release;

extern int& hilight_transparency;    // alpha 64..255 of the title menu's highlight
extern bool& hilight_fade_direction;  // true while the alpha rises
extern float& hilight_fade_rate;     // step factor of the pulse
extern BITMAP* choose_a_level;       // the chooser's banner, held while the chooser is open

// called when a menu opens (the title after load_game, the chooser, the pause
// key); makes menu id active on item 1 with its four press flags cleared, so a
// button already held counts only once it is released and pressed again
void open_menu(int id);
// called when the chooser closes and by destroy_game; frees the chooser's banner
void release_chooser_banner();
// called by reset_game_globals; the banner released and the values above as the game starts with them
void reset_menu_state();
// called by do_logic in the title and chooser states; the title menu
void figure_out_title_screen_user_input();
// called by do_logic in the chooser state; the level chooser
void figure_out_choose_level_screen_user_input();
// called by do_logic while paused; the pause menu
void figure_out_pause_screen_user_input();
// called by do_logic in the title and chooser states; one step of the highlight pulse
void update_hilight_transparency();

// offered, not called; an earlier chooser of two fixed levels, "Level_1.lv2" and "Level_2.lv2"
void old_figure_out_choose_level_screen_user_input();
// offered, not called; returns a new copy of s made with malloc, which the caller frees
char* char_ptr(const char* s);

#endif
