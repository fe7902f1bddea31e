// One logic tick: a fixed sequence of steps, each acting only in the game
// states it names.  A step that changes game_state governs the later steps of
// the same tick, so the order below is the order of the whole game.
#include "shell/logic.h"

#include <allegro.h>

#include <string>

#include "editor/map_maker.h"
#include "level/map.h"
#include "level/tiles.h"
#include "render/hud.h"
#include "shell/assets.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/notices.h"
#include "shell/player_control.h"
#include "shell/round.h"
#include "shell/sound.h"
#include "shell/title_demo.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/enemy.h"
#include "world/interactions.h"
#include "world/player.h"
#include "world/player_animation.h"

#ifndef KELVORAN_DISABLE_EDITS_DEFAULT
#define KELVORAN_DISABLE_EDITS_DEFAULT true  // the build option KELVORAN_EDITS makes it false
#endif

namespace {

// The tick's values as the game starts with them; reset_tick_state puts them back.
struct tick_state_struct {
    int game_state = title_screen_state;
    int pre_pause_gamestate = 0;
    int player_lives = 3;
    int finished_round_counter = 0;
    int current_chain = 0;
    int chain_award = 0;
    int chain_award_counter = 0;
    int killed_em_all_counter = 0;
    bool release_f1 = false, release_f2 = false, release_f6 = false;
    bool pause_kept_from_countdown = false;  // X was pressed during the countdown
    bool no_time_limits = true;
    bool no_killed_em_all = true;
    bool no_chain_awards = false;
    bool F_disable_edits = KELVORAN_DISABLE_EDITS_DEFAULT;
    bool F_draw_backgrounds = true;
    bool F_debug_mode = false;
    bool F_map_maker_mode = false;
};

tick_state_struct tick_state;

}  // namespace

int& game_state = tick_state.game_state;
int& pre_pause_gamestate = tick_state.pre_pause_gamestate;
int& player_lives = tick_state.player_lives;
int& finished_round_counter = tick_state.finished_round_counter;
int& current_chain = tick_state.current_chain;
int& chain_award = tick_state.chain_award;
int& chain_award_counter = tick_state.chain_award_counter;
int& killed_em_all_counter = tick_state.killed_em_all_counter;
bool& release_f1 = tick_state.release_f1;
bool& release_f2 = tick_state.release_f2;
bool& release_f6 = tick_state.release_f6;
bool& no_time_limits = tick_state.no_time_limits;
bool& no_killed_em_all = tick_state.no_killed_em_all;
bool& no_chain_awards = tick_state.no_chain_awards;
bool& F_disable_edits = tick_state.F_disable_edits;
bool& F_draw_backgrounds = tick_state.F_draw_backgrounds;
bool& F_debug_mode = tick_state.F_debug_mode;
bool& F_map_maker_mode = tick_state.F_map_maker_mode;

void reset_tick_state() { tick_state = tick_state_struct(); }

void debug_and_edits()
{
    if (key[KEY_F1] && release_f1) {
        F_debug_mode = !F_debug_mode;
        F_map_maker_mode = false;
        release_f1 = false;
    }
    if (!key[KEY_F1]) release_f1 = true;
    if (key[KEY_F2] && release_f2) {
        F_map_maker_mode = !F_map_maker_mode;
        F_debug_mode = false;
        release_f2 = false;
    }
    if (!key[KEY_F2]) release_f2 = true;
}

bool round_is_finished()
{
    return game_state == finished_round_state ||
           (game_state == paused_state && pre_pause_gamestate == finished_round_state);
}

// F6 switches the parallax backgrounds in every state and says so on the help line.
static void toggle_backgrounds_on_f6()
{
    if (key[KEY_F6] && release_f6) {
        F_draw_backgrounds = !F_draw_backgrounds;
        start_help_message(F_draw_backgrounds ? "Background On" : "Background Off",
                           makecol(255, 255, 255));
        release_f6 = false;
    }
    if (!key[KEY_F6]) release_f6 = true;
}

// The title demo plays behind the title menu and the chooser; its bear never dies.
static void run_the_title_demo()
{
    figure_out_title_screen_user_input();
    update_hilight_transparency();
    fake_play_game();
    player.energy = (float)player.max_energy;
}

static void control_the_player(int tile)
{
    bool in_play = game_state == playing_state ||
                   (game_state == finished_round_state && finished_round_counter > 0);
    if (in_play)
        steer_the_player(tile);
    else if (in_title_or_chooser_state())
        run_the_title_demo();
}

static void open_the_pause_menu(int return_state)
{
    pre_pause_gamestate = return_state;
    game_state = paused_state;
    open_menu(pause_menu_id);
}

// X pauses play, pauses after the score reveal (only the sound during it), and
// resumes.  A press during the countdown is kept for the tick play begins,
// where it pauses before anything of play is judged: whatever a level does
// while its countdown holds the bear (one started over nothing falls out of
// the map then), the player can stop it and leave.
static void pause_on_x()
{
    bool pressed = button_x && release_x;
    if (pressed) release_x = false;
    if (!button_x) release_x = true;
    bool kept = tick_state.pause_kept_from_countdown;
    tick_state.pause_kept_from_countdown = game_state == pre_game_state && (pressed || kept);
    if (game_state == playing_state && (pressed || kept)) {
        play_pause_sound();
        open_the_pause_menu(playing_state);
        hold_round_clock();
    } else if (game_state == finished_round_state && pressed) {
        play_pause_sound();
        if (finished_round_counter <= 0) open_the_pause_menu(finished_round_state);
    } else if (game_state == paused_state && pressed) {
        play_unpause_sound();
        game_state = pre_pause_gamestate;
        release_round_clock();
    }
}

// Nothing below the map's last row of cells can stop a fall: a bear whose top
// edge is down there has fallen out.  A finished round is not lost by it, nor
// is the empty map a level file without its block leaves: starting again
// would read the same missing block, say so again and take a life, for ever.
// Nor is a bear that a level file starts below its map: it never was in the
// map, and starting again would put it there again, a life each time; its
// round goes on, to be paused and left.  A fall counts only once the
// countdown is over (in play, or in the title demo), as nothing is lost
// while the countdown holds the bear.
static bool fell_out_of_the_map()
{
    bool counts = game_state == playing_state || (in_title_or_chooser_state() && pre_game_counter == 0);
    return counts && current_map.block_read && player.been_in_map &&
           is_below_the_map(player.y) && !round_is_finished();
}

// The demo's bear that fell out runs its level again, behind the same menu.
static void restart_the_title_demo()
{
    int state = game_state;
    std::string name = level_to_start;
    load_level(name.c_str());
    game_state = state;
}

// A death, or a fall out of the map, restarts the level with a life fewer
// (none below 0).  load_level runs a tick of its own before it returns, in the
// countdown's state with the energy refilled, where neither counts: a level
// start never starts a level from inside itself.
static void restart_after_a_death()
{
    if (player.energy > 0 && !fell_out_of_the_map()) return;
    if (in_title_or_chooser_state()) {
        restart_the_title_demo();
        return;
    }
    if (player_lives > 0) player_lives--;
    std::string name = level_to_start;
    load_level(name.c_str());
}

static void check_time_up()
{
    if (time_left_in_round <= 0 && game_state != time_up_state && !no_time_limits) {
        game_state = time_up_state;
        player_lives--;
    }
}

static void award_the_chain_on_landing()
{
    if (!player.on_ground || no_chain_awards) return;
    if (current_chain > 1) {
        chain_award = current_chain;
        chain_award_counter = 150;
    }
    current_chain = 0;
}

// Everything that moves by itself; frozen while paused and after time up.
static void update_the_world()
{
    update_pre_game();
    update_award_timers();
    player.update_state();
    update_player_animation();
    update_poofs();
    if (!blood_censored) update_blood_drops();
    update_enemy_animations();
    camera.update();
}

// After time up, A or B only takes a life; no input leads out of the state.
static void time_up_input()
{
    if ((button_a && release_a) || (button_b && release_b)) {
        player_lives--;
        if (player_lives < 0) player_lives = 0;
        release_a = false;
        release_b = false;
    }
}

void do_logic()
{
    if (game_state == choose_level_state) figure_out_choose_level_screen_user_input();
    current_map.update_backgrounds();
    update_help_message();
    test_player_power_up_collisions();
    update_picked_up_items();
    if (!F_disable_edits) debug_and_edits();
    toggle_backgrounds_on_f6();
    int tile = tile_under_player();
    update_release_flags();
    control_the_player(tile);
    pause_on_x();
    if (game_state == playing_state) update_clocks();
    if (game_state == finished_round_state && finished_round_counter <= 0) player.move_nowhere();
    restart_after_a_death();
    check_time_up();
    if (player_lives < 0) player_lives = 0;
    test_player_enemy_collisions();
    award_the_chain_on_landing();
    if (!F_disable_edits && F_map_maker_mode) drawing_mode();
    if (game_state == pre_game_state) update_stat_scroll_on();
    if (game_state != paused_state && game_state != time_up_state) update_the_world();
    if (game_state == paused_state) figure_out_pause_screen_user_input();
    if (game_state == time_up_state) time_up_input();
    if (!no_killed_em_all && killed_em_all_counter > 0) killed_em_all_counter--;
    if (game_state != paused_state) update_help_message();
    if (game_state == finished_round_state) finished_round_counter--;
    if (finished_round_counter < 0) finished_round_counter = 0;
}
