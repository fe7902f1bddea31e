// A camera-zone cell whose zone the map lacks, over the real tick: its
// blocking box comes once per map load, not on every tick on the cell.
#include "world/camera_zones.h"

#include <gtest/gtest.h>

#include "shell/logic.h"
#include "shell/round.h"
#include "tests/support/session.h"
#include "world/camera.h"
#include "world/player.h"

namespace {

held_struct right_held()
{
    held_struct h;
    h.right = true;
    return h;
}

// A strip of zone 7 cells over the floor at columns 10 to 14, and no zone 7
// in the map; zone 1 at columns 20 and 21 is there.
fixture_level_struct strip_level()
{
    fixture_level_struct level;
    level.width = 60;
    for (int column = 10; column <= 14; column++)
        for (int row = 9; row <= 11; row++) level.codes.push_back({column, row, 100007});
    for (int column = 20; column <= 21; column++)
        for (int row = 9; row <= 11; row++) level.codes.push_back({column, row, 100001});
    level.map_sections = "[camera 1]\nmax y: 0\n";
    return level;
}

TEST(ZoneBoxTest, AMissingZoneIsToldOncePerMapLoad)
{
    game_session_class session;
    session.write_level("strip.lv2", strip_level().text());
    session.start();
    session.start_level("strip.lv2");
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
    int waits = session.key_waits();

    // Across the strip and over zone 1 beyond it.
    ASSERT_GT(session.run_until([] { return player.x > 22 * 16; }, 400, right_held()), 0);
    EXPECT_EQ(session.key_waits(), waits + 1) << "one box for the whole strip";
    EXPECT_EQ(camera.max_y, 0) << "the zone the map has still applies";
    // Back on the strip and standing there.
    ASSERT_GT(session.run_until([] { return player.get_center_int() < 12 * 16; }, 400, [] {
        held_struct h;
        h.left = true;
        return h;
    }()), 0);
    session.run("100");
    EXPECT_EQ(session.key_waits(), waits + 1);

    // A death loads the map again: the next crossing is told once more.
    player.energy = 0;  // as the last hit leaves it
    session.run("1");
    ASSERT_EQ(game_state, pre_game_state);
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
    ASSERT_GT(session.run_until([] { return player.x > 16 * 16; }, 400, right_held()), 0);
    EXPECT_EQ(session.key_waits(), waits + 2);
}

}  // namespace
