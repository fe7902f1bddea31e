// How a round is lost, over the real tick: not by an enemy once the exit is
// reached nor while the countdown holds the bear, by a fall out of a map with
// no floor under the bear (a ladder alone holds no bear that holds no button),
// and not by a bear that a level file starts below
// its map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/map.h"
#include "level/tiles.h"
#include "shell/logic.h"
#include "shell/menus.h"
#include "shell/round.h"
#include "tests/support/session.h"
#include "world/enemy.h"
#include "world/player.h"

namespace {

const int floor_top = 12 * 16;  // the fixture's floor row 12
const int map_bottom = 15 * 16;  // below its last row of cells

held_struct right_held()
{
    held_struct h;
    h.right = true;
    return h;
}

// An enemy standing on the floor with its left edge at x, held there.
void stand_enemy_at(enemy_class& e, float x)
{
    e.x = x;
    e.y = (float)(floor_top - e.height - 1);
    e.y_velocity = 0;
    e.on_ground = true;
    e.walk_speed = 0;
}

// ---- a finished round ------------------------------------------------------------

struct finished_row_struct {
    const char* name;
    const char* script;  // from the tick the exit was reached
    int state;           // the state the enemy meets the bear in
};

void PrintTo(const finished_row_struct& r, std::ostream* os) { *os << r.name; }

class FinishedRoundTest : public ::testing::TestWithParam<finished_row_struct> {
protected:
    game_session_class session;
};

// The exit on columns 10 and 11; a yellow bear kept on the bear from then on
// takes no energy, during the reveal, after it and in the pause after it.
TEST_P(FinishedRoundTest, AnEnemyTakesNoEnergyOnceTheExitIsReached)
{
    const finished_row_struct row = GetParam();
    fixture_level_struct level;
    for (int column = 10; column <= 11; column++)
        for (int r = 9; r <= 11; r++) level.codes.push_back({column, r, 100});
    level.level_sections = "[enemies]\n1 yellow bear (600,163)\n";
    session.write_level("exit.lv2", level.text());
    session.start();
    session.start_level("exit.lv2");
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
    ASSERT_GT(session.run_until([] { return game_state == finished_round_state; }, 300, right_held()), 0);
    player_lives = 3;
    session.run(row.script);
    ASSERT_EQ(game_state, row.state);

    enemy_class& e = current_level.enemies.at(0).enemy;
    float energy = player.energy;
    for (int t = 0; t < 600; t++) {
        stand_enemy_at(e, player.x);
        session.run("1");
    }
    EXPECT_FLOAT_EQ(player.energy, energy);
    EXPECT_EQ(player.invincibility_counter, 0) << "not even hit";
    EXPECT_EQ(player_lives, 3);
    EXPECT_TRUE(F_show_congrats_banner);
    EXPECT_EQ(level_to_start, "exit.lv2");
    EXPECT_EQ(game_state, row.state) << "the finished level was not started again";
}

INSTANTIATE_TEST_SUITE_P(
    Phases, FinishedRoundTest,
    ::testing::Values(finished_row_struct{"during_the_reveal", "", finished_round_state},
                      finished_row_struct{"after_the_reveal", "500", finished_round_state},
                      finished_row_struct{"paused_after_the_reveal", "500; 1 x", paused_state}),
    [](const ::testing::TestParamInfo<finished_row_struct>& info) { return std::string(info.param.name); });

// The same enemy in play still hurts: the rows above are not empty.
TEST(EnemyInPlayTest, AnEnemyOnTheBearInPlayTakesEnergy)
{
    game_session_class session;
    fixture_level_struct level;
    level.level_sections = "[enemies]\n1 yellow bear (600,163)\n";
    session.write_level("enemy.lv2", level.text());
    session.start();
    session.start_level("enemy.lv2");
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
    float energy = player.energy;
    stand_enemy_at(current_level.enemies.at(0).enemy, player.x);
    session.run("1");
    EXPECT_FLOAT_EQ(player.energy, energy - 5);
}

// Red bears placed 18 to 22 cells right of the start walk into the bear
// while the countdown holds it: they take no energy until play begins.
TEST(EnemyInTheCountdownTest, AnEnemyWalkingIntoTheHeldBearTakesNoEnergy)
{
    game_session_class session;
    fixture_level_struct level;
    level.width = 60;
    for (int cells = 18; cells <= 22; cells++)
        level.level_sections += (cells == 18 ? "[enemies]\n" : "") + std::string("1 red bear (") +
                                std::to_string(cells * 16) + ",155)\n";
    session.write_level("ready.lv2", level.text());
    session.start();
    session.start_level("ready.lv2");
    const float full = player.energy;
    int touched = 0;
    ASSERT_GT(session.run_until(
                  [&] {
                      for (const level_enemy_struct& p : current_level.enemies)
                          if (p.enemy.alive() && player.ditect_collision(p.enemy.get_left_edge_int(),
                                                                         p.enemy.get_top_edge_int(),
                                                                         p.enemy.get_right_edge_int(),
                                                                         p.enemy.get_bottom_edge_int()))
                              touched++;
                      return game_state == playing_state;
                  },
                  300),
              0);
    ASSERT_GT(touched, 0) << "the red bears reach the held bear before GO";
    EXPECT_FLOAT_EQ(player.energy, full);
    EXPECT_EQ(player.invincibility_counter, 0) << "not even hit";
}

// ---- a fall out of the map ----------------------------------------------------------

// The floor has a pit at columns 8 to 14; nothing is under it.
fixture_level_struct pit_level()
{
    fixture_level_struct level;
    for (int column = 8; column <= 14; column++) level.codes.push_back({column, 12, 0});
    return level;
}

class FallOutTest : public ::testing::Test {
protected:
    game_session_class session;

    void play_pit()
    {
        session.write_level("pit.lv2", pit_level().text());
        session.start();
        session.start_level("pit.lv2");
        ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
    }
};

// Walked into the pit, the bear loses a life on the tick after its top edge
// passed the map's last row, and the level starts again.
TEST_F(FallOutTest, ABearBelowTheLastRowLosesALifeAndTheLevelRestarts)
{
    play_pit();
    player_lives = 3;
    float last_y = player.y, before_last_y = player.y;
    int ticks = 0;
    while (player_lives == 3 && ticks++ < 400) {
        before_last_y = last_y;
        last_y = player.y;
        session.tick(right_held());
    }
    ASSERT_EQ(player_lives, 2);
    EXPECT_GE(last_y, (float)map_bottom) << "fallen out before the restart";
    EXPECT_LT(before_last_y, (float)map_bottom) << "restarted on the first tick after";
    EXPECT_EQ(game_state, pre_game_state);
    EXPECT_EQ(pre_game_counter, 258);
    EXPECT_FLOAT_EQ(player.x, 48.0f);
    EXPECT_FLOAT_EQ(player.y, (float)(floor_top - 38));
    EXPECT_EQ(level_to_start, "pit.lv2");
}

// A bear that leaves the map after the exit has finished the round all the
// same: the score screen stays.
TEST_F(FallOutTest, AFallAfterTheExitLosesNothing)
{
    play_pit();
    game_state = finished_round_state;  // as the exit leaves the round
    finished_round_counter = 500;
    F_show_congrats_banner = true;
    player_lives = 3;
    session.run("200 right");
    ASSERT_GT(player.y, (float)map_bottom + 100);
    EXPECT_EQ(game_state, finished_round_state);
    EXPECT_EQ(player_lives, 3);
    EXPECT_TRUE(F_show_congrats_banner);
}

// The countdown holds no button and a bear takes hold of a ladder only while
// up or down is held: started over a ladder down a pit, with nothing under
// it, the bear falls past the ladder and out of the map, and play begins with
// a life lost and the countdown begun again.
TEST_F(FallOutTest, AStartOverALadderWithNothingUnderItFallsOutInTheCountdown)
{
    fixture_level_struct level = pit_level();
    level.spawn_x = 10 * 16 + 1;  // the centre in column 10, in the middle of the pit
    for (int row = 6; row <= 12; row++) level.codes.push_back({10, row, ladder_block});
    session.write_level("ladder_pit.lv2", level.text());
    session.start();
    player_lives = 3;
    session.start_level("ladder_pit.lv2");
    float lowest = player.y;
    ASSERT_GT(session.run_until([&] {
        lowest = std::max(lowest, player.y);
        return game_state == playing_state;
    }, 300), 250);
    EXPECT_EQ(player.ladder_x, 0);
    EXPECT_GE(lowest, (float)map_bottom) << "fallen past the ladder's foot on row 12";
    session.run("1");
    EXPECT_EQ(player_lives, 2);
    EXPECT_EQ(game_state, pre_game_state);
}

// A level file without its map block: the message is shown once, answered,
// and the bear falling through the empty map it leaves costs no lives.
TEST(EmptyMapTest, AMapWithoutRowsIsNoPit)
{
    game_session_class session;
    session.write_level("empty.lv2", "");
    session.start();
    player_lives = 3;
    const int waits = session.key_waits();
    session.start_level("empty.lv2");
    EXPECT_FALSE(current_map.block_read);
    session.run("600 right");
    EXPECT_EQ(session.key_waits(), waits + 1) << "the missing map is told once";
    EXPECT_EQ(player_lives, 3);
    EXPECT_EQ(game_state, playing_state);
}

// ---- a start out of the map -----------------------------------------------------------

struct outside_start_struct {
    const char* name;
    int spawn_x, spawn_y;
    bool falls;  // the start is in the map (right of it the bear is kept at its edge) over nothing
};

void PrintTo(const outside_start_struct& r, std::ostream* os) { *os << r.name; }

fixture_level_struct outside_level(const outside_start_struct& row)
{
    fixture_level_struct level;
    level.spawn_x = row.spawn_x;
    level.spawn_y = row.spawn_y;
    if (row.falls) level.floor_row = -1;
    return level;
}

class OutsideStartTest : public ::testing::TestWithParam<outside_start_struct> {
protected:
    game_session_class session;
};

// The level start returns, and the game keeps answering: X pauses and the
// pause menu leads to the title.  A bear started below the map was never in
// it and loses nothing, its round going on; one that starts in the map over
// nothing falls out during the countdown and, once play begins, loses one
// life per countdown, down to 0 and no further.
TEST_P(OutsideStartTest, APlayableLevelStartsAndKeepsAnswering)
{
    const outside_start_struct row = GetParam();
    session.write_level("outside.lv2", outside_level(row).text());
    session.start();
    player_lives = 3;
    session.start_level("outside.lv2");
    EXPECT_EQ(game_state, pre_game_state);
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 250);
    EXPECT_EQ(player_lives, 3) << "nothing is lost while the countdown holds the bear";
    session.run("1");
    EXPECT_EQ(player_lives, row.falls ? 2 : 3);
    EXPECT_EQ(game_state, row.falls ? pre_game_state : playing_state);
    for (int t = 0; t < 2000; t++) {
        session.run("1");
        ASSERT_GE(player_lives, 0);
    }
    EXPECT_EQ(player_lives, row.falls ? 0 : 3);
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), -1);
    session.run("1 x");
    ASSERT_EQ(game_state, paused_state);
    session.run("100");
    EXPECT_EQ(game_state, paused_state) << "no fall counts while paused";
    session.run("1 up; 1 a");
    EXPECT_EQ(game_state, title_screen_state);
    EXPECT_EQ(level_to_start, title_screen_level);
}

// The title level out of its map: the demo starts its level again only
// after a fall from inside the map, behind the same menu, and takes no life.
TEST_P(OutsideStartTest, TheTitleDemoKeepsItsMenuAnswering)
{
    const outside_start_struct row = GetParam();
    session.write_level(title_screen_level, outside_level(row).text());
    player_lives = 3;
    session.start();
    EXPECT_EQ(game_state, title_screen_state);
    int restarts = 0, last_count = pre_game_counter;
    session.run("1200", [&] {
        if (pre_game_counter > last_count) restarts++;  // a countdown begun again
        last_count = pre_game_counter;
    });
    if (row.falls)
        EXPECT_GE(restarts, 3);
    else
        EXPECT_EQ(restarts, 0);
    EXPECT_EQ(player_lives, 3);
    EXPECT_EQ(game_state, title_screen_state);
    session.run("1; 1 a");
    EXPECT_EQ(game_state, choose_level_state) << "NEW GAME opens the chooser";
}

// ---- X pressed during the countdown ---------------------------------------------------

// How the player presses X from the level start on: held throughout, or on
// and off in a rhythm (on for `on` ticks, then off as long), starting `phase`
// ticks into the rhythm, so no one tick of the countdown is chosen.
struct x_rhythm_struct {
    const char* name;
    int on;  // 0: held throughout
    int phase;
};

bool x_held_at(const x_rhythm_struct& r, int tick)
{
    if (r.on == 0) return true;
    return (tick + r.phase) % (2 * r.on) < r.on;
}

struct countdown_pause_struct {
    outside_start_struct start;
    bool floor;  // an ordinary level, the bear standing on its floor
    x_rhythm_struct rhythm;
};

void PrintTo(const countdown_pause_struct& r, std::ostream* os) { *os << r.start.name << "_" << r.rhythm.name; }

class CountdownPauseTest : public ::testing::TestWithParam<countdown_pause_struct> {
protected:
    game_session_class session;

    // Presses X in the row's rhythm from the level start until the pause menu
    // opens; returns the ticks it took, or -1 when it never did.
    int press_x_until_paused(int limit)
    {
        const x_rhythm_struct rhythm = GetParam().rhythm;
        for (int t = 0; t < limit; t++) {
            if (game_state == paused_state) return t;
            held_struct held;
            held.x = x_held_at(rhythm, t);
            session.tick(held);
        }
        return -1;
    }

    // Lets go of X; the pause menu stays.
    void let_go_of_x()
    {
        session.run("30");
        ASSERT_EQ(game_state, paused_state);
    }
};

// Whatever the level file does in its countdown (the bear falls out of the
// map in it, starts below the map, or stands on the floor), X pressed or held
// during the countdown reaches the pause menu, and its restart and exit work.
TEST_P(CountdownPauseTest, XInTheCountdownReachesThePauseMenu)
{
    const countdown_pause_struct row = GetParam();
    fixture_level_struct level = row.floor ? fixture_level_struct() : outside_level(row.start);
    session.write_level("countdown.lv2", level.text());
    session.start();
    player_lives = 3;
    session.start_level("countdown.lv2");
    ASSERT_EQ(game_state, pre_game_state);

    int ticks = press_x_until_paused(600);
    ASSERT_GT(ticks, 0) << "X in the countdown never paused";
    EXPECT_LE(ticks, 262) << "the pause opens no later than the tick play begins";
    EXPECT_EQ(player_lives, 3) << "paused before the fall was judged";
    EXPECT_EQ(menu_number, pause_menu_id);
    let_go_of_x();

    session.run("1 down; 1; 1 a");  // "Restart this Level"
    EXPECT_EQ(game_state, pre_game_state);
    EXPECT_EQ(level_to_start, "countdown.lv2");
    ASSERT_GT(press_x_until_paused(600), 0) << "the restarted countdown pauses as well";
    let_go_of_x();

    session.run("1 up; 1 a");  // "Exit to Title Screen"
    EXPECT_EQ(game_state, title_screen_state);
    EXPECT_EQ(level_to_start, title_screen_level);
}

std::vector<countdown_pause_struct> countdown_pause_rows()
{
    const outside_start_struct starts[] = {
        {"over_nothing_at_154", 48, 154, true},
        {"over_nothing_at_186", 48, 186, true},
        {"right_of_the_map", 100000, 100, true},
        {"below_the_map", 48, 100000, false},
        {"on_the_floor", 48, floor_top - 38, false},
    };
    const x_rhythm_struct rhythms[] = {
        {"held", 0, 0}, {"twenty_on_off", 20, 0}, {"twenty_on_off_late", 20, 27},
        {"seven_on_off", 7, 0}, {"seven_on_off_late", 7, 10},
    };
    std::vector<countdown_pause_struct> rows;
    for (const outside_start_struct& start : starts)
        for (const x_rhythm_struct& rhythm : rhythms)
            rows.push_back({start, std::string(start.name) == "on_the_floor", rhythm});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Rhythms, CountdownPauseTest, ::testing::ValuesIn(countdown_pause_rows()),
                         [](const ::testing::TestParamInfo<countdown_pause_struct>& info) {
                             return std::string(info.param.start.name) + "_" + info.param.rhythm.name;
                         });

INSTANTIATE_TEST_SUITE_P(
    Starts, OutsideStartTest,
    ::testing::Values(outside_start_struct{"below_the_map", 48, 100000, false},
                      outside_start_struct{"at_the_int_limit", 48, 2147483647, false},
                      outside_start_struct{"just_below_the_last_row", 48, map_bottom, false},
                      outside_start_struct{"right_of_the_map", 100000, 100, true},
                      outside_start_struct{"far_right_of_the_map", 2147483647, 100, true}),
    [](const ::testing::TestParamInfo<outside_start_struct>& info) { return std::string(info.param.name); });

}  // namespace
