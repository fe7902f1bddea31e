// Reading map blocks of level files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "level/map_file.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/headless.h"

namespace {

// Tests read_map_block, which finds one [map n] block of a level file by its exact header and
// fills a map_class from its [params] keys, tile index, layer, boundry and environment grids,
// camera zones, ramps and backgrounds. The fixture makes a temporary game folder and one map_class
// per test; read writes the text as m.lv2, opens it, passes block n and keeps the returned found
// flag. The same map object is reused by later reads in a test, and read_map_block clears it
// first: tiles[20][0] holds 21 after the first read of the grid-size test and 0 after the second.
// values builds counting grids so each cell's expected number follows from its position.
class map_file_test : public HeadlessTest {
protected:
    std::unique_ptr<temp_game_folder_class> folder;
    std::unique_ptr<map_class> map;
    bool found = false;

    void SetUp() override
    {
        HeadlessTest::SetUp();
        folder = std::make_unique<temp_game_folder_class>();
        map = std::make_unique<map_class>();
    }
    // Map first, then folder, both before HeadlessTest::TearDown, the reverse of the order SetUp
    // made them in.
    void TearDown() override
    {
        map.reset();
        folder.reset();
        HeadlessTest::TearDown();
    }
    // reads block n of a file holding text
    map_class& read(const std::string& text, int n = 1)
    {
        std::string path = folder->level("m.lv2", text);
        level_file_class file;
        EXPECT_TRUE(file.open(path.c_str()));
        // found is false when no line matches the block header; the map is still left with its
        // defaults.
        found = read_map_block(*map, file, n);
        return *map;
    }
    // count values from first, each followed by sep, ten to a line (lines
    // hold at most 255 characters)
    static std::string values(int count, int first = 1, const char* sep = " ")
    {
        std::string s;
        for (int i = 0; i < count; i++) {
            s += std::to_string(first + i) + sep;
            if (i % 10 == 9) s += "\n";
        }
        return s;
    }
};

const char* const sep = "[////////////////]\n";

TEST_F(map_file_test, missing_block_gives_the_cleared_map)
{
    // Only block 2 exists, so block 1 is not found and the map keeps its defaults: Empty Map, 20
    // by 15, spawn x 48.
    map_class& m = read(std::string(sep) + "[map 2]\n[params]\ntitle: Two\nwidth: 5\n", 1);
    EXPECT_FALSE(found);
    EXPECT_EQ(m.title, "Empty Map");
    EXPECT_EQ(m.width, 20);
    EXPECT_EQ(m.height, 15);
    EXPECT_EQ(m.spawn_x, 48);
}

TEST_F(map_file_test, block_header_must_be_the_whole_line)
{
    // A trailing blank, a leading zero or a leading blank each make the line no header.
    struct { const char* header; bool found; } cases[] = {
        {"[map 1]", true}, {"[map 1] ", false}, {"[map 01]", false}, {" [map 1]", false},
    };
    for (auto& c : cases) {
        read(std::string(c.header) + "\n[params]\ntitle: T\n");
        EXPECT_EQ(found, c.found) << c.header;
    }
}

TEST_F(map_file_test, blocks_are_found_by_header_in_any_order)
{
    // Block 2 precedes block 1 in the file, so blocks are looked up by header, not position.
    map_class& m = read(std::string(sep) + sep + "[map 2]\n[params]\ntitle: Two\n" + sep + sep +
                        "[map 1]\n[params]\ntitle: One\n" + sep, 2);
    EXPECT_EQ(m.title, "Two");
    read(std::string(sep) + sep + "[map 2]\n[params]\ntitle: Two\n" + sep + sep +
         "[map 1]\n[params]\ntitle: One\n", 1);
    EXPECT_EQ(m.title, "One");
}

TEST_F(map_file_test, params_keys)
{
    // Integer keys use the int_value rule, so -1 becomes 4294967295 in the unsigned time limit and
    // 64.9 gives spawn y 64; camera limits use real_value; the unknown key and the capitalised
    // Title are ignored, and the title keeps its trailing blank.
    map_class& m = read(
        "[map 1]\n[params]\ntime limit: -1\ntitle: A 100% map \nheight: 10\nwidth: 30\n"
        "spawn x: 32\nspawn y: 64.9\ncamera start x: -5\ncamera start y: 7\n"
        "camera max x: 7.9\ncamera max y: -999\ncamera min x: 2.5e1\ncamera min y: x\n"
        "unknown: 4\nTitle: no\n");
    EXPECT_EQ(m.time_limit, 4294967295u);
    EXPECT_EQ(m.title, "A 100% map ");
    EXPECT_EQ(m.height, 10);
    EXPECT_EQ(m.width, 30);
    EXPECT_EQ(m.spawn_x, 32);
    EXPECT_EQ(m.spawn_y, 64);
    EXPECT_EQ(m.camera_start_x, -5);
    EXPECT_EQ(m.camera_start_y, 7);
    EXPECT_FLOAT_EQ(m.camera_max_x, 7.9f);
    EXPECT_FLOAT_EQ(m.camera_max_y, -999.0f);
    EXPECT_FLOAT_EQ(m.camera_min_x, 25.0f);
    EXPECT_FLOAT_EQ(m.camera_min_y, 0.0f);
}

TEST_F(map_file_test, bg_color_forms)
{
    // One value sets all three channels, two repeat the second for blue, a fourth replaces blue,
    // and each channel is held to 0..255.
    struct { const char* value; int r, g, b; } cases[] = {
        {"0,0,255", 0, 0, 255}, {"128", 128, 128, 128}, {"10,20", 10, 20, 20},
        {"1,2,3,4", 1, 2, 4}, {"300,-5,64", 255, 0, 64},
    };
    for (auto& c : cases) {
        map_class& m = read(std::string("[map 1]\n[params]\nbg color: ") + c.value + "\n");
        EXPECT_EQ(m.bg_color, makecol(c.r, c.g, c.b)) << c.value;
    }
}

TEST_F(map_file_test, tile_index_entries)
{
    map_class& m = read(
        "[map 1]\n[tile_index]\n3 \"grass.bmp\"\n4 \"dirt.bmp\"\n\n3 \"rock.bmp\"\n"
        "12tree.bmp\n//5 \"x\"\n [params]x\n");
    // Four entries: the blank line adds none, and the second tile 3 renames the first in place
    // instead of being added.
    ASSERT_EQ(m.tile_index.size(), 4u);
    EXPECT_EQ(m.tile_index[0].number, 3);
    EXPECT_EQ(m.tile_index[0].file_name, "rock.bmp");
    EXPECT_EQ(m.tile_index[1].file_name, "dirt.bmp");
    EXPECT_EQ(m.tile_index[2].number, 12);  // no blank: leading digits of the whole line
    EXPECT_EQ(m.tile_index[2].file_name, "12tree.bmp");
    EXPECT_EQ(m.tile_index[3].number, 0);   // "//" lines are entries
    // a leading blank leaves nothing before it: tile 0 again, renamed
    EXPECT_EQ(m.tile_index[3].file_name, " [params]x");
}

TEST_F(map_file_test, tile_index_header_takes_the_next_line_whatever_it_holds)
{
    map_class& m = read("[map 1]\n[tile_index]\n[params]\ntitle: T\n");
    // "[params]" is entry 0; "title: T" is tile 0 again and renames it
    ASSERT_EQ(m.tile_index.size(), 1u);
    EXPECT_EQ(m.tile_index[0].file_name, "title: T");
    // No [params] section was ever opened, so the title stays at its default.
    EXPECT_EQ(m.title, "Empty Map");
}

TEST_F(map_file_test, grids_use_the_size_in_force_at_their_header)
{
    // Width 30 is in force at the header, so value v lands at x = (v − 1) % 30, y = (v − 1) / 30:
    // 300 is at [29][9].
    map_class& m = read("[map 1]\n[params]\nwidth: 30\nheight: 10\n[layer1]\n" + values(300) + "\n");
    EXPECT_EQ(m.tiles[0][0].layer[0], 1);
    EXPECT_EQ(m.tiles[29][0].layer[0], 30);
    EXPECT_EQ(m.tiles[0][1].layer[0], 31);
    EXPECT_EQ(m.tiles[29][9].layer[0], 300);
    EXPECT_EQ(m.tiles[30][0].layer[0], 0);

    // Here [layer1] comes before the size keys, so the default 20 by 15 grid takes the 300 values:
    // 300 is at x 19, y 14, while width still ends as 30.
    read("[map 1]\n[layer1]\n" + values(300) + "\n[params]\nwidth: 30\nheight: 10\n");
    EXPECT_EQ(m.width, 30);
    EXPECT_EQ(m.tiles[19][0].layer[0], 20);
    EXPECT_EQ(m.tiles[0][1].layer[0], 21);
    EXPECT_EQ(m.tiles[19][14].layer[0], 300);
    EXPECT_EQ(m.tiles[20][0].layer[0], 0);
}

TEST_F(map_file_test, every_grid_goes_to_its_field)
{
    // Layer and environment cells keep 16 bits, so 70000 and -1 wrap, while boundry keeps 32 bits
    // unsigned and -1 reads 4294967295.
    map_class& m = read(
        "[map 1]\n[params]\nwidth: 2\nheight: 1\n[layer1]\n1 70000\n[layer2]\n2 2\n[layer3]\n3 3\n"
        "[boundrys]\n800001 -1\n[environment]\n5 -1\n");
    EXPECT_EQ(m.tiles[0][0].layer[0], 1);
    EXPECT_EQ(m.tiles[1][0].layer[0], 70000 & 0xffff);
    EXPECT_EQ(m.tiles[0][0].layer[1], 2);
    EXPECT_EQ(m.tiles[0][0].layer[2], 3);
    EXPECT_EQ(m.tiles[0][0].boundry, 800001u);
    EXPECT_EQ(m.tiles[1][0].boundry, 4294967295u);
    EXPECT_EQ(m.tiles[0][0].environment, 5);
    EXPECT_EQ(m.tiles[1][0].environment, 65535);
}

TEST_F(map_file_test, grid_values_may_break_anywhere)
{
    std::string head = "[map 1]\n[params]\nwidth: 30\nheight: 10\n[boundrys]\n";
    read(head + values(300) + "\n");
    std::vector<uint32_t> one_line;
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 30; x++) one_line.push_back(map->tiles[x][y].boundry);
    // Newlines, blanks, tabs, CR LF and empty lines between values give the same cells as the
    // ten-per-line grid.
    for (const char* separator : {"\n", " \t\r\n\n", "\r\n"}) {
        read(head + values(300, 1, separator));
        std::vector<uint32_t> broken;
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 30; x++) broken.push_back(map->tiles[x][y].boundry);
        EXPECT_EQ(broken, one_line);
    }
}

TEST_F(map_file_test, rest_of_the_header_line_and_the_last_value_line_are_ignored)
{
    // The grid is full after 4 5, so "6 7" is dropped, "9 9" after the header never counts, and
    // the line "8" sets no cell before [params] is read.
    map_class& m = read("[map 1]\n[params]\nwidth: 2\nheight: 1\n[layer1] 9 9\n4 5 6 7\n8\n"
                        "[params]\ntitle: After\n");
    EXPECT_EQ(m.tiles[0][0].layer[0], 4);
    EXPECT_EQ(m.tiles[1][0].layer[0], 5);
    EXPECT_EQ(m.title, "After");
}

TEST_F(map_file_test, bad_grid_value_or_cut_grid_ends_the_block)
{
    // last_set counts the cells filled before input stops the block; the out-of-range value is one
    // whole_number rejects, and the 256-character line ends reading as in the line reader.
    struct { const char* what; std::string grid; int last_set; } cases[] = {
        {"fraction", "1 2 1.5 4\n[params]\ntitle: X\n", 2},
        {"header", "1 2\n[params]\ntitle: X\n", 2},
        {"separator", "1\n[////////////////]\n[params]\ntitle: X\n", 1},
        {"out of range", "1 2147483648\n[params]\ntitle: X\n", 1},
        {"end of file", "1 2 3", 3},
        {"long line", "1 2\n" + std::string(256, '3') + "\n[params]\ntitle: X\n", 2},
    };
    for (auto& c : cases) {
        map_class& m = read("[map 1]\n[params]\nwidth: 4\nheight: 1\n[layer1]\n" + c.grid);
        for (int x = 0; x < 4; x++) EXPECT_EQ(m.tiles[x][0].layer[0], x < c.last_set ? x + 1 : 0) << c.what;
        // The [params] after the bad input is never reached, so the title stays at its default.
        EXPECT_EQ(m.title, "Empty Map") << c.what;
    }
}

TEST_F(map_file_test, sizes_beyond_the_grid_are_cut_and_the_surplus_dropped)
{
    // 402 columns by 2 rows: the last two values of each row are dropped.
    std::string row0 = values(400, 1) + "7 7 ", row1 = values(400, 1001) + "8 8 ";
    // Width 402 is cut to 400 and the surplus values are skipped, so row 1 starts with 1001 rather
    // than the 7s.
    map_class& m = read("[map 1]\n[params]\nwidth: 402\nheight: 2\n[layer1]\n" + row0 + "\n" +
                        row1 + "\n[params]\ntitle: After\n");
    EXPECT_EQ(m.width, 400);
    EXPECT_EQ(m.tiles[399][0].layer[0], 400);
    EXPECT_EQ(m.tiles[0][1].layer[0], 1001);
    EXPECT_EQ(m.tiles[399][1].layer[0], 1400);
    EXPECT_EQ(m.title, "After");

    // 1 column by 302 rows: the last two rows are dropped.
    read("[map 1]\n[params]\nwidth: 1\nheight: 302\n[boundrys]\n" + values(302) +
         "\n[params]\ntitle: Tall\n");
    // Height 302 is cut to 300 and the two surplus values are skipped before [params] resumes.
    EXPECT_EQ(m.height, 300);
    EXPECT_EQ(m.tiles[0][299].boundry, 300u);
    EXPECT_EQ(m.title, "Tall");
}

TEST_F(map_file_test, no_values_for_a_size_of_zero_or_less)
{
    // A size of zero or less reads no values, so [params] right after the header is still read;
    // sizes end at zero or above.
    for (const char* size : {"width: 0", "width: -3", "height: 0", "height: -2147483648"}) {
        map_class& m = read(std::string("[map 1]\n[params]\n") + size + "\n[layer1]\n[params]\ntitle: T\n");
        EXPECT_EQ(m.title, "T") << size;
        EXPECT_EQ(m.tiles[0][0].layer[0], 0) << size;
        EXPECT_GE(m.width, 0) << size;
        EXPECT_GE(m.height, 0) << size;
    }
}

TEST_F(map_file_test, boundrys_header_must_be_the_whole_line)
{
    map_class& m = read("[map 1]\n[params]\nwidth: 1\nheight: 1\n[boundrys] \n5\ntitle: T\n");
    EXPECT_EQ(m.tiles[0][0].boundry, 0u);
    EXPECT_EQ(m.title, "T");  // the grid value was a line of [params]; its keys go on
}

TEST_F(map_file_test, camera_zones)
{
    // A repeated [camera 4] reopens the first zone instead of adding one, so its later x: 8
    // replaces the earlier x and earlier keys stay; fields never set, like min_y, keep -1.
    map_class& m = read("[map 1]\n[camera 4]\nx: 7.9\nmax x: -999\n[camera 2]\n[ramp 1]\ntop x: 3\n"
                        "[camera 4]\ny: 12\nlock x: 5\nx: 8\n");
    ASSERT_EQ(m.cameras.size(), 2u);
    EXPECT_EQ(m.cameras[0].id, 4);
    EXPECT_FLOAT_EQ(m.cameras[0].x, 8.0f);
    EXPECT_FLOAT_EQ(m.cameras[0].y, 12.0f);
    EXPECT_FLOAT_EQ(m.cameras[0].lock_x, 5.0f);
    EXPECT_FLOAT_EQ(m.cameras[0].max_x, -999.0f);
    EXPECT_FLOAT_EQ(m.cameras[0].min_y, -1.0f);
    EXPECT_EQ(m.cameras[1].id, 2);
    EXPECT_TRUE(m.ramps.empty());  // [ramp 1] was a line of zone 2
}

// Each key of a camera zone sets its own field, as a whole number, and no other.
TEST_F(map_file_test, camera_zone_keys_each_set_their_field)
{
    // Each case names a camera_struct member through a member pointer, so one loop covers all
    // eight keys.
    struct { const char* line; float camera_struct::*field; } cases[] = {
        {"x: 7.9", &camera_struct::x}, {"y: 7.9", &camera_struct::y},
        {"lock x: 7.9", &camera_struct::lock_x}, {"lock y: 7.9", &camera_struct::lock_y},
        {"max x: 7.9", &camera_struct::max_x}, {"max y: 7.9", &camera_struct::max_y},
        {"min x: 7.9", &camera_struct::min_x}, {"min y: 7.9", &camera_struct::min_y},
    };
    for (auto& c : cases) {
        map_class& m = read(std::string("[map 1]\n[camera 3]\n") + c.line + "\n");
        ASSERT_EQ(m.cameras.size(), 1u) << c.line;
        camera_struct expected;
        expected.id = 3;
        expected.*c.field = 7.0f;
        // memcmp against a default-built struct with only id and the one field changed fails if
        // the key touches any other field.
        EXPECT_EQ(memcmp(&m.cameras[0], &expected, sizeof expected), 0) << c.line;
    }
}

TEST_F(map_file_test, ramps)
{
    // The second [ramp 3] reopens the same ramp: only top y changes, to 9.
    map_class& m = read("[map 1]\n[ramp 3]\nbottom x: 1\nbottom y: 2\ntop x: 3\ntop y: 4\n[ramp 3]\ntop y: 9\n");
    ASSERT_EQ(m.ramps.size(), 1u);
    EXPECT_EQ(m.ramps[0].id, 3);
    EXPECT_EQ(m.ramps[0].bottom_x, 1);
    EXPECT_EQ(m.ramps[0].bottom_y, 2);
    EXPECT_EQ(m.ramps[0].top_x, 3);
    EXPECT_EQ(m.ramps[0].top_y, 9);
}

TEST_F(map_file_test, backgrounds)
{
    // Only sky.bmp is put in images/backgrounds, so background 2 gets an image and background 1,
    // left at hill_3.bmp, does not.
    folder->picture("images/backgrounds/sky.bmp", 4, 4);
    map_class& m = read("[map 1]\n[background 1]\n\n[background 2]\nimg: \"sky.bmp\"\nloop x \n"
                        "don't loop x \nloop y\nx offset: 3\ny offset: -4\nx speed: 0.5\n"
                        "y speed: -1\nrate: 0.25\n");
    ASSERT_EQ(m.backgrounds.size(), 2u);
    EXPECT_EQ(m.backgrounds[0].file_name, "hill_3.bmp");
    EXPECT_TRUE(m.backgrounds[0].loop_x);
    EXPECT_FALSE(m.backgrounds[0].loop_y);
    EXPECT_FLOAT_EQ(m.backgrounds[0].rate, 0.75f);
    EXPECT_EQ(m.backgrounds[0].image, nullptr);
    const background_struct& b = m.backgrounds[1];
    EXPECT_EQ(b.id, 2);
    EXPECT_EQ(b.file_name, "sky.bmp");
    ASSERT_NE(b.image, nullptr);
    EXPECT_FALSE(b.loop_x);  // "loop x " is ignored, "don't loop x " is not
    EXPECT_TRUE(b.loop_y);
    EXPECT_EQ(b.x_offset, 3);
    EXPECT_EQ(b.y_offset, -4);
    EXPECT_FLOAT_EQ(b.x_speed, 0.5f);
    EXPECT_FLOAT_EQ(b.y_speed, -1.0f);
    EXPECT_FLOAT_EQ(b.rate, 0.25f);
}

TEST_F(map_file_test, enemies_and_level_headers_change_nothing)
{
    // Lines under [enemies] are skipped, title included, while [door 1] inside [params] does not
    // end it, so title: D still applies.
    map_class& m = read("[map 1]\n[enemies]\n1 red bear (1,2)\ntitle: E\n[power_ups]\n[door 1]\n");
    EXPECT_EQ(m.title, "Empty Map");
    read("[map 1]\n[params]\n[door 1]\ntitle: D\n");
    EXPECT_EQ(m.title, "D");
}

TEST_F(map_file_test, long_lines)
{
    // 7 + 248 = 255 characters, the longest line read whole; one more character ends reading,
    // leaving defaults though the block was found.
    std::string title255 = "title: " + std::string(248, 't');
    map_class& m = read("[map 1]\n[params]\n" + title255 + "\nwidth: 9\n");
    EXPECT_EQ(m.title.size(), 248u);
    EXPECT_EQ(m.width, 9);
    read("[map 1]\n[params]\n" + title255 + "x\nwidth: 9\n");
    EXPECT_EQ(m.title, "Empty Map");
    EXPECT_EQ(m.width, 20);
    EXPECT_TRUE(found);
    // A 256-character line before the header ends reading before the header is seen.
    read(std::string(256, 'x') + "\n[map 1]\n");
    EXPECT_FALSE(found);
}

TEST_F(map_file_test, block_without_separator_runs_into_the_next)
{
    // [map 2] does not end block 1, so its width 5 applies; the separator does, so height stays
    // 15.
    map_class& m = read("[map 1]\n[params]\ntitle: One\n[map 2]\n[params]\nwidth: 5\n" + std::string(sep) +
                        "[params]\nheight: 3\n");
    EXPECT_EQ(m.title, "One");
    EXPECT_EQ(m.width, 5);
    EXPECT_EQ(m.height, 15);
}

TEST_F(map_file_test, cr_lf_file_reads_the_same)
{
    std::string text = "[map 1]\n[params]\ntitle: T\nwidth: 3\nheight: 1\n[tile_index]\n1 \"a.bmp\"\n"
                       "[camera 1]\nx: 4\n[layer1]\n1 2\n3\n";
    read(text);
    // Every LF becomes CR LF; title, width, tile name, camera x and the grid must match the LF
    // read.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto lf = std::make_unique<map_class>();
    lf->title = map->title;
    // Copied out before the second read because that read refills the same map.
    int lf_width = map->width;
    std::string lf_name = map->tile_index[0].file_name;
    read(crlf);
    EXPECT_EQ(map->title, "T");
    EXPECT_EQ(map->width, lf_width);
    EXPECT_EQ(map->tile_index[0].file_name, lf_name);
    EXPECT_FLOAT_EQ(map->cameras[0].x, 4.0f);
    EXPECT_EQ(map->tiles[2][0].layer[0], 3);
}

}  // namespace

namespace {

// Ramp ends far outside the grid are kept within it, and the spawn point within
// a grid's size of it, so
// the ramp geometry (cells times 16) and the bear's box never overflow.
TEST_F(map_file_test, ramp_cells_and_spawn_point_are_kept_within_the_grid)
{
    // Ramp cells are held to 0..399 by 0..299, and spawn to −6400..12800 by −4800..9600, one grid
    // of 400 × 16 = 6400 by 300 × 16 = 4800 pixels on each side.
    struct { const char* lines; int bottom_x, bottom_y, top_x, top_y, spawn_x, spawn_y; } cases[] = {
        {"bottom x: 2147483647\nbottom y: -2147483648\ntop x: -5\ntop y: 999999\n"
         "[params]\nspawn x: 2147483000\nspawn y: -2147483000\n",
         399, 0, 0, 299, 12800, -4800},
        {"bottom x: 400\nbottom y: 300\ntop x: 399\ntop y: 299\n[params]\nspawn x: -6401\nspawn y: 9601\n",
         399, 299, 399, 299, -6400, 9600},
        {"bottom x: 3\nbottom y: 4\ntop x: 5\ntop y: 6\n[params]\nspawn x: 100\nspawn y: 200\n",
         3, 4, 5, 6, 100, 200},
    };
    for (auto& c : cases) {
        map_class& m = read(std::string("[map 1]\n[ramp 1]\n") + c.lines);
        ASSERT_EQ(m.ramps.size(), 1u) << c.lines;
        EXPECT_EQ(m.ramps[0].bottom_x, c.bottom_x) << c.lines;
        EXPECT_EQ(m.ramps[0].bottom_y, c.bottom_y) << c.lines;
        EXPECT_EQ(m.ramps[0].top_x, c.top_x) << c.lines;
        EXPECT_EQ(m.ramps[0].top_y, c.top_y) << c.lines;
        EXPECT_EQ(m.spawn_x, c.spawn_x) << c.lines;
        EXPECT_EQ(m.spawn_y, c.spawn_y) << c.lines;
    }
}

}  // namespace

namespace {

// Camera values are kept within a grid's size of the grid like positions, so
// the camera's sums and their conversions to pixels stay within int; -1, -999
// and fractions of the real limits read as they stand.
TEST_F(map_file_test, camera_values_are_kept_within_reach_of_the_grid)
{
    // Integer and real camera limits are held to the same pixel ranges, so 3e38 gives 12800 and
    // −1e30 gives −4800, while 7.9 and −999 pass; zone values are whole numbers held the same way.
    map_class& m = read("[map 1]\n[params]\ncamera start x: 2147483647\ncamera start y: -2147483648\n"
                        "camera max x: 3e38\ncamera max y: -1e30\ncamera min x: 7.9\ncamera min y: -999\n"
                        "[camera 1]\nx: -2147483648\ny: 2147483647\nlock x: 12801\nlock y: -1\n"
                        "max x: -999\nmax y: 9600\nmin x: -6400\nmin y: 4294967295\n");
    EXPECT_EQ(m.camera_start_x, 12800);
    EXPECT_EQ(m.camera_start_y, -4800);
    EXPECT_FLOAT_EQ(m.camera_max_x, 12800.0f);
    EXPECT_FLOAT_EQ(m.camera_max_y, -4800.0f);
    EXPECT_FLOAT_EQ(m.camera_min_x, 7.9f);
    EXPECT_FLOAT_EQ(m.camera_min_y, -999.0f);
    ASSERT_EQ(m.cameras.size(), 1u);
    const camera_struct& z = m.cameras[0];
    EXPECT_FLOAT_EQ(z.x, -6400.0f);
    EXPECT_FLOAT_EQ(z.y, 9600.0f);
    EXPECT_FLOAT_EQ(z.lock_x, 12800.0f);
    EXPECT_FLOAT_EQ(z.lock_y, -1.0f);
    EXPECT_FLOAT_EQ(z.max_x, -999.0f);
    EXPECT_FLOAT_EQ(z.max_y, 9600.0f);
    EXPECT_FLOAT_EQ(z.min_x, -6400.0f);
    EXPECT_FLOAT_EQ(z.min_y, -1.0f);  // 4294967295 wraps to -1, as before
}

}  // namespace
