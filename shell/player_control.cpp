// The player's own input in a logic tick.  The tick and the tests' scripted
// world both steer the bear through these, so the bear moves one way only.
#include "shell/player_control.h"

#include "level/tiles.h"
#include "shell/input.h"
#include "shell/triggers.h"
#include "world/ladder.h"
#include "world/player.h"

int tile_under_player() { return block_type_at(player.get_center_int(), player.get_middle_int()); }

void update_release_flags()
{
    if (!button_up) release_up = true;
    if (!button_a) release_a = true;
    if (!button_b) release_b = true;
}

void steer_the_player(int tile)
{
    check_function_behind_player(tile);
    if (button_y) player.run(); else player.walk();
    if (button_right) player.move_right();
    if (button_left) player.move_left();
    if (!button_right && !button_left) player.move_nowhere();
    if (player.ladder_x == 0) {
        if (button_b) player.jump(); else player.release_jump();
        if (button_down) player.duck(); else player.stand();
    }
    apply_ladder_rules(tile);
}
