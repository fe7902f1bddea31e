// The bears and the power-ups of the current map, drawn masked into buffer at
// their map positions less the camera's; a bear facing left is mirrored.
#include "render/sprites.h"

#include "level/level.h"
#include "shell/assets.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "world/camera.h"
#include "world/player.h"

// A bear just hurt shows for three ticks and hides for three, counting down.
static bool blink_hides(int counter) { return counter != 0 && counter % 6 >= 3; }

static void draw_bear_picture(BITMAP* pic, int x, int y, bool facing_right)
{
    if (!pic || !buffer) return;
    if (facing_right)
        draw_sprite(buffer, pic, x, y);
    else
        draw_sprite_h_flip(buffer, pic, x, y);
}

// The enemies are placed with the camera as of its last update.
void draw_enemy_bears()
{
    int map_number = current_level.get_current_map_index();
    int cx = (int)camera_x, cy = (int)camera_y;
    for (const level_enemy_struct& placement : current_level.enemies) {
        const enemy_class& e = placement.enemy;
        if (placement.map_number != map_number || !e.alive() || blink_hides(e.hurt_counter)) continue;
        draw_bear_picture(e.picture, e.get_left_edge_int() - cx, e.get_top_edge_int() - cy, e.facing_right);
        if (F_debug_mode) e.draw_bounding_box(buffer);
    }
}

BITMAP* power_up_picture(int type)
{
    if (type == power_up_heart_type) return power_up_heart;
    if (type == power_up_key_type) return power_up_key;
    if (type == power_up_one_up_type) return one_up;
    return nullptr;
}

void draw_power_ups()
{
    if (!buffer) return;
    int map_number = current_level.get_current_map_index();
    int cx = (int)camera.x, cy = (int)camera.y;
    for (const power_up_struct& p : current_level.power_ups) {
        BITMAP* pic = power_up_picture(p.type);
        if (!p.active || p.map_number != map_number || !pic) continue;
        draw_sprite(buffer, pic, (int)p.x - cx, (int)p.y - cy);
    }
}

// The picture stands 4 pixels left of the box; time up shows the bear steadily.
void draw_player_bear()
{
    if (game_state != time_up_state && blink_hides(player.invincibility_counter)) return;
    int px = (int)player.x - (int)camera.x - 4;
    int py = (int)player.y - (int)camera.y;
    draw_bear_picture(bear, px, py, player.facing_right);
}
