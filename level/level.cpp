// The level model's placements.
#include "level/level.h"

#include "shell/assets.h"

level_class current_level;

void level_class::add_enemy(int map_number, int type, int x, int y, bool facing_right)
{
    level_enemy_struct placement;
    placement.enemy.init();
    placement.map_number = map_number;
    placement.type = type;
    if (type == yellow_bear_type) placement.enemy.make_yellow_bear();
    if (type == red_bear_type) placement.enemy.make_red_bear();
    placement.enemy.set_left_edge((float)x);
    placement.x = x;
    placement.enemy.set_top_edge((float)y);
    placement.y = y;
    placement.enemy.facing_right = facing_right;
    enemies.push_back(placement);
}

// A power-up whose picture failed to load still gets a box of one tile, so
// it can be picked up and reading the level goes on.
const int missing_picture_box = 15;

void level_class::add_power_up(int map_number, float x, float y, int type)
{
    BITMAP* picture;
    if (type == power_up_heart_type) {
        picture = power_up_heart;
    } else if (type == power_up_key_type) {
        picture = power_up_key;
    } else {
        type = power_up_one_up_type;
        picture = one_up;
    }
    power_up_struct p;
    p.map_number = map_number;
    p.x = x;
    p.y = y;
    p.box_width = picture ? picture->w - 1 : missing_picture_box;
    p.box_height = picture ? picture->h - 1 : missing_picture_box;
    p.type = type;
    p.active = true;
    power_ups.push_back(p);
}
