// The demo bear: still until the countdown is down to 40, then always
// running right, with a random hop now and then and a hop over whatever
// stops it.
#include "shell/title_demo.h"

#include <cstdlib>

#include "shell/logic.h"
#include "shell/round.h"
#include "world/player.h"

namespace {

// The demo's values as the game starts with them; reset_title_demo_state puts them back.
struct title_demo_state_struct {
    int stupid_play_counter = 100;
};

title_demo_state_struct demo;

}  // namespace

int& stupid_play_counter = demo.stupid_play_counter;

void reset_title_demo_state() { demo = title_demo_state_struct(); }

namespace {

const int demo_start_count = 40;   // the countdown value the demo waits for
const int demo_hop_held_above = 80;  // a random hop is held while the counter is above this

}  // namespace

bool in_title_or_chooser_state() { return game_state == title_screen_state || game_state == choose_level_state; }

bool the_player_earns()
{
    bool title_level_starting = level_start_is_running() && level_to_start == title_screen_level;
    return !in_title_or_chooser_state() && !title_level_starting;
}

void fake_play_game()
{
    if (pre_game_counter > demo_start_count) return;
    player.move_right();
    stupid_play_counter--;
    if (stupid_play_counter < 0) {
        stupid_play_counter = rand() % 200;
        player.jump();
    }
    if (stupid_play_counter <= demo_hop_held_above) player.release_jump();
    // Stopped by a wall (or held by the countdown): hop.
    if (player.x_velocity == 0 && pre_game_counter != demo_start_count) player.jump();
}
