// The title menu, the level chooser and the pause menu over the buttons up,
// down, A and B, with their own press edges; and the highlight's pulse.
#include "shell/menus.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "level/level_list.h"
#include "platform/i_rest.h"
#include "shell/assets.h"
#include "shell/input.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/paths.h"
#include "shell/round.h"
#include "shell/sound.h"
#include "shell/startup.h"

namespace {

// The menus' values as the game starts with them; reset_menu_state puts them back.
struct menu_state_struct {
    int menu_number = title_menu_id;
    int menu_focus = 1;
    bool button_down_release = false;
    bool button_up_release = false;
    bool button_a_release = false;
    bool button_b_release = false;
    int hilight_transparency = 64;
    bool hilight_fade_direction = true;
    float hilight_fade_rate = 0.05f;
};

menu_state_struct menus;

}  // namespace

int& menu_number = menus.menu_number;
int& menu_focus = menus.menu_focus;
bool& button_down_release = menus.button_down_release;
bool& button_up_release = menus.button_up_release;
bool& button_a_release = menus.button_a_release;
bool& button_b_release = menus.button_b_release;
int& hilight_transparency = menus.hilight_transparency;
bool& hilight_fade_direction = menus.hilight_fade_direction;
float& hilight_fade_rate = menus.hilight_fade_rate;

BITMAP* choose_a_level = nullptr;

namespace {

const int title_new_game_item = 1;
const int title_exit_item = 4;
const int title_item_count = 4;
const int pause_back_item = 1, pause_restart_item = 2, pause_exit_item = 3;
const int pause_item_count = 3;

// A press of a menu button: held with its flag set; the flag is used up.
bool menu_press(bool held, bool& flag)
{
    if (held && flag) {
        flag = false;
        return true;
    }
    if (!held) flag = true;
    return false;
}

// Down and up move the focus, each press once, with the move sound; the
// focus wraps only while the handler's own menu is active.
void move_focus(int own_menu, int item_count)
{
    if (menu_press(button_down, button_down_release)) {
        menu_focus++;
        play_menu_move_sound();
    }
    if (menu_press(button_up, button_up_release)) {
        menu_focus--;
        play_menu_move_sound();
    }
    if (menu_number != own_menu) return;
    if (menu_focus > item_count) menu_focus = 1;
    if (menu_focus < 1) menu_focus = item_count;
}

// A press of A or of B; both flags are used up by either.
bool confirm_pressed()
{
    bool a = button_a && button_a_release, b = button_b && button_b_release;
    if (!a && !b) return false;
    button_a_release = button_b_release = false;
    return true;
}

// At the end of every handler the confirm flags come back while their
// buttons are up.
void rearm_confirm()
{
    if (!button_a) button_a_release = true;
    if (!button_b) button_b_release = true;
}

void open_the_chooser()
{
    play_menu_select_sound();
    make_level_list();
    release_chooser_banner();
    choose_a_level = _load_bitmap("images/ops/choose_a_level.bmp");
    game_state = choose_level_state;
    open_menu(choose_level_menu_id);
}

void start_the_focused_level()
{
    // The level's name is copied before the list it comes from is released.
    std::string name = level_list[menu_focus - 1].file_name;
    game_state = pre_game_state;
    play_start_game_sound();
    level_to_start = name;
    game_rest(1000);  // the start sound plays out
    show_loading_notice__to_screen();
    destroy_level_list();
    release_chooser_banner();
    load_level(name.c_str());
}

void pause_confirm()
{
    switch (menu_focus) {
    case pause_back_item:
        play_unpause_sound();
        game_state = pre_pause_gamestate;
        release_round_clock();
        break;
    case pause_restart_item:
        game_state = pre_game_state;
        play_unpause_sound();
        show_loading_notice__to_screen();
        restart_level();
        break;
    case pause_exit_item:
        play_unpause_sound();
        show_loading_notice__to_screen();
        load_game();  // opens the title menu
        break;
    }
}

}  // namespace

void open_menu(int id)
{
    menu_number = id;
    menu_focus = 1;
    button_down_release = button_up_release = false;
    button_a_release = button_b_release = false;
}

void release_chooser_banner()
{
    if (choose_a_level) destroy_bitmap(choose_a_level);
    choose_a_level = nullptr;
}

void reset_menu_state()
{
    release_chooser_banner();
    menus = menu_state_struct();
}

void figure_out_title_screen_user_input()
{
    move_focus(title_menu_id, title_item_count);
    if (confirm_pressed() && menu_number == title_menu_id) {
        // "load a saved game" and "options" take the press and do nothing.
        if (menu_focus == title_new_game_item) open_the_chooser();
        else if (menu_focus == title_exit_item) abort_game = true;
    }
    rearm_confirm();
}

void figure_out_choose_level_screen_user_input()
{
    int count = (int)level_list.size();
    move_focus(choose_level_menu_id, count);
    // With no levels there is nothing to focus on or start.
    if (count == 0 && menu_number == choose_level_menu_id) menu_focus = 1;
    if (confirm_pressed() && menu_number == choose_level_menu_id && menu_focus >= 1 &&
        menu_focus <= count)
        start_the_focused_level();
    rearm_confirm();
}

void figure_out_pause_screen_user_input()
{
    move_focus(pause_menu_id, pause_item_count);
    if (confirm_pressed() && menu_number == pause_menu_id) pause_confirm();
    rearm_confirm();
}

void update_hilight_transparency()
{
    int step = (int)(hilight_transparency * hilight_fade_rate);
    if (hilight_fade_direction) {
        hilight_transparency += step;
        if (hilight_transparency > 255) {
            hilight_transparency = 255;
            hilight_fade_direction = false;
        }
    } else {
        hilight_transparency -= step;
        if (hilight_transparency <= 63) {
            hilight_transparency = 64;
            hilight_fade_direction = true;
        }
    }
}

void old_figure_out_choose_level_screen_user_input()
{
    move_focus(choose_level_menu_id, 2);
    if (confirm_pressed() && menu_number == choose_level_menu_id && (menu_focus == 1 || menu_focus == 2)) {
        game_state = pre_game_state;
        play_start_game_sound();
        level_to_start = menu_focus == 1 ? "Level_1.lv2" : "Level_2.lv2";
        show_loading_notice__to_screen();
        destroy_level_list();
        std::string name = level_to_start;
        load_level(name.c_str());
    }
    rearm_confirm();
}

char* char_ptr(const char* s)
{
    size_t n = strlen(s) + 1;
    char* copy = (char*)malloc(n);
    if (copy) memcpy(copy, s, n);
    return copy;
}
