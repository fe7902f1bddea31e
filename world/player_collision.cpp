// The bear's box against the boundary codes of the current map: walls stop it
// sideways, platforms catch it from above only, ceilings stop a rise, and
// ladder cells let a climbing bear through floors and ceilings.
#include "world/player.h"

#include "level/tiles.h"
#include "world/ramps.h"

// The bear's rows that the wall probes sample: every 16 pixels from the top
// while inside the box, then the bottom row.
static int wall_probe_count(int height) { return (height + 15) / 16 + 1; }
static int wall_probe_offset(int i, int height)
{
    int offset = i * 16;
    return offset < height ? offset : height;
}

bool character_class::at_platform()
{
    int row = (int)y + height + 1;
    for (int px = (int)x; px <= (int)x + width; px++)
        if (is_platform_block(block_type_at(px, row))) return true;
    return false;
}

int character_class::test_map_collision_horizontal()
{
    if (x_velocity == 0) return 0;
    int probes = wall_probe_count(height);
    if (x_velocity > 0) {
        int column = (int)(x + x_velocity) + width + 1;
        for (int i = 0; i < probes; i++) {
            int row = (int)y + wall_probe_offset(i, height);
            if (!is_right_wall_block(block_type_at(column, row))) continue;
            x_velocity = 0;
            x = (float)(block_left_edge(((int)(x + 8) + width + 1) / 16) - width - 1);
            return 1;
        }
    } else {
        int column = (int)(x + x_velocity) - 1;
        for (int i = 0; i < probes; i++) {
            int row = (int)y + wall_probe_offset(i, height);
            if (!is_left_wall_block(block_type_at(column, row))) continue;
            x_velocity = 0;
            x = (float)block_right_edge(((int)(x - 8) - 1) / 16);
            return 2;
        }
    }
    return 0;
}

// Puts the first row under the box on the top row of the given cell row.
static void snap_feet_onto_row(character_class& p, int row)
{
    p.y = (float)(block_top_edge(row) - p.height - 1);
    p.on_ground = true;
    p.y_velocity = 0;
}

// Falling: a platform catches the feet only when they come from above its top.
static int fall_against_map(character_class& p)
{
    int next_row = (int)(p.y + p.y_velocity) + p.height + 1;
    int now_row = (int)p.y + p.height;
    bool next_hit = false, now_hit = false;
    for (int i = 0; i < p.width; i++) {
        int column = (int)p.x + i;
        if (is_platform_block(block_type_at(column, next_row))) next_hit = true;
        if (is_platform_block(block_type_at(column, now_row))) now_hit = true;
    }
    if (p.ladder_x != 0 &&
        block_type_at(p.get_center_int(), (int)(p.y + p.height + p.y_velocity + 1)) == ladder_block)
        next_hit = false;
    if (!next_hit || now_hit) return 0;
    // The cell row 9 pixels below the feet' new place: the one the probe
    // reached, for any fall below 7 pixels per tick.
    snap_feet_onto_row(p, ((int)(p.y + p.y_velocity + 8) + p.height + 1) / 16);
    return 1;
}

// Rising: a ceiling stops the head unless a climbed ladder goes on through it;
// a climbing bear's middle may not leave the ladder upward.
static int rise_against_map(character_class& p)
{
    int row = (int)(p.y + p.y_velocity);
    for (int i = 0; i < p.width; i++) {
        if (!is_ceiling_block(block_type_at((int)(p.x + 1) + i, row))) continue;
        if (p.ladder_x != 0 && block_type_at(p.get_center_int(), row - 1) == ladder_block) break;
        p.y_velocity = 0;
        p.y = (float)block_bottom_edge(((int)(p.y + p.y_velocity - 8) - 1) / 16);
        return 2;
    }
    if (p.ladder_x != 0 &&
        block_type_at(p.get_center_int(), (int)(p.get_middle() + p.y_velocity)) != ladder_block) {
        p.y_velocity = 0;
        return 3;
    }
    return 0;
}

// Still on a ramp and moving left: a platform at the ramp line's height under
// the centre takes the bear off the ramp onto it.  The feet go onto the row
// that holds the line: a floor the line enters from below (the top of a ramp
// rising to the left) holds the bear on its top instead of dropping it into
// the cell, where nothing would catch it.
static int step_off_ramp_onto_platform(character_class& p)
{
    if (p.ramp_id == -1 || !(p.x_velocity < 0)) return 0;
    int surface = (int)point_on_ramp_y(p.ramp_id, p.get_center_int());
    bool hit = false;
    for (int i = 0; i < p.width; i++)
        if (is_platform_block(block_type_at((int)p.x + i, surface))) hit = true;
    if (!hit) return 0;
    snap_feet_onto_row(p, surface / 16);
    p.get_off_ramp();
    return 1;
}

int character_class::test_map_collision_vertical()
{
    if (y_velocity > 0) return fall_against_map(*this);
    if (y_velocity < 0) return rise_against_map(*this);
    return step_off_ramp_onto_platform(*this);
}
