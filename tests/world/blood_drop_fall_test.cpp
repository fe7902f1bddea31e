// Blood drops thrown over a map with no floor under them, over the real tick:
// a drop below the map's last row stops there instead of falling for ever.
#include <gtest/gtest.h>

#include "level/level.h"
#include "shell/assets.h"
#include "shell/logic.h"
#include "shell/round.h"
#include "tests/support/session.h"
#include "world/effects.h"
#include "world/enemy.h"
#include "world/player.h"

namespace {

const int floor_top = 12 * 16;   // the fixture's floor row 12
const int map_bottom = 15 * 16;  // below the last row of cells

TEST(BloodDropFallTest, DropsBelowTheMapStop)
{
    game_session_class session;
    fixture_level_struct level;
    for (int column = 10; column < level.width; column++) level.codes.push_back({column, 12, 0});
    level.level_sections = "[enemies]\n1 yellow bear (140,163)\n";
    session.write_level("ledge.lv2", level.text());
    session.start();
    session.start_level("ledge.lv2");
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
    blood_censored = false;

    // A yellow bear on the ledge's end, stomped: its drops fly off both ways.
    enemy_class& e = current_level.enemies.at(0).enemy;
    e.x = 140;
    e.y = (float)(floor_top - e.height - 1);
    e.walk_speed = 0;
    player.x = 137;
    player.y = e.y - 20 - player.height;
    player.on_ground = false;
    ASSERT_GT(session.run_until([&e] { return e.dead(); }, 60), 0);
    ASSERT_FALSE(blood_drops.empty());

    // Later kills over the void keep the list alive for 5000 ticks.
    float lowest = 0;
    for (int t = 1; t <= 5000; t++) {
        if (t % 400 == 0) make_drops(3, 300.0f, 150.0f);
        session.run("1");
        for (const blood_drop_class& d : blood_drops)
            if (d.y > lowest) lowest = d.y;
    }
    ASSERT_FALSE(blood_drops.empty());
    EXPECT_GE(lowest, (float)map_bottom) << "drops did fall out";
    EXPECT_LT(lowest, (float)(map_bottom + 16)) << "and stopped within one tick's fall";
    for (const blood_drop_class& d : blood_drops)
        if (d.y >= map_bottom) {
            EXPECT_EQ(d.y_velocity, 0.0f);
            EXPECT_EQ(d.x_velocity, 0.0f);
        }
}

}  // namespace
