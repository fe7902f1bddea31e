// Writing a level back and reading it again.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "level/level_file.h"
#include "level/level_writer.h"
#include "level/map_file.h"
#include "platform/i_keywait.h"
#include "render/map_view.h"
#include "shell/assets.h"
#include "shell/round.h"
#include "tests/level/same_map.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/headless.h"

namespace {

// save_lv2_file writes from the globals current_level and current_map, so each test starts them
// cleared. Enemies and power-ups are emptied separately because clear() keeps them.
class level_writer_test : public HeadlessTest {
protected:
    std::unique_ptr<temp_game_folder_class> folder;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        folder = std::make_unique<temp_game_folder_class>();
        current_level.clear();
        current_level.enemies.clear();
        current_level.power_ups.clear();
        current_map.clear();
    }
    void TearDown() override
    {
        destroy_map_graphics();  // re-reading a map reloads the current map's tile pictures
        current_level.enemies.clear();
        current_level.power_ups.clear();
        current_map.clear();
        // The folder is removed before HeadlessTest::TearDown.
        folder.reset();
        HeadlessTest::TearDown();
    }
    // a level file with map blocks 1 and 2, written by hand
    // The level being played, as the round flow names it.
    std::string own_file()
    {
        level_to_start = "own.lv2";
        // The file has two separator lines before each map block. Map 2 has a tile index, a real
        // camera value and a boundary value, so copying it can be checked against a direct read.
        return folder->level("own.lv2",
            "[params]\ntitle: Own\nnumber of maps: 2\n[////////////////]\n[////////////////]\n"
            "[map 1]\n[params]\ntitle: First\nwidth: 3\nheight: 2\n[layer1]\n1 2 3 4 5 6\n"
            "[////////////////]\n[////////////////]\n[map 2]\n[params]\ntitle: Second\nwidth: 4\n"
            "height: 1\ncamera max x: 0.1\n[tile_index]\n9 \"nine.bmp\"\n[boundrys]\n1 2 3 800005\n");
    }
    // The values sit at the reader's edges so that a round trip would show any clamping or
    // rounding: the largest unsigned time limit, door camera values at the clamp ends 12800 and
    // -4800, a power-up far off the map but in range, a real that needs nine digits, and cells at
    // 65535 and 4294967295.
    static void fill_rich_level()
    {
        level_class& l = current_level;
        l.title = "Rich 100% level";
        l.levelshot = "rich.bmp";
        l.time_limit = 4294967295u;
        l.gold_time = 1234;
        l.silver_time = 2345;
        l.bronze_time = 3456;
        l.number_of_maps = 2;
        l.current_map_index = 1;
        for (int k = 1; k <= 5; k++) {
            l.add_empty_door();
            door_struct& d = l.doors.back();
            // The five doors get ids 3 to 15, types 1 to 5 (so every type word is written) and
            // new_map alternating between 2 and 1.
            d.id = k * 3;
            d.type = k;
            d.new_map = k % 2 + 1;
            d.spawn_x = -k;
            d.spawn_y = 16 * k;
            d.camera_start_x = -999;
            d.camera_lock_y = 40;
            d.camera_max_x = 12800.0f;  // the reader's ends: a grid's size around the grid
            d.camera_min_y = -4800.0f;
        }
        l.add_enemy(1, red_bear_type, 100, 200, false);
        l.add_enemy(2, yellow_bear_type, -5, 7, false);
        l.add_power_up(1, 16, 32, power_up_heart_type);
        l.add_power_up(2, 40, 1, power_up_key_type);
        l.add_power_up(1, 8, 8, power_up_one_up_type);
        l.add_power_up(2, 12345.0f, -4321.0f, power_up_heart_type);  // off the map, within the reader's range
        map_class& m = current_map;
        m.title = "Rich map";
        m.width = 23;
        m.height = 7;
        m.time_limit = 77;
        m.spawn_x = 33;
        m.spawn_y = -4;
        m.camera_start_x = 5;
        m.camera_start_y = 6;
        m.camera_max_x = 0.123456789f;
        m.camera_max_y = -999;
        m.camera_min_x = 213.5f;
        m.camera_min_y = 9600.0f;
        m.bg_color = makecol(0, 0, 255);
        // The index numbers are 1, 8, 15 and 22, with a blank inside each file name.
        for (int t = 0; t < 4; t++) m.tile_index.push_back({t * 7 + 1, "tile " + std::to_string(t) + ".bmp"});
        m.add_empty_ramp();
        m.ramps.back() = {2, 1, 5, 4, 2};
        m.add_empty_camera();
        m.cameras.back().id = 4;
        m.cameras.back().x = 12;
        m.cameras.back().lock_y = -999;
        m.add_empty_background("sky.bmp", false, true, 3, -2, 0.25f, 0.5f, -1.0f, 0);
        m.backgrounds.back().id = 7;
        for (int x = 0; x < 23; x++)
            for (int y = 0; y < 7; y++) {
                map_cell_struct& c = m.tiles[x][y];
                // x*100+y gives each cell its own layer-0 value; the largest, 2206, fits in 16
                // bits.
                c.layer[0] = (uint16_t)(x * 100 + y);
                c.layer[1] = 65535;
                c.layer[2] = (uint16_t)y;
                c.boundry = (x == 3 && y == 2) ? 4294967295u : (uint32_t)(800000 + x);
                c.environment = (uint16_t)(x ^ y);
            }
    }
    // Compares the map settings, then the tile index entry by entry in order, then the whole tiles
    // array byte for byte.
    static void expect_same_maps(const map_class& a, const map_class& b)
    {
        expect_same_map_settings(a, b);
        ASSERT_EQ(a.tile_index.size(), b.tile_index.size());
        for (size_t k = 0; k < a.tile_index.size(); k++) {
            EXPECT_EQ(a.tile_index[k].number, b.tile_index[k].number);
            EXPECT_EQ(a.tile_index[k].file_name, b.tile_index[k].file_name);
        }
        EXPECT_EQ(memcmp(a.tiles, b.tiles, sizeof a.tiles), 0);
    }
    // Opens the file and reads map block k into a new map. It uses EXPECT instead of ASSERT so
    // that it can still return the map to the caller.
    static std::unique_ptr<map_class> read_block(const std::string& path, int k)
    {
        auto m = std::make_unique<map_class>();
        level_file_class f;
        EXPECT_TRUE(f.open(path.c_str()));
        EXPECT_TRUE(read_map_block(*m, f, k)) << k;
        return m;
    }
};

TEST_F(level_writer_test, a_rich_level_reads_back_the_same)
{
    std::string own = own_file();
    fill_rich_level();
    for (int t = 0; t < 4; t++) folder->picture("images/tiles/tile " + std::to_string(t) + ".bmp", 16, 16);
    int waits = key_waits_so_far();
    // own_file set level_to_start to own.lv2, so map 2 is taken from that file while map 1 comes
    // from current_map. One notice box follows a successful save.
    ASSERT_EQ(save_lv2_file("levels and maps/out.lv2"), 0);
    EXPECT_EQ(key_waits_so_far(), waits + 1);  // the saved notice

    level_class back;
    level_file_class f;
    ASSERT_TRUE(f.open("levels and maps/out.lv2"));
    read_level_part(back, f);
    const level_class& l = current_level;
    EXPECT_EQ(back.title, l.title);
    EXPECT_EQ(back.levelshot, l.levelshot);
    EXPECT_EQ(back.time_limit, l.time_limit);
    EXPECT_EQ(back.gold_time, l.gold_time);
    EXPECT_EQ(back.silver_time, l.silver_time);
    EXPECT_EQ(back.bronze_time, l.bronze_time);
    EXPECT_EQ(back.number_of_maps, 2);
    ASSERT_EQ(back.doors.size(), l.doors.size());
    // Doors are compared byte for byte, so any change in a camera value or type fails.
    for (size_t k = 0; k < l.doors.size(); k++)
        EXPECT_EQ(memcmp(&back.doors[k], &l.doors[k], sizeof(door_struct)), 0) << k;
    ASSERT_EQ(back.enemies.size(), 2u);
    for (size_t k = 0; k < 2; k++) {
        EXPECT_EQ(back.enemies[k].map_number, l.enemies[k].map_number);
        EXPECT_EQ(back.enemies[k].type, l.enemies[k].type);
        EXPECT_EQ(back.enemies[k].x, l.enemies[k].x);
        EXPECT_EQ(back.enemies[k].y, l.enemies[k].y);
    }
    ASSERT_EQ(back.power_ups.size(), 4u);
    for (size_t k = 0; k < 4; k++) {
        const power_up_struct &p = back.power_ups[k], &q = l.power_ups[k];
        EXPECT_EQ(p.map_number, q.map_number);
        EXPECT_EQ(p.type, q.type);
        EXPECT_EQ(p.x, q.x);
        EXPECT_EQ(p.y, q.y);
        EXPECT_EQ(p.box_width, q.box_width);
        EXPECT_EQ(p.active, q.active);
    }

    expect_same_maps(*read_block("levels and maps/out.lv2", 1), current_map);
    // Map 2 of the written file must match map 2 of own.lv2, the file it was copied from.
    expect_same_maps(*read_block("levels and maps/out.lv2", 2), *read_block(own, 2));
}

TEST_F(level_writer_test, saving_onto_the_levels_own_file_keeps_its_other_maps)
{
    // Saving onto the file the other maps are read from: map 1 must survive unchanged, and map 2
    // is replaced by current_map.
    std::string own = own_file();
    auto first = read_block(own, 1);
    current_level.number_of_maps = 2;
    current_level.current_map_index = 2;
    current_map.title = "Second, edited";
    ASSERT_EQ(save_lv2_file(own.c_str()), 0);
    expect_same_maps(*read_block(own, 1), *first);
    EXPECT_EQ(read_block(own, 2)->title, "Second, edited");
}

TEST_F(level_writer_test, failures_leave_the_old_file_whole)
{
    std::string own = own_file();
    std::string before = folder->read(own);
    // Counts and indexes that do not match the file stay in place for both failed saves.
    current_level.number_of_maps = 3;  // map 3 missing from the file
    current_level.current_map_index = 5;
    int waits = key_waits_so_far();
    // A missing folder makes the save return 1 and show one box.
    EXPECT_EQ(save_lv2_file("no such folder/x.lv2"), 1);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    // the level's own file is gone while the target exists: nothing is replaced
    folder->write("levels and maps/target.lv2", "old");
    level_to_start = "gone.lv2";
    // With level_to_start naming a file that does not exist, the save fails with 1 and the
    // existing target keeps its bytes.
    EXPECT_EQ(save_lv2_file("levels and maps/target.lv2"), 1);
    EXPECT_EQ(folder->read("levels and maps/target.lv2"), "old");
    EXPECT_EQ(folder->read(own), before);
    // no temporary file is left behind
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(folder->root + "/levels and maps")) files += !e.is_directory();
    // Only own.lv2 and target.lv2 remain, so the failed saves left no temporary file behind.
    EXPECT_EQ(files, 2);
}

// The screen packs colours into 16 bits; a save writes the colour each map
// read, for the map being played and for every map read again from the file.
TEST_F(level_writer_test, the_background_colour_is_written_as_read)
{
    // Each row gives the value read and the line expected in the file. A single value is used for
    // all three channels, so 128 gives 128,128,128, and values outside 0..255 are clamped:
    // 300,-5,7 gives 255,0,7.
    struct { const char* value; const char* written; } cases[] = {
        {"120,190,250", "bg color: 120,190,250\n"},
        {"1,2,3", "bg color: 1,2,3\n"},
        {"128", "bg color: 128,128,128\n"},
        {"300,-5,7", "bg color: 255,0,7\n"},  // kept to 0..255 by the reader
    };
    // Since the screen packs colours into 16 bits, a value such as 120,190,250 could not come back
    // from the packed colour, so the written text must come from the read values.
    ASSERT_EQ(bitmap_color_depth(screen), 16);
    for (auto& c : cases) {
        SCOPED_TRACE(c.value);
        level_to_start = "sky.lv2";
        std::string block = std::string("[params]\nbg color: ") + c.value + "\n";
        std::string path = folder->level("sky.lv2",
            "[params]\ntitle: Sky\nnumber of maps: 2\n[////////////////]\n[////////////////]\n[map 1]\n" + block +
            "[////////////////]\n[////////////////]\n[map 2]\n" + block);
        // The level and map 1 are loaded from the same file and saved onto it, so map 1 is written
        // from current_map and map 2 is copied from the file.
        ASSERT_EQ(current_level.load(path.c_str()), 0);
        ASSERT_EQ(current_map.load(path, 1), 0);
        current_level.current_map_index = 1;
        ASSERT_EQ(save_lv2_file(path.c_str()), 0);
        std::string text = folder->read(path);
        size_t first = text.find(c.written);
        ASSERT_NE(first, std::string::npos) << text;
        // The second "bg color" line belongs to map 2, the map copied from the file.
        EXPECT_NE(text.find(c.written, first + 1), std::string::npos) << "map 2";
        // and read back, the same colour on the screen
        EXPECT_EQ(read_block(path, 2)->bg_color, current_map.bg_color);
    }
    // A colour set other than by reading is written from its packed form.
    current_map.bg_color = makecol(0, 0, 255);
    // A colour set with makecol has no read values, so the line is written from its packed form;
    // for pure blue that gives 0,0,255.
    ASSERT_EQ(save_lv2_file("levels and maps/blue.lv2"), 0);
    EXPECT_NE(folder->read("levels and maps/blue.lv2").find("bg color: 0,0,255\n"), std::string::npos);
}

// A save writes every map the level has: each block of its file and the map
// being played, whatever the level part counts, and never more blocks than
// that; no temporary file is left.
TEST_F(level_writer_test, every_map_of_the_file_and_the_one_in_play_are_written)
{
    // Each block gets the title "Map k" and the first tile value k, so after reading back each
    // block shows where it came from.
    auto block = [](int k) {
        return "[////////////////]\n[////////////////]\n[map " + std::to_string(k) + "]\n[params]\ntitle: Map " +
               std::to_string(k) + "\nwidth: 2\nheight: 1\n[layer1]\n" + std::to_string(k) + " 7\n";
    };
    // In every row, written is the sorted union of in_file and playing. The count line has no
    // effect on which blocks are written, whether it is too low, too high or 2147483647.
    struct {
        const char* what;
        const char* count_line;  // the level part's "number of maps: " line, if any
        std::vector<int> in_file;
        int playing;
        std::vector<int> written;
    } cases[] = {
        {"no number of maps line", "", {1, 2}, 1, {1, 2}},
        {"fewer counted than the file holds", "number of maps: 1\n", {1, 2, 3}, 2, {1, 2, 3}},
        {"more counted than the file holds", "number of maps: 5\n", {1, 2}, 1, {1, 2}},
        {"blocks with a gap, out of order", "", {3, 1}, 1, {1, 3}},
        {"playing a map the file lacks", "number of maps: 2\n", {1}, 2, {1, 2}},
        {"a huge count", "number of maps: 2147483647\n", {1, 2}, 2, {1, 2}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = std::string("[params]\ntitle: Many\n") + c.count_line;
        for (int k : c.in_file) text += block(k);
        // Neither "[map 01]" (leading zero) nor "[map 4] " (trailing blank) may count as a block
        // header, so no block 1 or 4 is added from them.
        text += "[////////////////]\n[map 01]\n[map 4] \n";  // not block headers
        level_to_start = "many.lv2";
        std::string path = folder->level("many.lv2", text);
        ASSERT_EQ(current_level.load(path.c_str()), 0);
        ASSERT_EQ(current_map.load(path, c.playing), 0);
        current_level.current_map_index = c.playing;
        current_map.title = "Played";
        ASSERT_EQ(save_lv2_file(path.c_str()), 0);

        level_file_class f;
        ASSERT_TRUE(f.open(path.c_str()));
        // map_block_numbers lists the block numbers found in the written file. Blocks come out in
        // ascending order, so {3,1} is written as {1,3}.
        EXPECT_EQ(map_block_numbers(f), c.written);
        for (int k : c.written) {
            auto m = read_block(path, k);
            // The played map carries the edited title. Every other block keeps its own title and
            // first tile.
            EXPECT_EQ(m->title, k == c.playing ? "Played" : "Map " + std::to_string(k)) << k;
            if (k != c.playing) EXPECT_EQ(m->tiles[0][0].layer[0], k) << k;
        }
        level_class back;
        ASSERT_EQ(back.load(path.c_str()), 0);
        // The level part's count is written as it was read; for example, a count of 5 with only
        // two blocks stays 5.
        EXPECT_EQ(back.number_of_maps, current_level.number_of_maps);  // the level plays as before
        int files = 0;
        for (auto& e : std::filesystem::directory_iterator(folder->root + "/levels and maps")) files += !e.is_directory();
        // Only many.lv2 remains, so the save left no temporary file.
        EXPECT_EQ(files, 1);
    }
}

TEST_F(level_writer_test, layout_of_small_cases)
{
    // No map counted and no file to read again: the map being played is still written.
    current_level.number_of_maps = 0;
    // No file named by level_to_start exists, so only current_map can be written as map 1.
    level_to_start = "none.lv2";
    ASSERT_EQ(save_lv2_file("levels and maps/none.lv2"), 0);
    std::string text = folder->read("levels and maps/none.lv2");
    // Even when empty, the enemies section is written as a header followed by a blank line, before
    // the two separator lines.
    EXPECT_NE(text.find("\n\n[enemies]\n\n[////////////////]\n[////////////////]\n\n[map 1]\n"), std::string::npos);
    // No second "[map " appears after map 1.
    EXPECT_EQ(text.find("[map ", text.find("[map 1]") + 1), std::string::npos);

    current_level.number_of_maps = 1;
    current_map.width = 7;
    current_map.height = 3;
    current_map.tiles[0][0].layer[0] = 5;
    level_to_start = "small.lv2";
    ASSERT_EQ(save_lv2_file("levels and maps/small.lv2"), 0);
    text = folder->read("levels and maps/small.lv2");
    // The 7x3 map has 21 values, written ten to a line: 10, then 10, then 1, each value followed
    // by a blank.
    EXPECT_NE(text.find("[layer1]\n5 0 0 0 0 0 0 0 0 0 \n0 0 0 0 0 0 0 0 0 0 \n0 \n\n[layer2]"),
              std::string::npos);
    // The cleared map's camera max x is written as -1.
    EXPECT_NE(text.find("camera max x: -1\n"), std::string::npos);
    EXPECT_NE(text.find("//.lv2 file for Kelvoran by the Kelvoran developers\n"), std::string::npos);
    EXPECT_EQ(text.find("[tile_index]"), std::string::npos);  // an empty index is left out
}

// The whole file of a small level, line for line: the level part, then one
// map block with every kind of section, door type lines, power-ups, the
// background colour and a background included.
TEST_F(level_writer_test, whole_file_layout)
{
    // Line for line, the whole file must equal the expected text. The enemy and power-up on map 2
    // are still written even though number_of_maps is 1.
    level_class& l = current_level;
    l.title = "Small";
    l.levelshot = "small.bmp";
    l.time_limit = 6000;
    l.gold_time = 1000;
    l.silver_time = 2000;
    l.bronze_time = 3000;
    l.number_of_maps = 1;
    l.add_empty_door();
    l.doors.back().id = 2;
    l.doors.back().type = door_locked;
    l.doors.back().new_map = 1;
    l.doors.back().spawn_x = 32;
    l.doors.back().spawn_y = 48;
    l.doors.back().camera_min_y = -999;
    l.add_enemy(1, red_bear_type, 100, 200, false);
    l.add_enemy(1, yellow_bear_type, -5, 7, false);
    // Type 2023 has no name, so it is written as "unknown enemy".
    l.add_enemy(2, 2023, 1, 2, false);
    l.add_power_up(1, 16, 32, power_up_heart_type);
    l.add_power_up(2, 8, 9, power_up_one_up_type);
    map_class& m = current_map;
    m.title = "Only";
    m.width = 3;
    m.height = 1;
    m.camera_max_x = 213.5f;
    m.bg_color = makecol(0, 0, 255);
    m.tile_index.push_back({1, "a.bmp"});
    m.add_empty_ramp();
    m.ramps.back().id = 1;
    m.ramps.back().bottom_x = 1;
    m.ramps.back().bottom_y = 2;
    m.ramps.back().top_x = 3;
    m.ramps.back().top_y = 4;
    m.add_empty_camera();
    m.cameras.back().id = 5;
    m.cameras.back().x = 10;
    m.cameras.back().y = 0.5f;
    // The expected text shows these arguments written as "loop x", "don't loop y", rate 0.75 and
    // speeds of 0.
    m.add_empty_background("hill_3.bmp", true, false, 0, 0, 0.75f, 0.0f, 0.0f, 0);
    m.backgrounds.back().id = 3;
    for (int x = 0; x < 3; x++) {
        m.tiles[x][0].layer[0] = (uint16_t)(x + 1);
        m.tiles[x][0].boundry = 800002;
    }
    level_to_start = "small.lv2";
    ASSERT_EQ(save_lv2_file("levels and maps/small.lv2"), 0);
    // The header lines are built from the two constants. The raw text starts with a newline, which
    // puts a blank line before "[params]". The unset map fields show their cleared values, such as
    // time limit 99999 and spawn 48,48.
    const std::string expected = std::string("//.lv2 file for Kelvoran by the Kelvoran developers\n") +
        "// " + level_file_web_address + "\n" +
        "// questions? comments? " + level_file_email_address + "\n" + R"(
[params]
title: Small
time limit: 6000
gold time: 1000
silver time: 2000
bronze time: 3000
number of maps: 1
levelshot: "small.bmp"

[door 2]
new map: 1
spawn x: 32
spawn y: 48
camera start x: 0
camera start y: 0
camera lock x: -1
camera lock y: -1
camera max x: -1
camera max y: -1
camera min x: -1
camera min y: -999
type: locked

[enemies]
1 red bear (100,200)
1 yellow bear (-5,7)
2 unknown enemy (1,2)

[power_ups]
1 heart (16,32)
2 one-up (8,9)

[////////////////]
[////////////////]

[map 1]

[params]
title: Only
height: 1
width: 3
time limit: 99999
spawn x: 48
spawn y: 48
camera start x: 0
camera start y: 0
camera max x: 213.5
camera max y: -1
camera min x: -1
camera min y: -1
bg color: 0,0,255

[tile_index]
1 "a.bmp"

[ramp 1]
bottom x: 1
bottom y: 2
top x: 3
top y: 4

[camera 5]
x: 10
y: 0.5
lock x: -1
lock y: -1
max x: -1
max y: -1
min x: -1
min y: -1

[background 3]
img: "hill_3.bmp"
loop x
don't loop y
x offset: 0
y offset: 0
x speed: 0
y speed: 0
rate: 0.75

[layer1]
1 2 3 

[layer2]
0 0 0 

[layer3]
0 0 0 

[boundrys]
800002 800002 800002 

[environment]
0 0 0 
)";
    EXPECT_EQ(folder->read("levels and maps/small.lv2"), expected);
}

TEST_F(level_writer_test, reals_are_written_in_the_short_form_when_it_reads_back)
{
    // real_text writes the shortest decimal that reads back to the same float: 0.1f gives "0.1",
    // but 0.123456789f needs nine digits, "0.123456791".
    struct { float v; const char* text; } cases[] = {
        {-1.0f, "-1"}, {0.0f, "0"}, {-999.0f, "-999"}, {0.75f, "0.75"}, {213.5f, "213.5"},
        {0.5f, "0.5"}, {0.1f, "0.1"}, {0.123456789f, "0.123456791"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(real_text(c.v), c.text);
        // real_value of the written text must equal the float exactly, not just closely.
        EXPECT_EQ(real_value(real_text(c.v).c_str()), c.v);
    }
}

TEST_F(level_writer_test, percent_in_the_title_is_shown_as_it_stands)
{
    // The title holds printf conversions such as %s and %n, and the save must still succeed with
    // 0.
    current_level.title = "100% done %s%n";
    level_to_start = "p.lv2";
    EXPECT_EQ(save_lv2_file("levels and maps/p.lv2"), 0);
}

}  // namespace
