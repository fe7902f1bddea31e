// The round: a level start resets the round's counters, reads the level and
// its current map, and runs one tick; the countdown then holds the bear until
// play begins, and the round clock runs while playing.
#include "shell/round.h"

#include <string>

#include "level/level.h"
#include "level/map.h"
#include "level/map_file.h"
#include "platform/i_rest.h"
#include "render/fades.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/player.h"

namespace {

// The round's values as the game starts with them; reset_round_state puts them back.
struct round_state_struct {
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
    bool level_start_running = false;  // set while load_level runs its own tick
};

round_state_struct round_state;

}  // namespace

std::string& title_screen_level = round_state.title_screen_level;
std::string& level_to_start = round_state.level_to_start;
int& pre_game_counter = round_state.pre_game_counter;
int& go_banner_counter = round_state.go_banner_counter;
int& award_counter = round_state.award_counter;
int& ellapsed_time = round_state.ellapsed_time;
int& time_left_in_round = round_state.time_left_in_round;
int& clock_time_suspended_at = round_state.clock_time_suspended_at;
int& time_when_completed = round_state.time_when_completed;
int& time_to_kill_all_the_bears = round_state.time_to_kill_all_the_bears;
int& num_of_enemies_left = round_state.num_of_enemies_left;
int& simultanious_kill = round_state.simultanious_kill;
int& total_points_in_the_fer = round_state.total_points_in_the_fer;
bool& F_show_congrats_banner = round_state.F_show_congrats_banner;

void reset_round_state() { round_state = round_state_struct(); }


// A camera value of the map that is -999 keeps the camera's own.
const float keep_camera_value = -999.0f;

void restart_stats()
{
    empty_all_the_vectors();
    ellapsed_time = 0;
    time_left_in_round = 0;
    pre_game_counter = 260;
    go_banner_counter = 0;  // a GO still showing from the last round ends with it
    simultanious_kill = 0;
    award_counter = 200;
    total_points_in_the_fer = 0;
    current_chain = 0;
    chain_award = 0;
    chain_award_counter = 0;
    ten_mili_seconds = 0;
    player.keys = 0;
    num_of_enemies_left = 0;
    time_when_completed = 0;
    F_show_congrats_banner = false;
    time_to_kill_all_the_bears = -1;
    player.energy = (float)player.max_energy;
}

// The map's start values once more (the start x excepted), each unless it is -999.
static void apply_map_camera_values()
{
    if (current_map.camera_start_y != keep_camera_value) camera.y = (float)current_map.camera_start_y;
    if (current_map.camera_min_x != keep_camera_value) camera.min_x = current_map.camera_min_x;
    if (current_map.camera_min_y != keep_camera_value) camera.min_y = current_map.camera_min_y;
    if (current_map.camera_max_x != keep_camera_value) camera.max_x = current_map.camera_max_x;
    if (current_map.camera_max_y != keep_camera_value) camera.max_y = current_map.camera_max_y;
}

// A level start frames the bear as a start from the chooser does: no lock
// left by a zone or a door of the last round, and the easing settled, so the
// view reaches the bear within the countdown wherever the last round left it.
static void frame_the_bear_afresh()
{
    camera.unlock();
    camera.smooth_x = camera_settled_smoothing;
    camera.smooth_y = camera_settled_smoothing;
}

bool level_start_is_running() { return round_state.level_start_running; }

// The start's own tick: the countdown's first step, never a second start.
static void run_the_start_tick()
{
    round_state.level_start_running = true;
    do_logic();
    round_state.level_start_running = false;
}

void load_level(const char* name)
{
    // name may be level_to_start itself: take a copy before anything runs.
    std::string path = std::string("levels and maps/") + name;
    restart_stats();
    game_state = pre_game_state;
    // A file that cannot be opened has shown its box; the game goes on with
    // what the level and the map held.
    current_level.load(path.c_str());
    time_left_in_round = (int)current_level.time_limit;
    num_of_enemies_left = (int)current_level.enemies.size();
    frame_the_bear_afresh();
    load_map_from_level(current_level.get_current_map_index(), path);
    apply_map_camera_values();
    run_the_start_tick();
    if (!no_fades_no_rests) {
        game_rest(500);
        highcolor_fade_in__(5);
    }
}

void restart_level()
{
    std::string name = level_to_start;
    load_level(name.c_str());
}

bool countdown_holds_the_bear() { return pre_game_counter > 0; }

void update_pre_game()
{
    go_banner_counter--;
    if (go_banner_counter < 0) go_banner_counter = 0;
    pre_game_counter--;
    if (pre_game_counter < 0) pre_game_counter = 0;
    // The bear cannot walk during the countdown (the title demo's bear neither).
    if (countdown_holds_the_bear()) player.move_nowhere();
    if (pre_game_counter == 0 && game_state == pre_game_state) {
        game_state = playing_state;
        ten_mili_seconds = 0;
        time_left_in_round = (int)current_level.time_limit;
        go_banner_counter = 60;
    }
}

void update_clocks()
{
    ellapsed_time = ten_mili_seconds;
    if (!no_time_limits) time_left_in_round = (int)current_level.time_limit - ellapsed_time;
}

void update_award_timers()
{
    for (size_t i = draw_one_ups.size(); i-- > 0;)
        if (draw_one_ups[i].counter != 0) draw_one_ups[i].update_pos();
    for (size_t i = bears_left_notif.size(); i-- > 0;)
        if (bears_left_notif[i].counter != 0) bears_left_notif[i].update_pos();
    award_counter--;
    if (award_counter < 0) award_counter = 0;
    chain_award_counter--;
    if (chain_award_counter < 0) chain_award_counter = 0;
}

void hold_round_clock() { clock_time_suspended_at = ten_mili_seconds; }

void release_round_clock() { ten_mili_seconds = clock_time_suspended_at; }
