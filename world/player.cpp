// The bear's movement step: drag, gravity, friction and acceleration, then the
// moves against walls, floors, ceilings and ramps, kept inside the map.
#include "world/player.h"

#include "level/tiles.h"
#include "world/ramps.h"

character_class player;

void character_class::update_pos()
{
    update_environment_drag();
    update_vertical_velocity();
    update_horizontal_velocity();
    update_velocity_from_player_movement();
    test_map_collision_horizontal();
    x += x_velocity;
    int vertical_result = test_map_collision_vertical();
    get_on_a_ramp_judge();
    update_ground_flag();
    move_vertically(vertical_result);
    prevent_from_going_off_map();
    note_being_in_map();
}

// On the ground the friction adds to the air's drag; on_ground is last tick's.
void character_class::update_environment_drag()
{
    drag = on_ground ? air_drag + ground_friction : air_drag;
}

// Gravity, off on the ground and on ladders.  Past the threshold the drag takes
// over, which in still air (drag 0) freezes the fall speed where it is.
void character_class::update_vertical_velocity()
{
    if (on_ground || ladder_x != 0) return;
    if (y_velocity > player_fall_threshold)
        y_velocity -= drag;
    else
        y_velocity += player_gravity;
}

// Drag brings the horizontal speed toward 0 without passing it.
void character_class::update_horizontal_velocity()
{
    if (x_velocity > 0) {
        x_velocity -= drag;
        if (x_velocity < 0) x_velocity = 0;
    } else if (x_velocity < 0) {
        x_velocity += drag;
        if (x_velocity > 0) x_velocity = 0;
    }
}

// The input accelerates up to the top speed in force; a speed already beyond
// it is left for friction to bring down.
void character_class::update_velocity_from_player_movement()
{
    if (ducking && on_ground) return;
    if (move_direction == 4) {
        if (x_velocity > -max_speed) {
            x_velocity += -acceleration;
            if (x_velocity < -max_speed) x_velocity = -max_speed;
        }
    } else if (move_direction == 6) {
        if (x_velocity < max_speed) {
            x_velocity += acceleration;
            if (x_velocity > max_speed) x_velocity = max_speed;
        }
    }
}

// Standing still off any ramp the floor under the feet decides; on a ladder a
// floor does not set the flag.  A ramp always counts as ground.
void character_class::update_ground_flag()
{
    if (y_velocity == 0 && ramp_id == -1) {
        if (!at_platform())
            on_ground = false;
        else if (ladder_x == 0)
            on_ground = true;
    } else if (ramp_id != -1) {
        on_ground = true;
    }
}

// Off a ramp the speed moves the bear; on one the feet follow the ramp line
// under the centre, unless this tick landed or hit a ceiling.
void character_class::move_vertically(int vertical_result)
{
    if (ramp_id == -1) {
        y += y_velocity;
    } else if (vertical_result != 1 && vertical_result != 2) {
        set_bottom_edge(point_on_ramp_y(ramp_id, get_center_int()));
    }
}

// The map's left and right edges stop the bear; nothing stops it below.
void character_class::prevent_from_going_off_map()
{
    if (x <= 0) {
        x = 0;
        x_velocity = 0;
    }
    int right_limit = get_map_width() * 16 - 1;
    if (get_right_edge() >= right_limit) {
        set_right_edge(right_limit);
        x_velocity = 0;
    }
}

// Only a bear that has been in the map can fall out of it: one that a level
// file puts below the map's last row is never in play there.
void character_class::note_being_in_map()
{
    if (!is_below_the_map(y)) been_in_map = true;
}
