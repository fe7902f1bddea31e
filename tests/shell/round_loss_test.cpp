// How a round is lost, over the real tick: not by an enemy once the exit is
// reached.
#include <gtest/gtest.h>

#include <string>

#include "level/level.h"
#include "shell/logic.h"
#include "shell/round.h"
#include "tests/support/session.h"
#include "world/enemy.h"
#include "world/player.h"

namespace {

const int floor_top = 12 * 16;  // the fixture's floor row 12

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

}  // namespace
