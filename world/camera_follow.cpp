// The camera's tick: aim beside the player toward the side it faces (or at a
// lock), keep the vertical aim between the limits, ease toward the aim with a
// factor that grows every tick, and stay inside the map.
#include "world/camera.h"

#include <allegro.h>

#include "level/tiles.h"
#include "shell/input.h"
#include "world/player.h"

// An offset toward a fixed camera position: lock + half the screen - player
// centre, one more when positive.
static float offset_toward(float position, int half_screen, int player_centre)
{
    float offset = position + half_screen - player_centre;
    if (offset > 0) offset += 1;
    return offset;
}

void camera_class::update()
{
    calc_player_in_center();
    get_desired_offset_x();
    get_desired_offset_y();
    get_current_offsets();
    grow_smoothing();
    ease_toward_desired_offsets();
    prevent_scrolling_off_map();
    camera_x = x;
    camera_y = y;
}

void camera_class::calc_player_in_center()
{
    player_in_center_x = player.get_center_int() - SCREEN_W / 2;
    player_in_center_y = player.get_middle_int() - SCREEN_H / 2;
}

// Unlocked, a turn of the player changes the aim and restarts the easing.
void camera_class::get_desired_offset_x()
{
    if (lock_x < 0) {
        float target = player.facing_right ? look_ahead - SCREEN_W / 2 : SCREEN_W / 2 - look_ahead;
        if (desired_offset_x == target) return;
        desired_offset_x = target;
        smooth_x = 0;
        return;
    }
    desired_offset_x = offset_toward(lock_x, SCREEN_W / 2, player.get_center_int());
    if (x == lock_x) smooth_x = 5;
}

// The limits bound the aim, not the position; min_y's bound is applied last.
void camera_class::get_desired_offset_y()
{
    int middle = player.get_middle_int();
    if (lock_y < 0) {
        desired_offset_y = 0;
    } else {
        desired_offset_y = offset_toward(lock_y, SCREEN_H / 2, middle);
        if (y == lock_y) smooth_y = 5;
    }
    if (max_y >= 0) {
        min_offset_y = offset_toward(max_y, SCREEN_H / 2, middle);
        if (desired_offset_y < min_offset_y) desired_offset_y = min_offset_y;
    }
    if (min_y >= 0) {
        max_offset_y = offset_toward(min_y, SCREEN_H / 2, middle);
        if (desired_offset_y > max_offset_y) desired_offset_y = max_offset_y;
    }
}

void camera_class::get_current_offsets()
{
    current_offset_x = x + SCREEN_W / 2 - player.get_center();
    current_offset_y = y + SCREEN_H / 2 - player.get_middle();
}

// Holding X freezes the easing where it is.
void camera_class::grow_smoothing()
{
    if (!button_x) {
        smooth_x += smooth_rate;
        smooth_y += smooth_rate;
    }
    if (smooth_x > camera_settled_smoothing) smooth_x = camera_settled_smoothing;
    if (smooth_y > camera_settled_smoothing) smooth_y = camera_settled_smoothing;
}

// An axis sitting on its lock (or at -1, "unset") stays where it is.
void camera_class::ease_toward_desired_offsets()
{
    float new_offset_x = current_offset_x - (current_offset_x - desired_offset_x) * smooth_x;
    float new_offset_y = current_offset_y - (current_offset_y - desired_offset_y) * smooth_y;
    if (x != lock_x && x != -1) x = (float)((int)new_offset_x + (int)player_in_center_x);
    if (y != lock_y && y != -1) y = (float)((int)new_offset_y + (int)player_in_center_y);
}

void camera_class::prevent_scrolling_off_map()
{
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    int map_w = get_map_width() * 16;
    int map_h = get_map_height() * 16;
    if (x + SCREEN_W > map_w) {
        x = map_w - SCREEN_W;
        if (x < 0) x = 0;
    }
    if (y + SCREEN_H > map_h) {
        y = map_h - SCREEN_H;
        if (y < 0) y = 0;
    }
}
