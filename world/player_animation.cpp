// The bear's picture for its movement, chosen once a tick, and its debug box.
#include "world/player_animation.h"

#include <cmath>

#include "shell/assets.h"
#include "shell/datafile.h"
#include "world/camera.h"
#include "world/player.h"

// Climbing switches the two climbing pictures; hanging still keeps the one shown.
static void animate_on_ladder()
{
    player.anim_delay = 10;
    if (player.y_velocity == 0) player.anim_counter = player.anim_delay - 1;
    if (player.anim_counter > player.anim_delay) {
        if (bear == bear_climb1)
            bear = bear_climb2;
        else if (bear == bear_climb2)
            bear = bear_climb1;
        player.anim_counter = 0;
    }
    player.anim_counter++;
}

// The walk cycle's next picture; pictures outside it stay.
static BITMAP* next_walk_picture(BITMAP* p)
{
    if (p == bear_in_air || p == bear_duck) return bear1;
    if (p == bear1) return bear2;
    if (p == bear2) return bear3;
    if (p == bear3) return bear4;
    if (p == bear4) return bear1;
    return p;
}

// returns the ticks a walk picture waits for at a horizontal speed
static int walk_delay(float speed)
{
    float s = std::fabs(speed);
    if (s < 1.5f) return 10;
    if (s < 2.75f) return 7;
    return 5;
}

// Walking and running cycle the walk pictures; a still bear stands; the air
// and ducking pictures hold the counter one below the delay, so a moving bear
// steps into the cycle on the tick after.
static void animate_off_ladder()
{
    if (player.x_velocity != 0) {
        if (player.anim_counter > player.anim_delay) {
            bear = next_walk_picture(bear);
            player.anim_counter = 0;
        }
    } else {
        bear = bear1;
        player.anim_counter = 0;
    }
    player.anim_delay = walk_delay(player.x_velocity);
    if (!player.on_ground) {
        bear = bear_in_air;
        player.anim_counter = player.anim_delay - 1;
    }
    if (player.ducking) {
        bear = bear_duck;
        player.anim_counter = player.anim_delay - 1;
    }
    player.anim_counter++;
}

void update_player_animation()
{
    if (player.ladder_x != 0)
        animate_on_ladder();
    else
        animate_off_ladder();
}

void character_class::draw_bounding_box(BITMAP* bmp)
{
    if (!bmp) return;
    int cx = (int)camera_x, cy = (int)camera_y;
    int face = makecol(125, 255, 255), mark = makecol(25, 148, 148);
    FONT* f = font_or_builtin(font_med);
    rect(bmp, get_left_edge_int() - cx, get_top_edge_int() - cy, get_right_edge_int() - cx,
         get_bottom_edge_int() - cy, face);
    textout_centre_ex(bmp, f, facing_right ? ">>" : "<<", get_center_int() - cx,
                      get_middle_int() - text_height(f) / 2 - 2 - cy, face, -1);
    putpixel(bmp, get_center_int() - cx, get_top_edge_int() - cy, mark);
    putpixel(bmp, get_center_int() - cx, get_bottom_edge_int() - cy, mark);
    putpixel(bmp, get_left_edge_int() - cx, get_middle_int() - cy, mark);
    putpixel(bmp, get_right_edge_int() - cx, get_middle_int() - cy, mark);
}
