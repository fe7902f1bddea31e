// Doors: the lookup by cell code, and the passage into another map, within
// one map, and every way it can fail, over a level file written by the
// game's writer and read back by its readers.
#include "world/doors.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "level/map_file.h"
#include "platform/i_keywait.h"
#include "platform/i_rest.h"
#include "render/map_view.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/boxes.h"
#include "tests/support/headless.h"
#include "tests/world/door_level.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/player.h"

namespace {

const int loading_w = 40, loading_h = 20;  // the fixture's loading picture

// The door numbers of the fixture level.
const int to_map_two = 1, to_map_one = 2, within_map = 3, past_the_maps = 5, below_the_maps = 6;
const int into_a_missing_block = 7, not_a_door = 9;

class doors_test : public HeadlessTest {
protected:
    std::unique_ptr<temp_game_folder_class> folder;
    std::string path;  // the level file as the readers take it

    void SetUp() override
    {
        HeadlessTest::SetUp();
        set_rests_instant(true);
        folder = std::make_unique<temp_game_folder_class>();
        mkdir((folder->root + "/images/ops").c_str(), 0755);
        folder->picture("images/ops/loading.bmp", loading_w, loading_h);
        write_level();
        level_to_start = "doors.lv2";
        ASSERT_EQ(current_level.load(path.c_str()), 0);
        ASSERT_EQ(load_map_from_level(1, path), 0);
        current_level.current_map_index = 1;
        camera = camera_class();
        player.x_velocity = 1.5f;
        player.y_velocity = -0.5f;
        clear_to_color(buffer, 0);
    }
    void TearDown() override
    {
        destroy_map_graphics();
        current_map.clear();
        current_level = level_class();
        blood_drops.clear();
        poofs.clear();
        picked_up_item.clear();
        bears_left_notif.clear();
        folder.reset();
        HeadlessTest::TearDown();
    }

    // Three map blocks are named, two are in the file.
    void write_level()
    {
        level_class level;
        level.title = "Doors";
        level.number_of_maps = 3;
        door_struct d1 = fixture_door(to_map_two, 2, 200, 100);
        d1.camera_start_x = 16;
        d1.camera_start_y = 32;
        d1.camera_lock_x = -999;
        d1.camera_lock_y = 50;
        d1.camera_min_x = -1;
        d1.camera_max_x = 900;
        d1.camera_min_y = -999;
        d1.camera_max_y = 10;
        door_struct d2 = fixture_door(to_map_one, 1, 300, 150);
        d2.camera_start_x = d2.camera_start_y = d2.camera_lock_x = d2.camera_lock_y = -999;
        d2.camera_min_x = d2.camera_max_x = d2.camera_min_y = d2.camera_max_y = -999;
        level.doors = {d1, d2, fixture_door(within_map, 0, 400, 90), fixture_door(past_the_maps, 4, 0, 0), fixture_door(below_the_maps, -2, 0, 0),
                       fixture_door(into_a_missing_block, 3, 64, 64)};
        level.enemies.resize(2);
        level.enemies[0].map_number = 1;
        level.enemies[1].map_number = 2;
        level.enemies[0].type = level.enemies[1].type = yellow_bear_type;
        path = "levels and maps/doors.lv2";
        ASSERT_TRUE(write_fixture_level(folder->root + "/" + path, level,
            {[](map_class& m) {
                 fixture_floor_map(m, "Map One", 60, 20, 15, 32);
                 m.camera_start_x = 8;
             },
             [](map_class& m) {
                 fixture_floor_map(m, "Map Two", 50, 20, 12, 64);
                 m.camera_min_y = 77;
             }}));
    }

    // True when the buffer shows the loading picture at its place.
    static bool loading_picture_shown()
    {
        int x = 10 + loading_w / 2, y = SCREEN_H - loading_h - 10 + loading_h / 2;
        rgb_value c = pixel_rgb(buffer, x, y);
        return c.r < 20 && c.g > 190 && c.b < 40;
    }
    static void some_effects()
    {
        blood_drops.resize(3);
        poofs.resize(2);
        picked_up_item.resize(1);
        bears_left_notif.resize(1);
    }
    static void expect_effects_emptied()
    {
        EXPECT_TRUE(blood_drops.empty());
        EXPECT_TRUE(poofs.empty());
        EXPECT_EQ(picked_up_item.size(), 1u);   // the pickup pictures float on
        EXPECT_EQ(bears_left_notif.size(), 1u);  // and so do the enemies-left numbers
    }
};

TEST_F(doors_test, lookup_gives_the_first_door_of_that_number)
{
    // The reader merges blocks of one number; the editor's list may hold two.
    current_level.doors.push_back(fixture_door(within_map, 2, 1, 1));
    struct { int code; int index; } cases[] = {
        {door_block + to_map_two, 0}, {door_block + to_map_one, 1}, {door_block + within_map, 2},
        {door_block + into_a_missing_block, 5}, {door_block + not_a_door, -1}, {door_block, -1},
        {to_map_two, -1}, {door_block + 1000 + to_map_two, -1},
    };
    for (auto c : cases) EXPECT_EQ(get_door_array_from_door_num(c.code), c.index) << c.code;
}

TEST_F(doors_test, a_door_into_another_map_reads_it_and_applies_the_door)
{
    some_effects();
    long rested = rested_ms_so_far();
    EXPECT_EQ(go_in_door(door_block + to_map_two), 0);
    EXPECT_TRUE(loading_picture_shown());
    EXPECT_EQ(current_map.title, "Map Two");
    EXPECT_EQ(current_level.current_map_index, 2);
    EXPECT_FLOAT_EQ(player.x, 200);
    EXPECT_FLOAT_EQ(player.y, 100);
    EXPECT_FLOAT_EQ(player.x_velocity, 0);  // the map's load stops the bear
    EXPECT_FLOAT_EQ(player.y_velocity, 0);
    // The door's values where they are not -999, the new map's otherwise.
    EXPECT_FLOAT_EQ(camera.x, 16);
    EXPECT_FLOAT_EQ(camera.y, 32);
    EXPECT_FLOAT_EQ(camera.lock_x, -1);
    EXPECT_FLOAT_EQ(camera.lock_y, 50);
    EXPECT_FLOAT_EQ(camera.min_x, -1);
    EXPECT_FLOAT_EQ(camera.max_x, 900);
    EXPECT_FLOAT_EQ(camera.min_y, 77);
    EXPECT_FLOAT_EQ(camera.max_y, 10);
    expect_effects_emptied();
    EXPECT_EQ(current_level.enemies.size(), 2u);  // each map keeps its own enemies
    EXPECT_EQ(current_level.doors.size(), 6u);
    EXPECT_EQ(rested_ms_so_far() - rested, 100);
}

TEST_F(doors_test, a_door_back_with_every_camera_value_kept)
{
    ASSERT_EQ(go_in_door(door_block + to_map_two), 0);
    camera.x = 5;
    camera.lock_x = 6;
    camera.smooth_x = 0.25f;
    EXPECT_EQ(go_in_door(door_block + to_map_one), 0);
    EXPECT_EQ(current_map.title, "Map One");
    EXPECT_EQ(current_level.current_map_index, 1);
    EXPECT_FLOAT_EQ(player.x, 300);
    EXPECT_FLOAT_EQ(player.y, 150);
    // Every door value is -999: the camera has what the map's load gave it.
    EXPECT_FLOAT_EQ(camera.x, 8);
    EXPECT_FLOAT_EQ(camera.lock_x, 6);
    EXPECT_FLOAT_EQ(camera.min_y, -1);
    EXPECT_FLOAT_EQ(camera.smooth_x, 0.25f);  // the easing is never touched
}

TEST_F(doors_test, a_door_within_the_map_moves_only_the_bear_and_the_camera)
{
    some_effects();
    current_map.title = "not read again";
    camera.x = 300;
    camera.lock_y = 40;
    camera.max_y = 20;
    long rested = rested_ms_so_far();
    EXPECT_EQ(go_in_door(door_block + within_map), 0);
    EXPECT_TRUE(loading_picture_shown());
    EXPECT_EQ(current_map.title, "not read again");
    EXPECT_EQ(current_level.current_map_index, 1);
    EXPECT_FLOAT_EQ(player.x, 400);
    EXPECT_FLOAT_EQ(player.y, 90);
    EXPECT_FLOAT_EQ(player.x_velocity, 1.5f);  // the bear keeps its speed
    EXPECT_FLOAT_EQ(player.y_velocity, -0.5f);
    // The defaults: the camera at 0, 0, unlocked and without limits.
    EXPECT_FLOAT_EQ(camera.x, 0);
    EXPECT_FLOAT_EQ(camera.y, 0);
    EXPECT_FLOAT_EQ(camera.lock_x, -1);
    EXPECT_FLOAT_EQ(camera.lock_y, -1);
    EXPECT_FLOAT_EQ(camera.min_x, -1);
    EXPECT_FLOAT_EQ(camera.max_x, -1);
    EXPECT_FLOAT_EQ(camera.min_y, -1);
    EXPECT_FLOAT_EQ(camera.max_y, -1);
    expect_effects_emptied();
    EXPECT_EQ(rested_ms_so_far() - rested, 100);
}

TEST_F(doors_test, a_missing_destination_block_is_entered_as_an_empty_map)
{
    int waits = key_waits_so_far();
    EXPECT_EQ(go_in_door(door_block + into_a_missing_block), 0);
    EXPECT_TRUE(shows_error_box(screen, ("map: map not found in lv2 file\n" + path).c_str()));
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    EXPECT_EQ(current_map.title, "Empty Map");
    EXPECT_EQ(current_level.current_map_index, 3);
    EXPECT_FLOAT_EQ(player.x, 64);
}

// Every failure: its message, the loading picture drawn, no pause, and
// nothing of the map, the bear, the camera or the effects changed.
TEST_F(doors_test, failures_say_why_and_change_nothing)
{
    struct {
        const char* what;
        int door;
        const char* level_file;  // level_to_start during the passage
        std::string message;     // what the last box shows
        int key_waits;           // boxes, each answered by a key
    } cases[] = {
        {"no such door", not_a_door, "doors.lv2", "the door leads nowhere", 2},
        {"past the last map", past_the_maps, "doors.lv2", "this door points to a map that is not there", 1},
        {"below map 1", below_the_maps, "doors.lv2", "the door does not point to a map", 1},
        // the reader's file error box, then the door's own message over it
        {"level file gone", to_map_two, "gone.lv2", "the door can not find the destination", 2},
    };
    for (auto& c : cases) {
        level_to_start = c.level_file;
        some_effects();
        player.x = 33;
        player.y = 44;
        camera.x = 55;
        camera.lock_x = 66;
        current_map.title = "kept";
        clear_to_color(buffer, 0);
        long rested = rested_ms_so_far();
        int waits = key_waits_so_far();
        testing::internal::CaptureStdout();
        EXPECT_EQ(go_in_door(door_block + c.door), 1) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;  // no library box during play
        EXPECT_TRUE(shows_error_box(screen, c.message.c_str())) << c.what;
        EXPECT_EQ(key_waits_so_far() - waits, c.key_waits) << c.what;
        EXPECT_EQ(rested_ms_so_far(), rested) << c.what;
        EXPECT_EQ(current_map.title, "kept") << c.what;
        EXPECT_EQ(current_level.current_map_index, 1) << c.what;
        EXPECT_FLOAT_EQ(player.x, 33) << c.what;
        EXPECT_FLOAT_EQ(player.y, 44) << c.what;
        EXPECT_FLOAT_EQ(player.x_velocity, 1.5f) << c.what;
        EXPECT_FLOAT_EQ(camera.x, 55) << c.what;
        EXPECT_FLOAT_EQ(camera.lock_x, 66) << c.what;
        EXPECT_EQ(blood_drops.size(), 3u) << c.what;
        EXPECT_EQ(poofs.size(), 2u) << c.what;
        EXPECT_TRUE(loading_picture_shown()) << c.what;  // in its corner, beside the box
    }
}

TEST_F(doors_test, a_level_without_a_number_of_maps_has_only_doors_within_a_map)
{
    current_level.number_of_maps = 0;  // as a file without the line reads
    for (int door : {to_map_two, to_map_one}) {
        clear_to_color(buffer, 0);
        EXPECT_EQ(go_in_door(door_block + door), 1);
        EXPECT_TRUE(shows_error_box(screen, "this door points to a map that is not there")) << door;
    }
    EXPECT_EQ(go_in_door(door_block + within_map), 0);
    EXPECT_FLOAT_EQ(player.x, 400);
}

}  // namespace
