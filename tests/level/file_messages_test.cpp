// What every reader and the writer show for a file they cannot open or make,
// and for a map block the file does not hold.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/level_list.h"
#include "level/level_writer.h"
#include "level/lines.h"
#include "level/map_file.h"
#include "level/map.h"
#include "platform/i_keywait.h"
#include "render/map_view.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/boxes.h"
#include "tests/support/headless.h"

namespace {

class file_messages_test : public HeadlessTest {
protected:
    std::unique_ptr<temp_game_folder_class> folder;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        folder = std::make_unique<temp_game_folder_class>();
    }
    void TearDown() override
    {
        destroy_map_graphics();
        current_map.clear();
        folder.reset();
        HeadlessTest::TearDown();
    }
    // the back buffer as a row-major list of pixels
    static std::vector<int> pixels()
    {
        std::vector<int> p;
        for (int y = 0; y < buffer->h; y++)
            for (int x = 0; x < buffer->w; x++) p.push_back(getpixel(buffer, x, y));
        return p;
    }
    // the back buffer after the file error box with this message and name
    static std::vector<int> box(const char* message, const char* name)
    {
        clear_to_color(buffer, 0);
        file_error_box(message, name);
        return pixels();
    }
};

TEST_F(file_messages_test, each_reader_names_its_failure_and_the_file)
{
    level_class level;
    level_list_item_class item;
    map_class map;
    struct { const char* what; std::function<int()> call; int result; const char* message; const char* name; } cases[] = {
        {"map block", [&] { return map.load("levels and maps/none.lv2", 1); }, 1,
         "unable to load map, cannot find .lv2 file", "levels and maps/none.lv2"},
        {"level part", [&] { return level.load("levels and maps/none.lv2"); }, 1,
         "unable to load level", "levels and maps/none.lv2"},
        {"level name", [&] { return item.get_level_name("none.lv2"); }, -1, "unable to load level", "none.lv2"},
        {"snapshot", [&] { return item.get_snapshot("none.lv2"); }, -1, "unable to load level", "none.lv2"},
        {"writer", [&] { return save_lv2_file("no such folder/x.lv2"); }, 1,
         "unable to save map", "no such folder/x.lv2"},
    };
    for (auto& c : cases) {
        clear_to_color(buffer, 0);
        EXPECT_EQ(c.call(), c.result) << c.what;
        std::vector<int> shown = pixels();
        EXPECT_EQ(shown, box(c.message, c.name)) << c.what;
        EXPECT_NE(shown, box("another message", c.name)) << c.what;
        EXPECT_NE(shown, box(c.message, "another name")) << c.what;
    }
}

// 20,000 background headers (a damaged file of some 380 KB) would load
// 20,000 pictures; past the limit they are refused, with their lines, and the
// file message says so once.
TEST_F(file_messages_test, backgrounds_past_the_limit_are_refused_with_the_file_message)
{
    std::string text = "[////////////////]\n[map 1]\n[params]\ntitle: Layers\n";
    for (int n = 1; n <= 20000; n++) text += "[background " + std::to_string(n) + "]\nrate: 0.5\n";
    text += "[background 1]\nrate: 0.25\n";                 // one already there is still selected
    text += "[background 30000]\nimg: \"sky.bmp\"\nrate: 9\n";  // a refused one's lines change nothing
    text += one_cell_grids();
    std::string path = folder->level("layers.lv2", text);
    map_class map;
    clear_to_color(buffer, 0);
    int waits = key_waits_so_far();
    EXPECT_EQ(map.load(path, 1), 0);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    std::vector<int> shown = pixels();
    EXPECT_EQ(shown, box("too many backgrounds: only the first 64 are read", path.c_str()));
    ASSERT_EQ((int)map.backgrounds.size(), map_backgrounds_max);
    EXPECT_EQ(map.backgrounds.back().id, map_backgrounds_max);
    EXPECT_FLOAT_EQ(map.backgrounds[0].rate, 0.25f);
    for (const background_struct& b : map.backgrounds) {
        EXPECT_NE(b.rate, 9.0f);
        EXPECT_EQ(b.file_name, "hill_3.bmp");
    }
    EXPECT_EQ(map.title, "Layers");

    // At the limit, nothing is refused and nothing is said.
    text = "[////////////////]\n[map 1]\n";
    for (int n = 1; n <= map_backgrounds_max; n++) text += "[background " + std::to_string(n) + "]\n\n";
    text += one_cell_grids();
    folder->level("layers.lv2", text);
    waits = key_waits_so_far();
    EXPECT_EQ(map.load(path, 1), 0);
    EXPECT_EQ(key_waits_so_far(), waits);
    EXPECT_EQ((int)map.backgrounds.size(), map_backgrounds_max);
}

// In play the game's own box shows the message (the library's box would be a
// window the game's keyboard cannot answer); before a graphics mode, the library's.
TEST_F(file_messages_test, missing_block_says_so_in_the_game_box_once_a_mode_is_set)
{
    std::string path = folder->level("l.lv2", "[////////////////]\n[map 2]\n[params]\ntitle: Two\n");
    std::string text = "map: map not found in lv2 file\n" + path;
    map_class map;
    clear_to_color(buffer, 0);
    int waits = key_waits_so_far();
    testing::internal::CaptureStdout();  // where the library's box goes without a display
    EXPECT_EQ(map.load(path, 1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(shows_error_box(screen, text.c_str()));
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    EXPECT_EQ(map.title, "Empty Map");

    BITMAP* the_screen = screen;
    screen = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_EQ(map.load(path, 1), 0);
    std::string shown = testing::internal::GetCapturedStdout();
    screen = the_screen;
    EXPECT_EQ(shown, text);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
}

// A block cut short inside any of its grids or before one, or claiming a size
// past the grid or below one cell, keeps what was read of it and says so in
// one box naming the file and the map; a whole block says nothing, nor does
// one whose grids no cut could have left.
TEST_F(file_messages_test, damaged_blocks_are_told_once_and_keep_what_was_read)
{
    const char* grids[] = {"[layer1]", "[layer2]", "[layer3]", "[boundrys]", "[environment]"};
    auto block = [&](const std::string& size, const std::string& values) {
        std::string text = "[////////////////]\n[////////////////]\n[map 2]\n[params]\ntitle: Damaged\n" + size;
        for (const char* g : grids) text += std::string(g) + "\n" + values;
        return text;
    };
    std::string whole = block("width: 3\nheight: 2\n", "1 2 3\n4 5 6\n");
    std::string cut = "map 2: a grid is cut short; the rest is not read";
    std::string wide_values;
    for (int k = 0; k < 2 * 401; k++) wide_values += k % 10 == 9 ? "7\n" : "7 ";
    struct case_struct { std::string what, text, said; bool first_grid_read = true; };
    auto before = [&](const char* grid) { return whole.substr(0, whole.find(grid)); };
    std::vector<case_struct> cases = {
        {"whole", whole, ""},
        // Grids a cut could not have left: none is told.
        {"boundary codes alone", before("[layer1]") + "[boundrys]\n1 2 3\n4 5 6\n", "", false},
        {"cut after the settings, nothing between", before("[layer1]"),
         "map 2: the file ends in its settings; no grid is read", false},
        {"ended by the separator before its third layer", before("[layer3]") + "[////////////////]\n[map 3]\n",
         "map 2: the block ends before its layer 3 grid"},
        {"width 0, cut before the boundary grid", before("[boundrys]").replace(whole.find("width: 3"), 8, "width: 0"),
         "map 2: width 0 is below one column; no grid is read\nmap 2: the block ends before its boundary grid", false},
        {"width past the grid", block("width: 401\nheight: 2\n", wide_values + "\n"),
         "map 2: width 401 is cut to 400 columns"},
        {"height past the grid", block("width: 3\nheight: 9999915\n", "1 2 3\n4 5 6\n"),
         "map 2: height 9999915 is cut to 300 rows\n" + cut},
    };
    for (const char* g : grids) {
        // the file ends in the grid's second row
        size_t at = whole.find(std::string(g) + "\n") + strlen(g) + 1;
        cases.push_back({std::string("cut in ") + g, whole.substr(0, at) + "1 2 3\n4", cut});
    }
    for (const case_struct& c : cases) {
        std::string path = folder->level("damaged.lv2", c.text);
        map_class map;
        clear_to_color(screen, 0);
        int waits = key_waits_so_far();
        testing::internal::CaptureStdout();
        EXPECT_EQ(map.load(path, 2), 0) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;  // the game's box, not the library's
        EXPECT_EQ(key_waits_so_far(), waits + (c.said.empty() ? 0 : 1)) << c.what;
        if (!c.said.empty()) EXPECT_TRUE(shows_error_box(screen, (c.said + "\n" + path).c_str())) << c.what;
        EXPECT_EQ(map.title, "Damaged") << c.what;
        bool sevens = c.what == "width past the grid";
        if (!c.first_grid_read) continue;
        EXPECT_EQ(map.tiles[0][0].layer[0], sevens ? 7 : 1) << c.what;  // the first grid as it was read
        EXPECT_EQ(map.tiles[0][1].layer[0], sevens ? 7 : 4) << c.what;
    }
}

// What the game's box tells of each block of a level file, a line each; ""
// when every block is whole.
std::string told_blocks(const std::string& full_path)
{
    level_file_class all;
    EXPECT_TRUE(all.open_full_path(full_path.c_str())) << full_path;
    std::vector<int> blocks = map_block_numbers(all);
    EXPECT_FALSE(blocks.empty()) << full_path;
    std::string told;
    auto map = std::make_unique<map_class>();
    for (int k : blocks) {
        level_file_class file;
        declared_size_struct declared;
        EXPECT_TRUE(file.open_full_path(full_path.c_str()) && read_map_block(*map, file, k, nullptr, &declared));
        told += damaged_block_text(k, declared);
    }
    return told;
}

// Every shipped level, the title level among them, and the writer's files are
// whole: no block of theirs is told.
TEST_F(file_messages_test, shipped_levels_and_the_writers_files_are_told_nothing)
{
    std::vector<std::string> shipped;
    for (const auto& e : std::filesystem::directory_iterator(build_dir() + "/levels and maps"))
        if (e.path().extension() == ".lv2") shipped.push_back(e.path().filename().string());
    ASSERT_GE(shipped.size(), 8u);
    bool title_seen = false;
    for (const std::string& name : shipped) {
        title_seen = title_seen || name == title_screen_level;
        EXPECT_EQ(told_blocks(build_dir() + "/levels and maps/" + name), "") << name;
    }
    EXPECT_TRUE(title_seen);

    // A level of three maps written again from its second map, as the map
    // maker's save writes it; and the empty map a missing block leaves.
    std::string three = "06_the_three_houses.lv2";
    std::ifstream in(build_dir() + "/levels and maps/" + three, std::ios::binary);
    folder->level(three, std::string(std::istreambuf_iterator<char>(in), {}));
    level_to_start = three;
    ASSERT_EQ(current_level.load(("levels and maps/" + three).c_str()), 0);
    current_level.current_map_index = 2;
    level_file_class own;
    ASSERT_TRUE(own.open(("levels and maps/" + three).c_str()));
    ASSERT_TRUE(read_map_block(current_map, own, 2));
    for (bool empty : {false, true}) {
        if (empty) current_map.clear();
        ASSERT_EQ(save_lv2_file("levels and maps/saved.lv2"), 0);
        EXPECT_EQ(told_blocks(folder->root + "/levels and maps/saved.lv2"), "") << empty;
    }
    current_level.clear();
    current_level.enemies.clear();
    current_level.power_ups.clear();
}

}  // namespace
