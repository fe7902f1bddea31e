// The level model and the reader of the level part.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "level/level.h"
#include "level/level_file.h"
#include "platform/i_keywait.h"
#include "shell/assets.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/headless.h"

namespace {

// Each test gets a fresh temporary game folder and its own level_class. The three power-up
// pictures are global and must exist before add_power_up runs, because a power-up's box is sized
// from its picture.
class level_test : public HeadlessTest {
protected:
    // Held by unique_ptr so that TearDown can remove the folder before HeadlessTest tears down the
    // rest.
    std::unique_ptr<temp_game_folder_class> folder;
    level_class level;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        folder = std::make_unique<temp_game_folder_class>();
        // Each picture has its own size, so a box shows which picture it came from. The box is the
        // picture less one pixel each way: 12x10 gives 11x9, 8x14 gives 7x13 and 16x16 gives
        // 15x15.
        power_up_heart = create_bitmap(12, 10);
        power_up_key = create_bitmap(8, 14);
        one_up = create_bitmap(16, 16);
    }
    void TearDown() override
    {
        // The pictures are globals, so they are set back to null after being freed; otherwise the
        // next test would start with dangling pointers.
        for (BITMAP** p : {&power_up_heart, &power_up_key, &one_up}) {
            destroy_bitmap(*p);
            *p = nullptr;
        }
        folder.reset();
        HeadlessTest::TearDown();
    }
    // Empties enemies and power-ups by hand because neither load nor clear() drops them (see the
    // first test); every other field carries over from the previous read. folder->level writes the
    // text as l.lv2 and returns the path that load opens, and load gives 0 on success.
    level_class& read(const std::string& text)
    {
        level.enemies.clear();
        level.power_ups.clear();
        EXPECT_EQ(level.load(folder->level("l.lv2", text).c_str()), 0);
        return level;
    }
};

TEST_F(level_test, a_new_level_and_clear)
{
    // The defaults of a new level: time limits of 999999, map index 1 and no maps. The lines after
    // it show that clear() resets the title, the map index and the doors, but keeps the levelshot,
    // the enemies and the power-ups.
    level_class l;
    EXPECT_EQ(l.title, "Untitled Level");
    EXPECT_EQ(l.time_limit, 999999u);
    EXPECT_EQ(l.gold_time, 999999u);
    EXPECT_EQ(l.bronze_time, 999999u);
    EXPECT_EQ(l.current_map_index, 1);
    EXPECT_EQ(l.number_of_maps, 0);
    EXPECT_TRUE(l.levelshot.empty());
    EXPECT_TRUE(l.doors.empty() && l.enemies.empty() && l.power_ups.empty() && l.maps.empty());
    l.title = "x";
    l.levelshot = "a.bmp";
    l.current_map_index = 3;
    l.add_empty_door();
    l.add_enemy(1, red_bear_type, 0, 0, false);
    l.add_power_up(1, 0, 0, 1);
    l.clear();
    EXPECT_EQ(l.title, "Untitled Level");
    EXPECT_EQ(l.current_map_index, 1);
    EXPECT_TRUE(l.doors.empty());
    EXPECT_EQ(l.levelshot, "a.bmp");
    EXPECT_EQ(l.enemies.size(), 1u);
    EXPECT_EQ(l.power_ups.size(), 1u);
}

TEST_F(level_test, power_up_boxes_and_types)
{
    // Each row gives the requested type, the stored type and the expected box. Types 1, 2 and 4
    // are kept as they are. Types 3, 0 and 7 are all stored as 4 and get the one-up's 15x15 box.
    struct { int type; int stored; int w, h; } cases[] = {
        {1, 1, 11, 9}, {2, 2, 7, 13}, {4, 4, 15, 15}, {3, 4, 15, 15}, {0, 4, 15, 15}, {7, 4, 15, 15},
    };
    for (auto& c : cases) {
        level.power_ups.clear();
        level.add_power_up(2, 1.5f, 2.5f, c.type);
        const power_up_struct& p = level.power_ups[0];
        EXPECT_EQ(p.type, c.stored) << c.type;
        EXPECT_EQ(p.box_width, c.w) << c.type;
        EXPECT_EQ(p.box_height, c.h) << c.type;
        EXPECT_TRUE(p.active);
        EXPECT_EQ(p.map_number, 2);
    }
    destroy_bitmap(power_up_heart);
    power_up_heart = nullptr;  // a picture that failed to load: a box of one tile
    // With the heart picture gone, the box is 15 wide, the same width as the one-up box.
    level.add_power_up(1, 0, 0, 1);
    EXPECT_EQ(level.power_ups.back().box_width, 15);
}

TEST_F(level_test, add_enemy_kinds_and_facing)
{
    // The last argument sets facing_right, and x and y are stored as given. A red bear is 12 wide,
    // and the unlisted type 2023 gets width 14 and anim_period 15.
    level.add_enemy(1, red_bear_type, 100, 200, false);
    level.add_enemy(1, red_bear_type, 100, 200, true);
    level.add_enemy(3, 2023, 5, 6, false);
    const enemy_class& red = level.enemies[0].enemy;
    EXPECT_EQ(red.width, 12);
    EXPECT_FLOAT_EQ(red.x, 100.0f);
    EXPECT_FLOAT_EQ(red.y, 200.0f);
    EXPECT_FALSE(red.facing_right);
    EXPECT_TRUE(level.enemies[1].enemy.facing_right);
    EXPECT_EQ(level.enemies[2].type, 2023);
    EXPECT_EQ(level.enemies[2].enemy.width, 14);
    EXPECT_EQ(level.enemies[2].enemy.anim_period, 15);
    EXPECT_EQ(level.enemies[2].x, 5);
}

TEST_F(level_test, empty_door_defaults)
{
    // A fresh door has id -1, type 1 ("normal", as door_type_lines shows) and new_map 0. Its
    // camera start is 0 and its camera lock and max are -1.
    level.add_empty_door();
    const door_struct& d = level.doors[0];
    EXPECT_EQ(d.id, -1);
    EXPECT_EQ(d.type, 1);
    EXPECT_EQ(d.new_map, 0);
    EXPECT_FLOAT_EQ(d.camera_start_x, 0.0f);
    EXPECT_FLOAT_EQ(d.camera_lock_x, -1.0f);
    EXPECT_FLOAT_EQ(d.camera_max_y, -1.0f);
}

TEST_F(level_test, only_a_separator_gives_the_cleared_level)
{
    // When the very first line is the separator, the level part ends at once, so nothing is read
    // and the level keeps its cleared values.
    level_class& l = read("[////////////////]\n");
    EXPECT_EQ(l.title, "Untitled Level");
    EXPECT_EQ(l.number_of_maps, 0);
    EXPECT_TRUE(l.doors.empty());
}

TEST_F(level_test, params)
{
    // The trailing blank in "Forest " is kept. "-1" read into the unsigned time limit wraps to
    // 4294967295. The "title: map" after the separator never reaches the level.
    level_class& l = read("//c\ntitle: before any header\n\n[params]\ntitle: Forest \ntime limit: -1\n"
                          "gold time: 1000\nsilver time: 2000\nbronze time: 3000\nnumber of maps: 2\n"
                          "levelshot: \"forest.bmp\"\n[////////////////]\n[params]\ntitle: map\n");
    EXPECT_EQ(l.title, "Forest ");
    EXPECT_EQ(l.time_limit, 4294967295u);
    EXPECT_EQ(l.gold_time, 1000u);
    EXPECT_EQ(l.silver_time, 2000u);
    EXPECT_EQ(l.bronze_time, 3000u);
    EXPECT_EQ(l.number_of_maps, 2);
    EXPECT_EQ(l.levelshot, "forest.bmp");
    // An empty title reads as an empty string. A levelshot with no quotes is stored as the whole
    // line, "levelshot: forest.bmp".
    read("[params]\ntitle: \nlevelshot: forest.bmp\n");
    EXPECT_EQ(l.title, "");
    EXPECT_EQ(l.levelshot, "levelshot: forest.bmp");
    // A later read that has no levelshot line leaves the previous levelshot as it was, since
    // read() does not reset it.
    read("[params]\ntime limit: 6000\n");
    EXPECT_EQ(l.levelshot, "levelshot: forest.bmp");  // not cleared
    EXPECT_EQ(l.time_limit, 6000u);
}

TEST_F(level_test, door_header_forms)
{
    // The id is read from the text after the six characters "[door ". So "[door12]" loses its
    // first digit and gives 2, a missing number gives 0, and a sign is accepted: "[door -3]" gives
    // -3.
    struct { const char* header; int id; } cases[] = {
        {"[door 12]", 12}, {"[door12]", 2}, {"[door]", 0}, {"[door", 0}, {"[door ", 0}, {"[door -3]", -3},
    };
    for (auto& c : cases) {
        level_class& l = read(std::string(c.header) + "\nnew map: 4\n");
        ASSERT_EQ(l.doors.size(), 1u) << c.header;
        EXPECT_EQ(l.doors[0].id, c.id) << c.header;
        EXPECT_EQ(l.doors[0].new_map, 4) << c.header;
    }
}

TEST_F(level_test, door_blocks)
{
    // A second "[door 3]" reopens the first door 3 instead of adding one, so four doors remain: 3,
    // 1, 2 and 4. Camera values are truncated to whole numbers (40.9 becomes 40), and "type:
    // locked door" still reads as locked.
    level_class& l = read("[door 3]\nspawn x: 10\ncamera lock x: 40.9\n[door 1]\n\n[door 3]\nspawn x: 20\n"
                          "spawn y: 7\ncamera start x: -999\ncamera start y: 1\ncamera lock y: 2\n"
                          "camera max x: 3\ncamera max y: 4\ncamera min x: 5\ncamera min y: 6\n"
                          "type: locked door\n[door 2]\ntype: secret\n[door 4]\n[enemies]\n"
                          "1 red bear (1,2)\n");
    ASSERT_EQ(l.doors.size(), 4u);
    const door_struct& d = l.doors[0];
    EXPECT_EQ(d.id, 3);
    EXPECT_EQ(d.spawn_x, 20);
    EXPECT_EQ(d.spawn_y, 7);
    EXPECT_FLOAT_EQ(d.camera_lock_x, 40.0f);
    EXPECT_FLOAT_EQ(d.camera_start_x, -999.0f);
    EXPECT_FLOAT_EQ(d.camera_min_y, 6.0f);
    EXPECT_EQ(d.type, door_locked);
    EXPECT_EQ(l.doors[1].id, 1);
    EXPECT_EQ(l.doors[1].type, door_normal);
    EXPECT_EQ(l.doors[2].type, door_secret);
    EXPECT_TRUE(l.enemies.empty());  // "[enemies]" was a line of door 4
}

// Each key of a door block sets its own field and no other.
TEST_F(level_test, door_keys_each_set_their_field)
{
    // Each row names the one door field its line should set, as a member pointer, together with
    // the expected value. Real values are truncated, so 7.9 is stored as 7.
    struct { const char* line; int door_struct::*int_field; float door_struct::*real_field; float value; } cases[] = {
        {"new map: 7", &door_struct::new_map, nullptr, 7},
        {"spawn x: 7", &door_struct::spawn_x, nullptr, 7},
        {"spawn y: 7", &door_struct::spawn_y, nullptr, 7},
        {"camera start x: 7.9", nullptr, &door_struct::camera_start_x, 7},
        {"camera start y: 7.9", nullptr, &door_struct::camera_start_y, 7},
        {"camera lock x: 7.9", nullptr, &door_struct::camera_lock_x, 7},
        {"camera lock y: 7.9", nullptr, &door_struct::camera_lock_y, 7},
        {"camera max x: 7.9", nullptr, &door_struct::camera_max_x, 7},
        {"camera max y: 7.9", nullptr, &door_struct::camera_max_y, 7},
        {"camera min x: 7.9", nullptr, &door_struct::camera_min_x, 7},
        {"camera min y: 7.9", nullptr, &door_struct::camera_min_y, 7},
    };
    for (auto& c : cases) {
        level_class& l = read(std::string("[door 1]\n") + c.line + "\n");
        ASSERT_EQ(l.doors.size(), 1u) << c.line;
        door_struct expected;
        expected.id = 1;
        // The expected door is a fresh door_struct with id 1 and only the named field set. memcmp
        // compares every byte, so a line that changed any other field would fail.
        if (c.int_field) expected.*c.int_field = (int)c.value;
        else expected.*c.real_field = c.value;
        EXPECT_EQ(memcmp(&l.doors[0], &expected, sizeof expected), 0) << c.line;
    }
}

TEST_F(level_test, door_type_lines)
{
    // The type words read as normal 1, locked 2, unlocked 3, secret 4 and closed 5. A capital
    // letter or a missing blank after the colon leaves the type at 1.
    struct { const char* line; int type; } cases[] = {
        {"type: normal", 1}, {"type: locked", 2}, {"type: unlocked", 3}, {"type: secret", 4},
        {"type: closed", 5}, {"type: Locked", 1}, {"type:locked", 1},
    };
    for (auto& c : cases) {
        level_class& l = read(std::string("[door 1]\n") + c.line + "\n");
        EXPECT_EQ(l.doors[0].type, c.type) << c.line;
    }
}

TEST_F(level_test, placement_line_cuts)
{
    // A placement reads as "<map> <name> (<x>,<y>)" with exactly one blank between the parts and a
    // lower-case name. Any other spacing, a wrong case, a power-up name among enemies, no map
    // number or missing brackets makes the line be skipped.
    struct { const char* line; size_t enemies, power_ups; int map, x, y; } cases[] = {
        {"1 red bear (100,200)", 1, 0, 1, 100, 200},
        {"2 yellow bear (3,4)", 1, 0, 2, 3, 4},
        {"1 red bear(100,200)", 0, 0, 0, 0, 0},
        {"1 red bear  (100,200)", 0, 0, 0, 0, 0},
        {"1 Red bear (100,200)", 0, 0, 0, 0, 0},
        {"1 heart (1,2)", 0, 0, 0, 0, 0},
        {"red bear (1,2)", 0, 0, 0, 0, 0},
        {"(1 red bear", 0, 0, 0, 0, 0},
        {"1 red bear", 0, 0, 0, 0, 0},
        {"1 ", 0, 0, 0, 0, 0},
    };
    for (auto& c : cases) {
        level_class& l = read(std::string("[enemies]\n\n") + c.line + "\n");
        ASSERT_EQ(l.enemies.size(), c.enemies) << c.line;
        if (c.enemies) {
            EXPECT_EQ(l.enemies[0].map_number, c.map) << c.line;
            EXPECT_EQ(l.enemies[0].x, c.x) << c.line;
            EXPECT_EQ(l.enemies[0].y, c.y) << c.line;
            EXPECT_FALSE(l.enemies[0].enemy.facing_right);
        }
    }
    // The power-up words are heart, key and one-up, stored as 1, 2 and 4. "(40)" with one number
    // gives x 40 and y 1. An unknown word or an enemy name is skipped.
    struct { const char* line; size_t count; int type; float x, y; } power[] = {
        {"2 one-up (16,32)", 1, 4, 16, 32}, {"1 heart (40)", 1, 1, 40, 1}, {"1 key (5,6)", 1, 2, 5, 6},
        {"3 coin (1,2)", 0, 0, 0, 0}, {"1 red bear (1,2)", 0, 0, 0, 0},
    };
    for (auto& c : power) {
        level_class& l = read(std::string("[power_ups]\n") + c.line + "\n");
        ASSERT_EQ(l.power_ups.size(), c.count) << c.line;
        if (c.count) {
            EXPECT_EQ(l.power_ups[0].type, c.type) << c.line;
            EXPECT_FLOAT_EQ(l.power_ups[0].x, c.x) << c.line;
            EXPECT_FLOAT_EQ(l.power_ups[0].y, c.y) << c.line;
        }
    }
}

TEST_F(level_test, header_right_before_the_separator)
{
    // A separator straight after a section header does not end the level part: the bear after it
    // is still read. Only the second separator stops the read, so the title after it never
    // arrives.
    level_class& l = read("[enemies]\n[////////////////]\n1 red bear (1,2)\n[////////////////]\n"
                          "[params]\ntitle: after\n");
    EXPECT_EQ(l.enemies.size(), 1u);
    EXPECT_EQ(l.title, "Untitled Level");
}

TEST_F(level_test, map_block_enemies_are_never_read)
{
    // Only the level part's bear (1,2) is counted; the [enemies] section of map 1 never reaches
    // level.enemies.
    level_class& l = read("[enemies]\n1 red bear (1,2)\n\n[////////////////]\n[map 1]\n[enemies]\n"
                          "1 red bear (5,5)\n");
    EXPECT_EQ(l.enemies.size(), 1u);
}

TEST_F(level_test, long_line_ends_the_level_part)
{
    // A line of 256 characters ends the level part, so "title: B" after it is never read.
    level_class& l = read("[params]\ntitle: A\n" + std::string(256, 'x') + "\ntitle: B\n");
    EXPECT_EQ(l.title, "A");
}

TEST_F(level_test, missing_separator_reads_map_params_as_level_keys)
{
    // Without a separator, map 1's "[params]" reads as the level's own params, and the later value
    // wins: the title is M and the time limit 5.
    level_class& l = read("[params]\ntitle: L\n[map 1]\n[params]\ntitle: M\ntime limit: 5\n");
    EXPECT_EQ(l.title, "M");
    EXPECT_EQ(l.time_limit, 5u);
}

TEST_F(level_test, missing_file_keeps_the_level)
{
    // When the file cannot be opened, load returns 1 and shows one box (one key wait), and the
    // level's fields are left untouched.
    level.title = "kept";
    int waits = key_waits_so_far();
    EXPECT_EQ(level.load("levels and maps/none.lv2"), 1);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    EXPECT_EQ(level.title, "kept");
}

TEST_F(level_test, cr_lf_file)
{
    // CR LF endings are stripped from keys, headers, type words and placement lines alike.
    level_class& l = read("[params]\r\ntitle: W\r\n[door 2]\r\ntype: locked\r\n[enemies]\r\n"
                          "1 yellow bear (7,8)\r\n");
    EXPECT_EQ(l.title, "W");
    EXPECT_EQ(l.doors[0].type, door_locked);
    ASSERT_EQ(l.enemies.size(), 1u);
    EXPECT_EQ(l.enemies[0].y, 8);
}

}  // namespace

namespace {

// Door landings and enemy and power-up positions near the limits of int are
// kept within a grid's size of the grid when read.
TEST_F(level_test, positions_far_outside_the_grid_are_kept_within_it)
{
    // The cases show x kept within -6400..12800 and y within -4800..9600. For example, spawn x
    // 2147483647 becomes 12800 and the bear's -2147483000 becomes -6400, while values already in
    // range, such as 4801, stay as they are.
    level_class& l = read("[door 1]\nspawn x: 2147483647\nspawn y: -2147483648\n[door 2]\nspawn x: 64\n"
                          "spawn y: 4801\n[enemies]\n1 red bear (-2147483000,2147483000)\n"
                          "1 yellow bear (16,32)\n[power_ups]\n1 heart (99999999,-7)\n");
    ASSERT_EQ(l.doors.size(), 2u);
    EXPECT_EQ(l.doors[0].spawn_x, 12800);
    EXPECT_EQ(l.doors[0].spawn_y, -4800);
    EXPECT_EQ(l.doors[1].spawn_x, 64);
    EXPECT_EQ(l.doors[1].spawn_y, 4801);
    ASSERT_EQ(l.enemies.size(), 2u);
    EXPECT_EQ(l.enemies[0].enemy.get_left_edge_int(), -6400);
    EXPECT_EQ(l.enemies[1].enemy.get_left_edge_int(), 16);
    ASSERT_EQ(l.power_ups.size(), 1u);
    EXPECT_FLOAT_EQ(l.power_ups[0].x, 12800.0f);
    EXPECT_FLOAT_EQ(l.power_ups[0].y, -7.0f);
}

}  // namespace

namespace {

// A door's camera values are kept within a grid's size of the grid too; the
// markers -1 and -999 read as they stand.
TEST_F(level_test, door_camera_values_are_kept_within_reach_of_the_grid)
{
    // The same bounds apply to camera values: 2147483647 becomes 12800, 99999 becomes 9600 and
    // -7000 becomes -4800. The markers -1 and -999 pass through unchanged.
    level_class& l = read("[door 1]\ncamera start x: 2147483647\ncamera start y: -2147483648\n"
                          "camera lock x: -999\ncamera lock y: 99999\ncamera max x: -1\n"
                          "camera max y: -7000\ncamera min x: 320\ncamera min y: 240\n");
    ASSERT_EQ(l.doors.size(), 1u);
    const door_struct& d = l.doors[0];
    EXPECT_FLOAT_EQ(d.camera_start_x, 12800.0f);
    EXPECT_FLOAT_EQ(d.camera_start_y, -4800.0f);
    EXPECT_FLOAT_EQ(d.camera_lock_x, -999.0f);
    EXPECT_FLOAT_EQ(d.camera_lock_y, 9600.0f);
    EXPECT_FLOAT_EQ(d.camera_max_x, -1.0f);
    EXPECT_FLOAT_EQ(d.camera_max_y, -4800.0f);
    EXPECT_FLOAT_EQ(d.camera_min_x, 320.0f);
    EXPECT_FLOAT_EQ(d.camera_min_y, 240.0f);
}

}  // namespace
