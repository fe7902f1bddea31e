// The title demo's bear over the real tick: its stomps and pickups show but
// earn the player nothing, a fall out of the title level starts it again, and
// the shipped title scene is one the demo runs through and starts again.
#include "shell/title_demo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "level/level.h"
#include "level/level_list.h"
#include "shell/logic.h"
#include "shell/menus.h"
#include "shell/round.h"
#include "tests/support/headless.h"
#include "tests/support/session.h"
#include "world/effects.h"
#include "world/enemy.h"
#include "world/player.h"
#include "world/score.h"

namespace {

const int floor_top = 12 * 16;  // the fixture's floor row 12

// A yellow bear and a one-up on the floor, right of the bear's spawn.
fixture_level_struct demo_level()
{
    fixture_level_struct level;
    level.level_sections = "[enemies]\n1 yellow bear (600,163)\n[power_ups]\n1 one-up (420,176)\n";
    return level;
}

struct earn_row_struct {
    const char* name;
    int state;  // where the stomp and the pickup happen
    int points, lives;  // what they earn
};

void PrintTo(const earn_row_struct& r, std::ostream* os) { *os << r.name; }

class DemoEarnsTest : public ::testing::TestWithParam<earn_row_struct> {
protected:
    game_session_class session;

    void reach(int state)
    {
        if (state == playing_state) {
            session.start_level("demo.lv2");
            ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
        } else if (state == choose_level_state) {
            session.run("1; 1 a; 1");  // the title menu's new-game item
        }
        ASSERT_EQ(game_state, state);
    }
};

// A stomp and a one-up: shown alike in every row; points and a life only in play.
TEST_P(DemoEarnsTest, AStompAndAOneUp)
{
    const earn_row_struct row = GetParam();
    session.write_level(title_screen_level, demo_level().text());
    session.write_level("demo.lv2", demo_level().text());
    session.start();
    reach(row.state);
    if (row.state != playing_state) ASSERT_GT(pre_game_counter, 100) << "the demo's bear is still held still";
    player_score = 0;
    player_lives = 3;
    bears_left_notif.clear();  // lists no level start empties
    picked_up_item.clear();

    enemy_class& e = current_level.enemies.at(0).enemy;
    e.x = 500;
    e.y = (float)(floor_top - e.height - 1);
    e.walk_speed = 0;
    player.x = 497;
    player.y = e.y - 20 - player.height;
    player.y_velocity = 0;
    player.on_ground = false;
    ASSERT_GT(session.run_until([&e] { return e.dead(); }, 60), 0);
    EXPECT_EQ(poofs.size(), 1u) << "the stomp shows";
    EXPECT_EQ(bears_left_notif.size(), 1u);

    const power_up_struct& one_up = current_level.power_ups.at(0);
    player.x = one_up.x;
    player.y = one_up.y + one_up.box_height - player.height;
    player.y_velocity = 0;
    session.run("1");
    EXPECT_FALSE(one_up.active);
    EXPECT_EQ(picked_up_item.size(), 1u) << "the pickup shows";

    EXPECT_EQ(game_state, row.state);
    EXPECT_EQ(player_score, row.points);
    EXPECT_EQ(player_lives, row.lives);
}

INSTANTIATE_TEST_SUITE_P(
    States, DemoEarnsTest,
    ::testing::Values(earn_row_struct{"title", title_screen_state, 0, 3},
                      earn_row_struct{"chooser", choose_level_state, 0, 3},
                      earn_row_struct{"play", playing_state, 250 + 100, 4}),
    [](const ::testing::TestParamInfo<earn_row_struct>& info) { return std::string(info.param.name); });

// The title level with a pit right of the spawn and a one-up at the spawn:
// the running demo bear falls in and its level starts again behind the same
// menu, taking no life; the one-up it meets in the tick of each start of its
// level earns nothing either.
class DemoFallsOutTest : public ::testing::TestWithParam<int> {
protected:
    game_session_class session;
};

TEST_P(DemoFallsOutTest, TheDemoStartsItsLevelAgain)
{
    const int state = GetParam();
    fixture_level_struct level;
    for (int column = 12; column <= 18; column++) level.codes.push_back({column, 12, 0});
    level.level_sections = "[power_ups]\n1 one-up (52,170)\n";
    session.write_level(title_screen_level, level.text());
    session.write_level("a.lv2", fixture_level_struct().text());
    session.start();
    EXPECT_FALSE(current_level.power_ups.at(0).active) << "met in the start's own tick";
    EXPECT_EQ(player_score, 0);
    EXPECT_EQ(player_lives, 3);
    if (state == choose_level_state) session.run("1; 1 a; 1");
    ASSERT_EQ(game_state, state);
    size_t levels = level_list.size();
    session.run("200");  // the countdown the demo's bear waits for
    ASSERT_LT(pre_game_counter, 100);
    int restarted = session.run_until([] { return pre_game_counter > 250; }, 1000);
    ASSERT_GT(restarted, 0) << "the demo's bear fell out and its level started again";
    EXPECT_EQ(game_state, state);
    EXPECT_EQ(menu_number, state == choose_level_state ? choose_level_menu_id : title_menu_id);
    EXPECT_EQ(level_list.size(), levels);
    EXPECT_EQ(level_to_start, title_screen_level);
    EXPECT_EQ(player_lives, 3);
    EXPECT_EQ(player_score, 0);
    EXPECT_FALSE(current_level.power_ups.at(0).active) << "met again in the restart's own tick";
    EXPECT_FLOAT_EQ(player.x, 48.0f);
    session.run("1");
    EXPECT_EQ(game_state, state) << "the countdown does not start play behind the menu";
}

INSTANTIATE_TEST_SUITE_P(BehindTheMenus, DemoFallsOutTest, ::testing::Values(title_screen_state, choose_level_state),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == title_screen_state ? "title" : "chooser");
                         });

// A playable level's own start tick is the player's: a one-up at its spawn,
// met in that tick, earns its life and points.  Only the start of the title
// level earns nothing.
TEST(StartTickEarningsTest, AOneUpAtAPlayableLevelsSpawnEarns)
{
    game_session_class session;
    fixture_level_struct level;
    level.level_sections = "[power_ups]\n1 one-up (52,170)\n";
    session.write_level("a.lv2", level.text());
    session.start();
    player_lives = 3;
    player_score = 0;
    session.start_level("a.lv2");
    EXPECT_FALSE(current_level.power_ups.at(0).active) << "met in the start's own tick";
    EXPECT_EQ(player_lives, 4);
    EXPECT_EQ(player_score, 100);
}

// The shipped title scene behind the title menu, played by the demo's own
// steering, whose random hops come from rand(): for each seed, over 30,000
// ticks the bear runs through the scene and out of the map at its end, so its
// level starts again at least twice, and once each countdown is over it never
// stays within 4 pixels of one column for more than 360 ticks (a bear hopping
// against a wall or a fence keeps its column, so the column is what counts).
// A table of seeds, so that the scene passes on more than one lucky run of hops.
class ShippedTitleSceneTest : public ::testing::TestWithParam<unsigned> {};

// Where the bear stayed longest in one column since the countdown ended.
struct stay_struct {
    float x = 0, y = 0;
    int since = 0, ticks = 0;
};

TEST_P(ShippedTitleSceneTest, TheDemoRunsThroughItAndStartsItAgain)
{
    game_session_class session;
    ASSERT_TRUE(std::filesystem::equivalent(session.folder.root + "/levels and maps/" + title_screen_level,
                                            build_dir() + "/levels and maps/" + title_screen_level))
        << "the built title level";
    srand(GetParam());
    session.start();
    ASSERT_EQ(game_state, title_screen_state);
    int starts = 0, previous_countdown = pre_game_counter;
    stay_struct here, longest;
    for (int tick = 0; tick < 30000; tick++) {
        session.tick();
        if (pre_game_counter > previous_countdown) starts++;
        previous_countdown = pre_game_counter;
        if (pre_game_counter > 0 || std::fabs(player.x - here.x) > 4) here = {player.x, player.y, tick, 0};
        here.ticks = tick - here.since;
        if (here.ticks > longest.ticks) longest = here;
    }
    EXPECT_EQ(game_state, title_screen_state);
    EXPECT_EQ(level_to_start, title_screen_level);
    EXPECT_GE(starts, 2) << "the demo's level started again";
    EXPECT_LE(longest.ticks, 360) << "the bear stayed at x " << longest.x << ", y " << longest.y << " from tick "
                                  << longest.since;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShippedTitleSceneTest, ::testing::Values(1u, 7u, 42u, 1234u, 20251u, 99991u, 314159u, 2718281u));

}  // namespace
