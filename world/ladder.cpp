// Ladders.  While climbing gravity is off and the tick sets the speeds
// directly from up and down.
#include "world/ladder.h"

#include "level/tiles.h"
#include "shell/assets.h"
#include "shell/input.h"
#include "world/player.h"

void character_class::get_on_ladder(int column_centre_x)
{
    ladder_x = column_centre_x;
    x = (float)(column_centre_x - width / 2);
    x_velocity = 0;
    y_velocity = 0;
    bear = bear_climb1;
}

void character_class::get_off_ladder()
{
    ladder_x = 0;
    x_velocity = 0;
    y_velocity = 0;
}

void character_class::jump_off_ladder()
{
    ladder_x = 0;
    y_velocity -= jump_speed;
    on_ground = false;
    jump_armed = false;
}

// Up or down over a ladder cell grabs the ladder at the centre of its column.
static void get_on_ladder_if_asked(int tile)
{
    if (player.ladder_x != 0 || !(button_up || button_down) || tile != ladder_block) return;
    player.get_on_ladder(player.get_center_int() / 16 * 16 + 7);
}

// Down climbs down (and reaching the ground lets go), up climbs up, neither
// holds the bear still.
static void climb()
{
    if (button_down) {
        player.y_velocity = player.climb_speed;
        player.x_velocity = 0;
        if (player.on_ground) player.get_off_ladder();
    } else if (button_up) {
        player.y_velocity = -player.climb_speed;
        player.x_velocity = 0;
    } else {
        player.x_velocity = 0;
        player.y_velocity = 0;
    }
}

void apply_ladder_rules(int tile)
{
    get_on_ladder_if_asked(tile);
    if (player.ladder_x == 0) return;
    climb();
    if (tile != ladder_block) player.get_off_ladder();
    if (button_b && release_b) {
        player.jump_off_ladder();
        release_b = false;
    }
}
