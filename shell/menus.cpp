// Menus and the title demo; their input joins with the doors and triggers.
#include "shell/menus.h"

int menu_number = title_menu_id;
int menu_focus = 1;
bool button_down_release = false, button_up_release = false;
bool button_a_release = false, button_b_release = false;
int hilight_transparency = 64;
bool hilight_fade_direction = true;
float hilight_fade_rate = 0.05f;
int stupid_play_counter = 100;
BITMAP* choose_a_level = nullptr;

void figure_out_title_screen_user_input() {}
void figure_out_choose_level_screen_user_input() {}
void figure_out_pause_screen_user_input() {}
void update_hilight_transparency() {}
void fake_play_game() {}
