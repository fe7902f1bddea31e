// Door passages over the real tick on a two-map level: a door each way, a
// door within one map, a door whose map is missing and doors that would put
// the bear outside their map, with the round clock held through every passage;
// doors that put the bear over a ladder with nothing under it.
#include <gtest/gtest.h>

#include <string>

#include "level/level.h"
#include "level/map.h"
#include "platform/i_keywait.h"
#include "platform/i_rest.h"
#include "shell/assets.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "tests/shell/sound_recorder.h"
#include "tests/support/boxes.h"
#include "tests/support/session.h"
#include "tests/world/door_level.h"
#include "world/camera.h"
#include "world/doors.h"
#include "world/effects.h"
#include "world/player.h"

namespace {

// Map one: 120 x 15 cells, floor on row 12; map two: 50 x 12, floor on row 9.
const int one_standing_y = 12 * 16 - 38, two_standing_y = 9 * 16 - 38;
const int to_two_column = 10, within_column = 20, nowhere_column = 30, to_one_column = 25;
const int to_two = 1, to_one = 2, within = 3, nowhere = 4;
const int within_spawn_x = 600;
// A ladder down a shaft through each map's floor, with nothing under it, and a
// door from map one to a spawn point over each: the bear's centre in the
// ladder's column, its feet a row above the ladder's top.
const int ladder_within = 5, ladder_to_two = 6;
const int ladder_within_column = 40, ladder_to_two_column = 50;  // their doorways on map one
const int one_ladder_column = 61, one_ladder_top = 6, two_ladder_column = 11, two_ladder_top = 4;

// The time a passage's pauses take runs on the round clock, as the timer would run it.
void clock_runs_during_rests(int ms) { ten_mili_seconds += ms / 10; }

class DoorPassageTest : public ::testing::Test {
protected:
    game_session_class session;
    sound_recorder_class sounds;

    void SetUp() override
    {
        level_class level;
        level.title = "Two Maps";
        level.number_of_maps = 2;
        level.doors = {fixture_door(to_two, 2, 300, two_standing_y), fixture_door(to_one, 1, 100, one_standing_y),
                       fixture_door(within, 0, within_spawn_x, one_standing_y),
                       fixture_door(nowhere, 5, 0, 0),
                       fixture_door(ladder_within, 0, one_ladder_column * 16 + 1, one_ladder_top * 16 - 38),
                       fixture_door(ladder_to_two, 2, two_ladder_column * 16 + 1, two_ladder_top * 16 - 38)};
        level.enemies.resize(2);
        level.enemies[0].map_number = 1;
        level.enemies[1].map_number = 2;
        level.enemies[0].type = level.enemies[1].type = yellow_bear_type;
        level.enemies[0].x = 1680;  // walled in at the far end of map one
        level.enemies[0].y = 150;
        level.enemies[1].x = 700;
        level.enemies[1].y = 80;
        ASSERT_TRUE(write_fixture_level(session.folder.root + "/levels and maps/two_maps.lv2", level,
            {[](map_class& m) {
                 fixture_floor_map(m, "Map One", 120, 15, 12, 48);
                 for (int column : {to_two_column, within_column, nowhere_column})
                     fixture_cells(m, column, column + 2, 9, 11,
                                   door_block + (column == to_two_column ? to_two : column == within_column ? within : nowhere));
                 fixture_cells(m, ladder_within_column, ladder_within_column + 2, 9, 11, door_block + ladder_within);
                 fixture_cells(m, ladder_to_two_column, ladder_to_two_column + 2, 9, 11, door_block + ladder_to_two);
                 fixture_cells(m, one_ladder_column - 1, one_ladder_column + 1, 12, 12, empty_block);
                 fixture_cells(m, one_ladder_column, one_ladder_column, one_ladder_top, 12, ladder_block);
                 fixture_cells(m, 100, 100, 0, 11, 11);
                 fixture_cells(m, 110, 110, 0, 11, 11);
             },
             [](map_class& m) {
                 fixture_floor_map(m, "Map Two", 50, 12, 9, 64);
                 fixture_cells(m, to_one_column, to_one_column + 2, 6, 8, door_block + to_one);
                 fixture_cells(m, two_ladder_column - 1, two_ladder_column + 1, 9, 9, empty_block);
                 fixture_cells(m, two_ladder_column, two_ladder_column, two_ladder_top, 9, ladder_block);
             }}));
        session.start();
        session.start_level("two_maps.lv2");
        ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
        set_rest_answer(clock_runs_during_rests);
        sounds.clear();
    }
    void TearDown() override { set_rest_answer(nullptr); }

    // The bear standing still in the doorway that starts at that column.
    static void stand_in_doorway(int column, int standing_y)
    {
        player.x = (float)(column * 16 + 10);
        player.y = (float)standing_y;
        player.x_velocity = player.y_velocity = 0;
    }
    // One press of up with the round clock at 700; the passage's time must not count.
    void press_up_at_700()
    {
        session.run("1");
        ten_mili_seconds = 700;
        session.run("1 up");
        EXPECT_EQ(ten_mili_seconds, 700);
        EXPECT_EQ(ellapsed_time, 700);
    }
};

TEST_F(DoorPassageTest, ADoorEachWayCarriesTheBearBetweenTheMaps)
{
    ASSERT_NE(door_open_sample, nullptr);
    stand_in_doorway(to_two_column, one_standing_y);
    blood_drops.resize(4);
    poofs.resize(2);
    long rested = rested_ms_so_far();
    press_up_at_700();
    EXPECT_EQ(rested_ms_so_far() - rested, 200);  // the passage's pause and the door's own
    EXPECT_EQ(current_map.title, "Map Two");
    EXPECT_EQ(current_level.current_map_index, 2);
    EXPECT_NEAR(player.x, 300, 1);
    EXPECT_TRUE(blood_drops.empty());
    EXPECT_TRUE(poofs.empty());
    EXPECT_EQ(sounds.count(door_open_sample), 1);
    EXPECT_EQ(game_state, playing_state);
    enemy_class left_behind = current_level.enemies[0].enemy;
    float walker_x = current_level.enemies[1].enemy.x;
    session.run("50");
    EXPECT_NE(current_level.enemies[1].enemy.x, walker_x);  // the enemies of map two walk
    // The enemy of the map left behind waits where it was.
    EXPECT_FLOAT_EQ(current_level.enemies[0].enemy.x, left_behind.x);
    EXPECT_FLOAT_EQ(current_level.enemies[0].enemy.y, left_behind.y);

    stand_in_doorway(to_one_column, two_standing_y);
    press_up_at_700();
    EXPECT_EQ(current_map.title, "Map One");
    EXPECT_EQ(current_level.current_map_index, 1);
    EXPECT_NEAR(player.x, 100, 1);
    EXPECT_EQ(sounds.count(door_open_sample), 2);
    EXPECT_EQ(current_level.enemies.size(), 2u);
    EXPECT_EQ(session.key_waits(), 0);
}

TEST_F(DoorPassageTest, ADoorWithinTheMapKeepsTheBearsSpeed)
{
    player.x = (float)(within_column * 16 - 40);
    held_struct right;
    right.right = true;
    ASSERT_GT(session.run_until([] { return player.x >= within_column * 16 + 4; }, 100, right), 0);
    float speed = player.x_velocity;
    ASSERT_GT(speed, 1.5f);
    session.run("1 right up");
    EXPECT_EQ(current_map.title, "Map One");
    EXPECT_NEAR(player.x, within_spawn_x + speed, 0.5);  // moved on at its speed in the same tick
    EXPECT_GE(player.x_velocity, speed);
}

TEST_F(DoorPassageTest, ADoorToAMissingMapSaysSoAndChangesNothing)
{
    stand_in_doorway(nowhere_column, one_standing_y);
    long rested = rested_ms_so_far();
    static bool box_shown_at_the_wait;
    box_shown_at_the_wait = false;
    set_key_wait_answer([] {
        box_shown_at_the_wait = shows_error_box(screen, "this door points to a map that is not there");
        return KEY_ESC << 8;
    });
    testing::internal::CaptureStdout();
    press_up_at_700();
    set_key_wait_answer([] { return KEY_ESC << 8; });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // not the library's box, which play cannot answer
    EXPECT_TRUE(box_shown_at_the_wait);
    EXPECT_EQ(rested_ms_so_far() - rested, 100);  // only the door's own pause
    EXPECT_EQ(current_map.title, "Map One");
    EXPECT_EQ(current_level.current_map_index, 1);
    EXPECT_NEAR(player.x, nowhere_column * 16 + 10, 0.5);
    EXPECT_EQ(sounds.count(door_open_sample), 1);  // the sounds as on a passage
    EXPECT_EQ(game_state, playing_state);
    EXPECT_EQ(session.key_waits(), 1);  // the box, answered
}

// A door whose spawn point would put the bear outside the map it leads to is
// refused as a door to a missing map is: its box, and nothing changes.  The
// bear's box must lie within the map's columns with its feet no lower than
// the bottom; it may stand out above the top, not wholly.
TEST_F(DoorPassageTest, ADoorThatPutsTheBearOutsideItsMapIsRefused)
{
    const int two_w = 50 * 16, two_h = 12 * 16, one_w = 120 * 16, one_h = 15 * 16;
    const int bear_w = 14, bear_h = 37;
    struct { const char* what; int door, column, spawn_x, spawn_y; bool refused; } cases[] = {
        {"far below map two", to_two, to_two_column, 300, 5000, true},
        {"feet below map two", to_two, to_two_column, 300, two_h - bear_h + 1, true},
        {"left of map two", to_two, to_two_column, -1, 100, true},
        {"right of map two", to_two, to_two_column, two_w - bear_w + 1, 100, true},
        {"wholly above map two", to_two, to_two_column, 300, -bear_h, true},
        {"at map two's right edge", to_two, to_two_column, two_w - bear_w, 100, false},
        {"partly above map two", to_two, to_two_column, 300, 1 - bear_h, false},
        {"far below map one", within, within_column, within_spawn_x, 5000, true},
        {"feet below map one", within, within_column, within_spawn_x, one_h - bear_h + 1, true},
        {"right of map one", within, within_column, one_w - bear_w + 1, 100, true},
        {"partly above map one", within, within_column, within_spawn_x, -20, false},
    };
    static bool box_shown_at_the_wait;
    set_key_wait_answer([] {
        box_shown_at_the_wait = shows_error_box(screen, "this door puts the bear outside its map");
        return KEY_ESC << 8;
    });
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        session.start_level("two_maps.lv2");
        ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
        door_struct& door = current_level.doors[get_door_array_from_door_num(door_block + c.door)];
        door.spawn_x = c.spawn_x;
        door.spawn_y = c.spawn_y;
        door.camera_lock_y = 77;
        stand_in_doorway(c.column, one_standing_y);
        session.run("200");  // the camera comes to rest on the bear
        float camera_x = camera.x, lock_y = camera.lock_y;
        int waits = session.key_waits();
        box_shown_at_the_wait = false;
        press_up_at_700();
        if (c.refused) {
            EXPECT_EQ(session.key_waits(), waits + 1);
            EXPECT_TRUE(box_shown_at_the_wait);
            EXPECT_EQ(current_map.title, "Map One");
            EXPECT_EQ(current_level.current_map_index, 1);
            EXPECT_NEAR(player.x, c.column * 16 + 10, 0.5);
            EXPECT_NEAR(player.y, one_standing_y, 0.5);
            EXPECT_FLOAT_EQ(camera.x, camera_x);
            EXPECT_FLOAT_EQ(camera.lock_y, lock_y);
        } else {
            EXPECT_EQ(session.key_waits(), waits);
            EXPECT_EQ(current_map.title, c.door == to_two ? "Map Two" : "Map One");
            EXPECT_NEAR(player.x, c.spawn_x, 1);
            EXPECT_FLOAT_EQ(camera.lock_y, 77);
        }
        EXPECT_EQ(game_state, playing_state);
    }
    set_key_wait_answer([] { return KEY_ESC << 8; });
}

// A bear that comes through a door holding up, as a player does to open it,
// takes hold of a ladder under its spawn point with nothing under it, on the
// same map or another, and stays on it holding up or nothing; let go of up
// after the press, it falls past the ladder and out of the map.
TEST_F(DoorPassageTest, ABearThatComesThroughHoldingUpTakesALadderWithNothingUnderIt)
{
    const struct {
        const char* what;
        int column;          // of the doorway on map one
        const char* map;     // the map the door leads to
        int ladder_column;
        bool holds_up;
    } cases[] = {
        {"within map one, up held", ladder_within_column, "Map One", one_ladder_column, true},
        {"to map two, up held", ladder_to_two_column, "Map Two", two_ladder_column, true},
        {"within map one, up let go", ladder_within_column, "Map One", one_ladder_column, false},
        {"to map two, up let go", ladder_to_two_column, "Map Two", two_ladder_column, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session.start_level("two_maps.lv2");
        ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
        player_lives = 3;
        stand_in_doorway(c.column, one_standing_y);
        session.run("1; 1 up");
        ASSERT_EQ(current_map.title, c.map);
        if (!c.holds_up) {
            session.run("120");
            EXPECT_EQ(player_lives, 2) << "fallen out of the map";
            EXPECT_EQ(game_state, pre_game_state);
            continue;
        }
        session.run("120 up");
        EXPECT_EQ(player.ladder_x, c.ladder_column * 16 + 7);
        float held_y = player.y;
        session.run("120");
        EXPECT_EQ(player.ladder_x, c.ladder_column * 16 + 7) << "still on the ladder with nothing held";
        EXPECT_FLOAT_EQ(player.y, held_y);
        EXPECT_LT(player.y + player.height, current_map.height * 16);
        EXPECT_EQ(player_lives, 3);
        EXPECT_EQ(game_state, playing_state);
    }
}

}  // namespace
