// Tile triggers over the real tick: which presses of up open a door, locked
// doors and keys, every door type, the exit and its reveal, the camera
// release and a camera zone.
#include "shell/triggers.h"

#include <gtest/gtest.h>

#include <string>

#include "level/level.h"
#include "level/map.h"
#include "platform/i_rest.h"
#include "shell/assets.h"
#include "shell/input.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/notices.h"
#include "shell/round.h"
#include "tests/shell/sound_recorder.h"
#include "tests/support/session.h"
#include "tests/world/door_level.h"
#include "world/camera.h"
#include "world/doors.h"
#include "world/player.h"

namespace {

// The map: 80 x 15 cells, the floor on row 12 (the bear's box then spans
// rows 9 to 11), and these cells over it, each three rows high unless said.
const int floor_row = 12;
const int standing_y = floor_row * 16 - 38;
const int far_spawn_x = 1000;  // where the doors lead: plain floor
struct doorway_struct { int door, first_column, first_row, last_row; };
const doorway_struct whole_door = {1, 10, 9, 11};     // the box fits for x 160..193
const doorway_struct short_top = {2, 16, 10, 11};     // the box's top row is not the door
const doorway_struct short_bottom = {3, 22, 8, 10};   // the box's bottom row is not the door
const doorway_struct chained = {4, 28, 9, 11};        // leads into the whole door's doorway
const doorway_struct locked = {5, 34, 9, 11};
const doorway_struct unlisted = {9, 40, 9, 11};       // a door code the level has no record of
const int exit_column = 46, release_column = 50, zone_column = 54;
const int zone_number = 3;
const int enemies_in_level = 5;

// The left edge that puts the bear's centre in the given column, the box
// wholly in a three-column doorway starting there.
float inside(int first_column) { return (float)(first_column * 16 + 10); }

void add_doorway(map_class& m, const doorway_struct& d)
{
    fixture_cells(m, d.first_column, d.first_column + 2, d.first_row, d.last_row, door_block + d.door);
}

class TriggerTest : public ::testing::Test {
protected:
    game_session_class session;
    sound_recorder_class sounds;

    void SetUp() override
    {
        level_class level;
        level.title = "Triggers";
        level.number_of_maps = 1;
        for (const doorway_struct* d : {&whole_door, &short_top, &short_bottom, &locked})
            level.doors.push_back(fixture_door(d->door, 0, far_spawn_x, standing_y));
        level.doors.back().type = door_locked;
        level.doors.push_back(fixture_door(chained.door, 0, (int)inside(whole_door.first_column), standing_y));
        // Enemies far off on a map the level does not have: counted, never met.
        level.enemies.resize(enemies_in_level);
        for (level_enemy_struct& e : level.enemies) {
            e.map_number = 9;
            e.type = yellow_bear_type;
        }
        ASSERT_TRUE(write_fixture_level(session.folder.root + "/levels and maps/triggers.lv2", level,
            {[](map_class& m) {
                fixture_floor_map(m, "Trigger Map", 80, 15, floor_row, 48);
                for (const doorway_struct* d : {&whole_door, &short_top, &short_bottom, &chained, &locked, &unlisted})
                    add_doorway(m, *d);
                fixture_cells(m, exit_column, exit_column + 1, 9, 11, exit_block);
                fixture_cells(m, release_column, release_column + 1, 9, 11, free_camera_block);
                fixture_cells(m, zone_column, zone_column + 1, 9, 11, camera_block + zone_number);
                m.add_empty_camera();
                camera_struct& z = m.cameras.back();
                z.id = zone_number;
                z.x = z.y = z.lock_x = z.min_x = z.max_x = z.min_y = z.max_y = -999;
                z.lock_y = 40;
            }}));
        session.start();
        session.start_level("triggers.lv2");
        ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
        sounds.clear();
    }

    // Puts the bear standing still with its left edge at x.
    void place(float x)
    {
        player.x = x;
        player.y = (float)standing_y;
        player.x_velocity = player.y_velocity = 0;
    }
    // True when the last passage took the bear to the doors' destination.
    static bool passed() { return player.x > far_spawn_x - 20 && player.x < far_spawn_x + 20; }
    door_struct& door_record(int door) { return current_level.doors[get_door_array_from_door_num(door_block + door)]; }
};

TEST_F(TriggerTest, ADoorOpensOnlyWithTheWholeBoxInTheDoorway)
{
    struct { const char* what; float x; bool opens; } cases[] = {
        {"left edge on the doorway's first pixel", 160, true},
        {"right edge on its last pixel", 193, true},
        {"left edge a pixel outside", 159, false},
        {"right edge a pixel outside", 194, false},
        {"top row outside", inside(short_top.first_column), false},
        {"bottom row outside", inside(short_bottom.first_column), false},
    };
    for (auto& c : cases) {
        place(c.x);
        session.run("1");  // up is released for a tick first
        sounds.clear();
        session.run("1 up");
        EXPECT_EQ(passed(), c.opens) << c.what;
        EXPECT_FALSE(release_up) << c.what << ": the press is used either way";
        EXPECT_EQ(sounds.count(door_open_sample), c.opens ? 1 : 0) << c.what;
        session.run("1 up");  // held: no second press
        if (!c.opens) EXPECT_FALSE(passed()) << c.what;
    }
}

TEST_F(TriggerTest, UpHeldWhileWalkingInIsSpentOnTheFirstTickOnTheDoor)
{
    place(100);
    // The centre reaches the door code while the left edge is still outside.
    held_struct right_up;
    right_up.right = right_up.up = true;
    ASSERT_GT(session.run_until([] { return player.x >= 158 || passed(); }, 100, right_up), 0);
    EXPECT_FALSE(passed());
    session.run("15 up");  // coming to a halt inside, up still held
    EXPECT_FALSE(passed());
    ASSERT_GE(player.x, 160);
    ASSERT_LE(player.x, 193);
    session.run("1; 1 up");
    EXPECT_TRUE(passed());
}

TEST_F(TriggerTest, AnArrivalInADoorwayNeedsAFreshPress)
{
    place(inside(chained.first_column));
    session.run("1 up");
    EXPECT_NEAR(player.x, inside(whole_door.first_column), 1);  // in the other doorway now
    session.run("30 up");
    EXPECT_NEAR(player.x, inside(whole_door.first_column), 1);
    session.run("1; 1 up");
    EXPECT_TRUE(passed());
}

TEST_F(TriggerTest, ALockedDoorTakesAKeyAndOpensOnTheNextPress)
{
    place(inside(locked.first_column));
    ASSERT_NE(door_locked_sample, nullptr);
    ASSERT_NE(pickup_key_sample, nullptr);
    // Without a key: the help line and the locked sound, on every press.
    for (int press = 1; press <= 2; press++) {
        sounds.clear();
        session.run("1; 1 up");
        EXPECT_FALSE(passed());
        EXPECT_EQ(help_message_text, "you need a key for this door");
        EXPECT_EQ(help_message_color, makecol(255, 255, 255));
        EXPECT_EQ(sounds.count(door_locked_sample), 1);
        EXPECT_EQ(door_record(locked.door).type, door_locked);
        EXPECT_EQ(player.keys, 0);
    }
    // Frames after the press tick and the 149 after it show the line; the
    // tick that runs it out does not.
    int shown = session.run_until([] { return help_message_counter <= 0; }, 400);
    EXPECT_EQ(shown, 150);
    // With one key: the first press unlocks, the second goes through.
    player.pickup_key();
    sounds.clear();
    session.run("1; 1 up");
    EXPECT_FALSE(passed());
    EXPECT_EQ(player.keys, 0);
    EXPECT_EQ(door_record(locked.door).type, door_unlocked);
    EXPECT_EQ(sounds.count(pickup_key_sample), 1);
    EXPECT_EQ(sounds.count(door_locked_sample), 0);
    session.run("1; 1 up");
    EXPECT_TRUE(passed());
    EXPECT_EQ(door_record(locked.door).type, door_unlocked);  // it stays open
}

TEST_F(TriggerTest, EveryTypeButLockedLetsTheBearThrough)
{
    struct { int type; bool through; } cases[] = {
        {door_normal, true}, {door_locked, false}, {door_unlocked, true}, {door_secret, true}, {door_closed, true},
    };
    for (auto c : cases) {
        door_record(whole_door.door).type = c.type;
        place(inside(whole_door.first_column));
        session.run("1; 1 up");
        EXPECT_EQ(passed(), c.through) << "type " << c.type;
    }
}

TEST_F(TriggerTest, ADoorCodeWithoutARecordOnlyUsesThePress)
{
    place(inside(unlisted.first_column));
    long rested = rested_ms_so_far();
    session.run("1; 1 up");
    EXPECT_FALSE(release_up);
    EXPECT_NEAR(player.x, inside(unlisted.first_column), 1);
    EXPECT_EQ(rested_ms_so_far(), rested);
    EXPECT_EQ(session.key_waits(), 0);
    EXPECT_TRUE(sounds.played().empty());
}

TEST_F(TriggerTest, TheExitFinishesTheRoundOnceWithThePreviousTicksTime)
{
    num_of_enemies_left = 3;  // two of the five were killed
    place(exit_column * 16 - 20);
    ten_mili_seconds = 1234;
    session.run("1");
    ten_mili_seconds = 5000;  // the clock moved on: the completion takes the tick before's time
    place(exit_column * 16 + 4);
    player.x_velocity = 1.5f;
    session.run("1");
    EXPECT_EQ(game_state, finished_round_state);
    EXPECT_EQ(time_when_completed, 1234);
    EXPECT_TRUE(F_show_congrats_banner);
    EXPECT_EQ(finished_round_counter, 499);  // 500, and this tick counted once
    EXPECT_EQ(total_enemies_killed, 2);
    EXPECT_NEAR(player.x, exit_column * 16 + 4, 0.5);  // the bear's speed was taken
    // Standing on the exit through the reveal: no second completion.
    ellapsed_time = 777;
    session.run("100");
    EXPECT_EQ(finished_round_counter, 399);
    EXPECT_EQ(time_when_completed, 1234);
    EXPECT_EQ(game_state, finished_round_state);
}

TEST_F(TriggerTest, TheReleaseFreesTheCameraAndRestartsTheEasingOfAnAxisThatWasHeld)
{
    struct { const char* what; float camera_class::*field; bool x_restarts, y_restarts; } cases[] = {
        {"nothing set", nullptr, false, false},
        {"lock x", &camera_class::lock_x, true, false},
        {"min x", &camera_class::min_x, true, false},
        {"max x", &camera_class::max_x, true, false},
        {"lock y", &camera_class::lock_y, false, true},
        {"min y", &camera_class::min_y, false, true},
        {"max y", &camera_class::max_y, false, true},
    };
    for (auto& c : cases) {
        place(release_column * 16 + 2);
        session.run("1");
        camera.free();
        if (c.field) camera.*c.field = 100;
        camera.smooth_x = camera.smooth_y = 0.3f;
        session.run("1");
        EXPECT_FLOAT_EQ(camera.lock_x, -1) << c.what;
        EXPECT_FLOAT_EQ(camera.lock_y, -1) << c.what;
        EXPECT_FLOAT_EQ(camera.min_x, -1) << c.what;
        EXPECT_FLOAT_EQ(camera.max_x, -1) << c.what;
        EXPECT_FLOAT_EQ(camera.min_y, -1) << c.what;
        EXPECT_FLOAT_EQ(camera.max_y, -1) << c.what;
        // The camera's own update of the tick grows a factor a little from where it was left.
        EXPECT_EQ(camera.smooth_x < 0.1f, c.x_restarts) << c.what << ": " << camera.smooth_x;
        EXPECT_EQ(camera.smooth_y < 0.1f, c.y_restarts) << c.what << ": " << camera.smooth_y;
    }
}

TEST_F(TriggerTest, AZoneActsOnEveryTickTheCentreIsOnIt)
{
    place(zone_column * 16 + 4);
    session.run("1");
    EXPECT_FLOAT_EQ(camera.lock_y, 40);
    camera.lock_y = -1;
    session.run("1");
    EXPECT_FLOAT_EQ(camera.lock_y, 40);  // not only on entry
    place(zone_column * 16 + 60);
    camera.lock_y = -1;
    session.run("1");
    EXPECT_FLOAT_EQ(camera.lock_y, -1);
}

}  // namespace
