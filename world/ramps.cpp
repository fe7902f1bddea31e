// Ramps.  A ramp is a straight line between two cell corners; the bear's feet
// follow it at the bear's centre column while it is attached.
#include "world/ramps.h"

#include "level/map.h"
#include "level/ramp.h"
#include "level/tiles.h"
#include "shell/notices.h"
#include "world/player.h"

float ramp_line_y(const ramp_class& ramp, float x)
{
    float slope = (float)(ramp.get_top_map_y() - ramp.get_bottom_map_y()) /
                  (ramp.get_top_map_x() - ramp.get_bottom_map_x());
    return ramp.get_bottom_map_y() + (x - ramp.get_bottom_map_x()) * slope;
}

float point_on_ramp_y(int id, float x)
{
    // -1 is "on no ramp": a fresh ramp also carries it, so it names nothing.
    if (id < 0) return -1.0f;
    for (const ramp_class& ramp : current_map.ramps)
        if (ramp.id == id) return ramp_line_y(ramp, x);
    my_error_message("cannot find ramp");
    return -1.0f;
}

// The ramp's box: its columns and the rows from the top point to the bottom point.
static bool centre_on_ramp(const ramp_class& r)
{
    return player.ditect_collision_center(r.get_left_edge(), r.get_top_map_y(), r.get_right_edge(),
                                          r.get_bottom_map_y());
}

// The feet are on or above the line now and on or below it after this tick's speeds.
static bool feet_cross_line(const ramp_class& r)
{
    if (!player.ditect_collision_center_post_v(r.get_left_edge(), r.get_top_map_y(),
                                               r.get_right_edge(), r.get_bottom_map_y()))
        return false;
    int centre = player.get_center_int();
    float bottom = player.get_bottom_edge();
    if (!(ramp_line_y(r, centre) >= bottom)) return false;
    return bottom + player.y_velocity >= ramp_line_y(r, centre + player.x_velocity);
}

// The line's high end is the top row of the high cell, one row lower than the
// feet of a bear standing on ground at that cell's height.  A bear walking off
// the high end onto such ground would keep its lowest row inside the ground's
// cell row, where the ground's wall face stops it; it stands on the ground's
// top face instead.  Off the low end the floor's top is the row under the
// line's end, so nothing is needed there.
static void stand_on_ground_past_high_end(const ramp_class& r)
{
    int centre = player.get_center_int();
    bool past_high_end = r.get_up_going_right() ? centre > r.get_right_edge() : centre < r.get_left_edge();
    int face = r.get_top_map_y();
    if (!past_high_end || player.get_bottom_edge() < face) return;
    bool ground = false;
    for (int i = 0; i < player.width; i++)
        if (is_platform_block(block_type_at((int)player.x + i, face))) ground = true;
    if (!ground) return;
    player.set_bottom_edge((float)(face - 1));
    player.y_velocity = 0;
    player.on_ground = true;
}

int get_on_a_ramp_judge()
{
    for (const ramp_class& ramp : current_map.ramps) {
        if (ramp.id == player.ramp_id) {
            if (!centre_on_ramp(ramp)) {
                player.get_off_ramp();
                stand_on_ground_past_high_end(ramp);
            }
            continue;
        }
        // The first ramp whose line the feet cross ends the search, also when
        // it refuses the bear (a negative id): no later ramp attaches this tick.
        if (feet_cross_line(ramp)) {
            player.get_on_ramp(ramp.id);
            return 1;
        }
    }
    return 0;
}
