// reset_game_globals: what one case leaves in the game's globals never
// reaches the next.  Each row moves one module's value away from where the
// game starts, as play or a test would, and names the start value it must
// come back to.
#include "shell/game_globals.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/map_maker.h"
#include "editor/overlays.h"
#include "level/level.h"
#include "level/map.h"
#include "render/awards.h"
#include "render/fades.h"
#include "render/frame.h"
#include "render/hud.h"
#include "render/map_view.h"
#include "shell/assets.h"
#include "shell/input.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/menus.h"
#include "shell/notices.h"
#include "shell/round.h"
#include "shell/sound.h"
#include "shell/title_demo.h"
#include "shell/triggers.h"
#include "tests/support/headless.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/player.h"
#include "world/score.h"

namespace {

// One case of the reset: disturb moves a single module's value away from where the game starts,
// and at_start tells whether it is back; the case proves something only if disturb really changes
// what at_start reads.
struct reset_row_struct {
    const char* name;
    std::function<void()> disturb;
    std::function<bool()> at_start;
};

// Some start values are set or non-zero, so their rows disturb them by clearing: no_time_limits,
// release_x, no_fades_no_rests and F_draw_map_layer_2 start true, the lives start at 3 and the
// camera's lock_x at -1. Rows that check two fields pass only when the reset restores both.
const reset_row_struct reset_rows[] = {
    {"the tick's state", [] { game_state = paused_state; }, [] { return game_state == title_screen_state; }},
    {"the lives", [] { player_lives = 0; }, [] { return player_lives == 3; }},
    {"a build setting", [] { no_time_limits = false; }, [] { return no_time_limits; }},
    {"the debug view", [] { F_debug_mode = true; }, [] { return !F_debug_mode; }},
    {"the countdown", [] { pre_game_counter = 12; }, [] { return pre_game_counter == 0; }},
    {"the kill-all time", [] { time_to_kill_all_the_bears = 500; }, [] { return time_to_kill_all_the_bears == -1; }},
    {"the congratulations banner", [] { F_show_congrats_banner = true; }, [] { return !F_show_congrats_banner; }},
    {"the level to start", [] { level_to_start = "x.lv2"; }, [] { return level_to_start == "title_screen_level.lv2"; }},
    {"the active menu", [] { menu_number = choose_level_menu_id; }, [] { return menu_number == title_menu_id; }},
    {"the menu focus", [] { menu_focus = 3; }, [] { return menu_focus == 1; }},
    {"the highlight", [] { hilight_transparency = 200; }, [] { return hilight_transparency == 64; }},
    {"a button", [] { button_a = true; }, [] { return !button_a; }},
    {"a press edge", [] { release_x = false; }, [] { return release_x; }},
    {"the round clock", [] { ten_mili_seconds = 999; }, [] { return ten_mili_seconds == 0; }},
    {"the loop's end", [] { abort_game = true; }, [] { return !abort_game; }},
    {"a black screen", [] { screen_is_black = true; }, [] { return !screen_is_black; }},
    {"the help line", [] { help_message_counter = 40; }, [] { return help_message_counter == 0; }},
    {"the kill-sound picks", [] { last_played = 2; }, [] { return last_played == 0; }},
    {"the demo's hop", [] { stupid_play_counter = 3; }, [] { return stupid_play_counter == 100; }},
    {"the exit's kill count", [] { total_enemies_killed = 4; }, [] { return total_enemies_killed == 0; }},
    {"blood", [] { blood_censored = true; }, [] { return !blood_censored; }},
    {"a HUD plate", [] { smooth_stats_counter2 = -150.0f; }, [] { return smooth_stats_counter2 == 0.0f; }},
    {"a HUD delay", [] { smooth_stats_counter3_delay = 30; }, [] { return smooth_stats_counter3_delay == 0; }},
    {"the HUD", [] { hide_hud = true; }, [] { return !hide_hud; }},
    {"the award jitter", [] { this_rand_num4 = 3; }, [] { return this_rand_num4 == 0; }},
    {"the fades", [] { no_fades_no_rests = false; }, [] { return no_fades_no_rests; }},
    {"a map layer", [] { F_draw_map_layer_2 = false; }, [] { return F_draw_map_layer_2; }},
    {"the map maker's destination", [] { drawing_destination = paint_layer_1; },
     [] { return drawing_destination == paint_boundrys; }},
    {"the map maker's pen", [] { drawing_pen_int1 = 7; }, [] { return drawing_pen_int1 == 1; }},
    {"the boundary overlay", [] { F_draw_boundrys = true; }, [] { return !F_draw_boundrys; }},
    {"the bear", [] { player.x = 900; player.keys = 2; }, [] { return player.x == 20.0f && player.keys == 0; }},
    {"the camera", [] { camera.lock_x = 40; camera_x = 77; }, [] { return camera.lock_x == -1.0f && camera_x == 0.0f; }},
    {"an effect list", [] { poofs.push_back(poof_class()); picked_up_item.push_back(picked_up_item_struct()); },
     [] { return poofs.empty() && picked_up_item.empty(); }},
    {"the score", [] { player_score = 1200; }, [] { return player_score == 0; }},
    {"the level", [] { current_level.title = "Other"; current_level.current_map_index = 2; },
     [] { return current_level.title == "Untitled Level" && current_level.current_map_index == 1; }},
    {"the map", [] { current_map.width = 90; current_map.tiles[3][4].boundry = 11; },
     [] { return current_map.width == 20 && current_map.tiles[3][4].boundry == 0; }},
};

// Lets a failing case print the row by its name rather than as the raw bytes of the struct and its
// functions.
void PrintTo(const reset_row_struct& r, std::ostream* os) { *os << r.name; }

class GameGlobalsReset : public HeadlessTest, public ::testing::WithParamInterface<reset_row_struct> {};

TEST_P(GameGlobalsReset, PutsTheValueBackToItsStart)
{
    const reset_row_struct& row = GetParam();
    // The fixture's start must already have put the value at its start, so the pass at the end is
    // owed to the reset and not to a value that was never moved.
    ASSERT_TRUE(row.at_start()) << "headless_start resets before the case";
    row.disturb();
    // Guards the row itself: if disturb left the value at its start, the check after the reset
    // would pass with the reset doing nothing.
    ASSERT_FALSE(row.at_start());
    reset_game_globals();
    EXPECT_TRUE(row.at_start());
}

// Test names may hold only letters, digits and underscores, so every other character of the row's
// name becomes an underscore: "the kill-all time" gives the_kill_all_time.
INSTANTIATE_TEST_SUITE_P(EachModule, GameGlobalsReset, ::testing::ValuesIn(reset_rows),
                         [](const ::testing::TestParamInfo<reset_row_struct>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; c++)
                                 name += isalnum((unsigned char)*c) ? *c : '_';
                             return name;
                         });

// The chooser's banner is a picture of its own: the reset releases it.
TEST_F(HeadlessTest, ResetReleasesTheChoosersBanner)
{
    // Gives the banner pointer a picture of its own from create_bitmap; the reset must free it and
    // leave the pointer null, so the next case starts without it.
    choose_a_level = create_bitmap(8, 8);
    reset_game_globals();
    EXPECT_EQ(choose_a_level, nullptr);
}

// What belongs to the screen stays: a reset between cases must not take
// the headless buffer away.
TEST_F(HeadlessTest, ResetLeavesTheScreenAlone)
{
    // Compared by address, so the case fails if the reset frees or replaces the buffer; page
    // flipping is expected to be off afterwards as well.
    BITMAP* before = buffer;
    reset_game_globals();
    EXPECT_EQ(buffer, before);
    EXPECT_FALSE(page_flipping_on);
}

}  // namespace
