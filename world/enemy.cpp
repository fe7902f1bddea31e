// The enemy bears' kinds, movement against the map and animation.
#include "world/enemy.h"

#include <cstdlib>

#include "level/level.h"
#include "level/tiles.h"
#include "shell/assets.h"
#include "shell/datafile.h"
#include "world/camera.h"

void enemy_class::init()
{
    x = y = 20.0f;
    width = 14;
    height = 28;
    x_velocity = y_velocity = 0.0f;
    walk_speed = 1.5f;
    facing_right = false;
    energy = 1.0f;
    damage = 5.0f;
    walks_off_ledges = true;
    anim_counter = 0;
    anim_period = 15;
    hurt_counter = 0;
    knockback = 0.0f;
    points = 250;
    picture = bad_bear_pic1;
    on_ground = false;  // the first update applies gravity once and the landing settles it
}

void enemy_class::make_red_bear()
{
    width = 12;
    height = 24;
    walk_speed = 1.5f;
    facing_right = false;
    energy = 2.0f;
    damage = 5.0f;
    walks_off_ledges = true;
    anim_counter = 0;
    anim_period = 7;
    hurt_counter = 0;
    knockback = 0.0f;
    points = 500;
    picture = bad_bear2_pic1;
}

void enemy_class::make_yellow_bear()
{
    width = 14;
    height = 28;
    walk_speed = 0.5f;
    facing_right = false;
    energy = 1.0f;
    damage = 5.0f;
    walks_off_ledges = false;
    anim_period = 18;
    // With anim_period 18 a picture change comes once the counter passes 18, so a start of 16
    // changes on the fourth tick while a start of 0 waits twenty; bears placed together fall out
    // of step.
    anim_counter = rand() & anim_period;  // a bitwise AND: one of 0, 2, 16, 18
    hurt_counter = 0;
    knockback = 0.0f;
    points = 250;
    picture = bad_bear_pic1;
}

float enemy_class::take_and_react_to_damage(float d)
{
    energy -= d;
    // The hurt time restarts only once it has run out, so further hits during it do not lengthen
    // it.
    if (hurt_counter == 0) hurt_counter = enemy_hurt_ticks;
    if (knockback != 0.0f) x_velocity = facing_right ? -knockback : knockback;
    return energy;
}

void enemy_class::update_state()
{
    update_pos();
    if (hurt_counter > 0) hurt_counter--;
}

static bool platform_at(int px, int py) { return is_platform_block(block_type_at(px, py)); }

// Any platform on row py among the columns one left of the box to one right of it.
static bool platform_under(int left, int w, int py)
{
    // The columns run from left-1 to left+w, so a 14-wide box at left 100 tests columns 99 to 114.
    for (int i = -1; i <= w; i++)
        if (platform_at(left + i, py)) return true;
    return false;
}

bool enemy_class::at_platform() const
{
    return platform_under((int)x, width, (int)y + height + 1);
}

bool enemy_class::at_platform_left_edge() const
{
    return platform_at((int)x, (int)y + height + 1);
}

bool enemy_class::at_platform_right_edge() const
{
    return platform_at((int)x + width, (int)y + height + 1);
}

void enemy_class::update_vertical_velocity()
{
    if (!on_ground) y_velocity += enemy_gravity;
}

void enemy_class::test_map_collision_vertical()
{
    // Only a falling enemy can land; rising or still ones keep their height.
    if (!(y_velocity > 0)) return;
    int left = (int)x;
    bool lands = platform_under(left, width, (int)(y + y_velocity) + height + 1);
    // A platform already at the feet row means the box is in a face or resting on it, so no snap
    // is made this tick.
    bool stands = platform_under(left, width, (int)y + height);
    if (!lands || stands) return;
    y_velocity = 0.0f;
    // The row is taken from the feet eight pixels lower; y 100.4 with height 28 gives (108 + 29) /
    // 16 = row 8, and the box's bottom is set one pixel above that row's top.
    int row = ((int)(y + 8) + height + 1) / 16;
    y = (float)(block_top_edge(row) - height - 1);
    on_ground = true;
}

void enemy_class::test_map_collision_horizontal()
{
    if (x_velocity > 0) {
        auto wall = [this](int row_y) {
            return is_right_wall_block(block_type_at((int)(x + x_velocity) + width + 1, row_y));
        };
        auto stop = [this]() {
            x_velocity = 0.0f;
            // x 100 with width 14 gives column (108 + 15) / 16 = 7; the right edge ends one pixel
            // left of that column.
            x = (float)(block_left_edge(((int)(x + 8) + width + 1) / 16) - width - 1);
            facing_right = false;
        };
        // The step of 16 tests one row per block of the box's height; for heights 24 and 28 that
        // is y-1 and y+15, and the bottom row is tested after the loop because the step passes it.
        for (int i = -1; i <= height; i += 16) {
            if (wall((int)y + i)) {
                stop();
                break;
            }
        }
        if (wall((int)y + height)) stop();
    } else if (x_velocity < 0) {
        auto wall = [this](int row_y) {
            return is_left_wall_block(block_type_at((int)(x + x_velocity) - 1, row_y));
        };
        auto stop = [this]() {
            x_velocity = 0.0f;
            // x 40 gives column (32 - 1) / 16 = 1; the box starts one pixel right of that column's
            // right edge.
            x = (float)(block_right_edge(((int)(x - 8) - 1) / 16) + 1);
            turn_around();
        };
        for (int i = -1; i <= height; i += 16) {
            if (wall((int)y + i)) {
                stop();
                break;
            }
        }
        if (wall((int)y + height)) stop();
    }
}

void enemy_class::test_if_will_fall_off()
{
    if (!on_ground) return;
    bool ahead = facing_right ? at_platform_right_edge() : at_platform_left_edge();
    // x_velocity was already set from the old facing, so the turn only takes effect in the next
    // tick's movement.
    if (!ahead) turn_around();
}

void enemy_class::prevent_from_going_off_map()
{
    if (x <= 0) {
        x = 0.0f;
        x_velocity = 0.0f;
        turn_around();
    }
    // For a map 20 blocks wide the right edge is held at 319.
    float right_limit = (float)(get_map_width() * 16 - 1);
    if (get_right_edge() >= right_limit) {
        set_right_edge(right_limit);
        x_velocity = 0.0f;
        turn_around();
    }
}

// Below the last row nothing can stop a fall; such an enemy would fall for
// ever, unseen and alive, so it leaves play as if it had no energy left.
void enemy_class::fall_out_of_map()
{
    if (y > (float)(get_map_height() * 16)) energy = 0.0f;
}

void enemy_class::update_pos()
{
    update_vertical_velocity();
    // Any speed set before, by a wall stop or a hit, lasts only until this line on the next tick.
    x_velocity = facing_right ? walk_speed : -walk_speed;
    // Only a box that neither falls nor rises re-reads its footing; a bear that walked off a ledge
    // gets gravity from the following tick, since this tick's gravity step already ran.
    if (y_velocity == 0.0f) on_ground = at_platform();
    test_map_collision_vertical();
    y += y_velocity;
    test_map_collision_horizontal();
    if (!walks_off_ledges) test_if_will_fall_off();
    x += x_velocity;
    prevent_from_going_off_map();
    fall_out_of_map();
}

void enemy_class::draw_bounding_box(BITMAP* bmp) const
{
    if (!bmp) return;
    // The camera offset turns map pixels into the bitmap's pixels.
    int cx = (int)camera_x, cy = (int)camera_y;
    int face = makecol(125, 255, 255), mark = makecol(25, 148, 148);
    FONT* f = font_or_builtin(font_med);
    rect(bmp, get_left_edge_int() - cx, get_top_edge_int() - cy, get_right_edge_int() - cx,
         get_bottom_edge_int() - cy, face);
    textout_centre_ex(bmp, f, facing_right ? ">>" : "<<", get_center_int() - cx,
                      get_middle_int() - text_height(f) / 2 - cy - 2, face, -1);
    putpixel(bmp, get_center_int() - cx, get_top_edge_int() - cy, mark);
    putpixel(bmp, get_center_int() - cx, get_bottom_edge_int() - cy, mark);
    putpixel(bmp, get_left_edge_int() - cx, get_middle_int() - cy, mark);
    putpixel(bmp, get_right_edge_int() - cx, get_middle_int() - cy, mark);
}

// The other frame of a kind's pair; any other picture stays.
static BITMAP* other_frame(BITMAP* p)
{
    if (p == bad_bear2_pic1) return bad_bear2_pic2;
    if (p == bad_bear2_pic2) return bad_bear2_pic1;
    if (p == bad_bear_pic1) return bad_bear_pic2;
    if (p == bad_bear_pic2) return bad_bear_pic1;
    // A picture of no known pair stays put, so the swap is harmless for other kinds.
    return p;
}

bool update_enemy_animations()
{
    bool moved = false;
    int map_number = current_level.get_current_map_index();
    for (level_enemy_struct& placement : current_level.enemies) {
        enemy_class& e = placement.enemy;
        // Enemies of other maps keep their place and phase until their map is current again.
        if (!e.alive() || placement.map_number != map_number) continue;
        e.update_state();
        if (e.anim_counter > e.anim_period) {
            e.picture = other_frame(e.picture);
            e.anim_counter = 0;
        }
        // The counter rises after the check, so right after a change it reads 1.
        e.anim_counter++;
        moved = true;
    }
    return moved;
}
