// Tile triggers under the player's centre while playing: a door opens on a
// fresh press of up with the bear wholly in the doorway, the exit ends the
// round, the release cell frees the camera and a zone cell sets it.
#include "shell/triggers.h"

#include <allegro.h>

#include "level/level.h"
#include "level/tiles.h"
#include "platform/i_rest.h"
#include "shell/input.h"
#include "shell/logic.h"
#include "shell/notices.h"
#include "shell/round.h"
#include "shell/sound.h"
#include "world/camera.h"
#include "world/camera_zones.h"
#include "world/doors.h"
#include "world/player.h"

namespace {

// The triggers' values as the game starts with them; reset_trigger_state puts them back.
struct trigger_state_struct {
    int total_enemies_killed = 0;
};

trigger_state_struct triggers;

}  // namespace

int& total_enemies_killed = triggers.total_enemies_killed;

void reset_trigger_state() { triggers = trigger_state_struct(); }

namespace {

// True when all four corners of the bear's box lie on cells of this code.
bool whole_box_on(int code)
{
    int left = player.get_left_edge_int(), right = player.get_right_edge_int();
    int top = player.get_top_edge_int(), bottom = player.get_bottom_edge_int();
    return block_type_at(left, top) == code && block_type_at(right, top) == code &&
           block_type_at(left, bottom) == code && block_type_at(right, bottom) == code;
}

// A locked door takes a key and opens for the next press; without a key it
// says so.
void try_to_unlock(door_struct& door)
{
    if (player.use_key() == -1) {
        start_help_message("you need a key for this door", makecol(255, 255, 255));
        play_locked_door_sound();
        return;
    }
    door.type = door_unlocked;
    change_door_graphic_to_unlocked();
    play_key_sound();
}

// The passage with the round clock held, so its loading and pauses never
// reach the round time.
void pass_through(int code)
{
    hold_round_clock();
    play_open_door_sound();
    go_in_door(code);
    game_rest(100);
    play_close_door_sound();
    release_round_clock();
}

void door_trigger(int code)
{
    if (!is_door_block(code) || !button_up || !release_up) return;
    // Each press of up in a doorway is used once, whatever comes of it.
    release_up = false;
    if (!whole_box_on(code)) return;
    int index = get_door_array_from_door_num(code);
    if (index == -1) return;
    if (current_level.doors[index].type == door_locked)
        try_to_unlock(current_level.doors[index]);
    else
        pass_through(code);
}

void finish_round()
{
    game_state = finished_round_state;
    player.x_velocity = 0;
    player.y_velocity = 0;
    time_when_completed = ellapsed_time;
    F_show_congrats_banner = true;
    finished_round_counter = 500;
    total_enemies_killed = (int)current_level.enemies.size() - num_of_enemies_left;
}

// An axis that was locked or limited eases in afresh once it is free.
void release_camera()
{
    if (camera.lock_x != -1 || camera.min_x != -1 || camera.max_x != -1) camera.smooth_x = 0;
    if (camera.lock_y != -1 || camera.min_y != -1 || camera.max_y != -1) camera.smooth_y = 0;
    camera.free();
}

}  // namespace

void check_function_behind_player(int code)
{
    door_trigger(code);
    if (code == exit_block && game_state != finished_round_state) finish_round();
    if (code == free_camera_block) release_camera();
    if (is_camera_block(code)) set_camera(code);
}

void change_door_graphic_to_unlocked() {}
