// The level tool's build run: every source is checked before any file is
// written, so a bad source leaves nothing new in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "level/lines.h"
#include "level/map.h"
#include "level/map_file.h"
#include "platform/i_ttf.h"
#include "render/map_view.h"
#include "shell/assets.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/headless.h"
#include "tools/levels/level_tool_runs.h"
#include "tools/levels/source_reader.h"

namespace fs = std::filesystem;

namespace {

const char* good_source =
    "[level]\ntitle: Good\nlevelshot: good.bmp\n[map 1]\nplayer start: 0 10\n[grid]\n...\n...\n.E.\n###\n";

// Block k of a level file: a w x h map titled title, its bottom row solid.
std::string map_block(int k, const std::string& title, int w = 3, int h = 2, int rows = 2)
{
    std::string block = "[////////////////]\n[////////////////]\n[map " + std::to_string(k) + "]\n[params]\ntitle: " +
                        title + "\nwidth: " + std::to_string(w) + "\nheight: " + std::to_string(h) +
                        "\nspawn x: 0\nspawn y: 0\n[boundrys]\n";
    int columns = w <= 400 ? w : 401;  // past the grid: one value a row more than it holds
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < columns; c++) block += r == rows - 1 ? "11 " : "0 ";
        block += "\n";
    }
    return block;
}

// The numbers of the map blocks a level file holds.
std::vector<int> blocks_of(const std::string& path)
{
    level_file_class file;
    EXPECT_TRUE(file.open_full_path(path.c_str())) << path;
    return map_block_numbers(file);
}

class LevelToolRuns : public ::testing::Test {
protected:
    std::unique_ptr<temp_game_folder_class> game;  // the build folder
    std::string sources;
    void SetUp() override
    {
        headless_start(32);
        ASSERT_EQ(alfont_init(), 0);
        game = std::make_unique<temp_game_folder_class>();
        game->picture("images/tiles/dirt.bmp", 16, 16);
        fs::create_directories(game->root + "/fonts");
        fs::copy_file(std::string(KELVORAN_BUILD_DIR) + "/" + new_font_file, game->root + "/" + new_font_file);
        char name[] = "/tmp/kelvoran-sources-XXXXXX";
        sources = mkdtemp(name);
        put("shared.legend", ".: empty\n#: solid, layer1 dirt.bmp\nE: exit\n");
        put("a_good.level", good_source);
    }
    void TearDown() override
    {
        fs::remove_all(sources);
        game.reset();
        destroy_map_graphics();
        current_map.clear();
        alfont_exit();
        headless_stop();
    }
    void put(const std::string& name, const std::string& text) { std::ofstream(sources + "/" + name) << text; }
    static std::string text_of(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    int files_under(const std::string& folder)
    {
        int n = 0;
        for (const auto& e : fs::recursive_directory_iterator(game->root + "/" + folder)) n += e.is_regular_file();
        return n;
    }
};

TEST_F(LevelToolRuns, GoodSourcesGiveTheirLevelFilesSnapshotsAndTheStamp)
{
    EXPECT_EQ(build_level_folder(sources, game->root), 0);
    EXPECT_TRUE(fs::exists(game->root + "/levels and maps/a_good.lv2"));
    EXPECT_TRUE(fs::exists(game->root + "/images/levels/good.bmp"));
    EXPECT_TRUE(fs::exists(game->root + "/level_work/levels.stamp"));
    EXPECT_EQ(files_under("levels and maps"), 1);  // no part file beside it
    EXPECT_EQ(files_under("images/levels"), 1);
    BITMAP* shot = load_bitmap((game->root + "/images/levels/good.bmp").c_str(), nullptr);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 128);
    EXPECT_EQ(shot->h, 96);
    destroy_bitmap(shot);
}

TEST_F(LevelToolRuns, OneBadSourceStopsTheRunBeforeAnyFileIsWritten)
{
    put("b_bad.level", std::string(good_source).replace(std::string(good_source).find(".E."), 3, ".Ex"));
    EXPECT_EQ(build_level_folder(sources, game->root), 1);
    EXPECT_EQ(files_under("levels and maps"), 0);
    EXPECT_EQ(files_under("images/levels"), 0);
    EXPECT_FALSE(fs::exists(game->root + "/level_work/levels.stamp"));
}

// The titles are measured in the game's font as the build made it: a title
// too wide for the chooser stops the run, and so does a missing font.
TEST_F(LevelToolRuns, ATitleWiderThanTheChooserOrAMissingFontStopsTheRun)
{
    put("b_wide.level", std::string(good_source).replace(std::string(good_source).find("Good"), 4,
                                                         "The Bear King's Keep"));
    EXPECT_EQ(build_level_folder(sources, game->root), 1);
    EXPECT_EQ(files_under("levels and maps"), 0);
    fs::remove(sources + "/b_wide.level");
    fs::remove(game->root + "/" + new_font_file);
    EXPECT_EQ(build_level_folder(sources, game->root), 1);
    EXPECT_EQ(files_under("levels and maps"), 0);
    EXPECT_FALSE(fs::exists(game->root + "/level_work/levels.stamp"));
}

TEST_F(LevelToolRuns, TwoLevelsNamingOneSnapshotAreRefused)
{
    put("b_same_shot.level", good_source);
    EXPECT_EQ(build_level_folder(sources, game->root), 1);
    EXPECT_EQ(files_under("levels and maps"), 0);
}

// A run stopped midway leaves its part file; the next build must not take
// that file's maps into the level it writes.
TEST_F(LevelToolRuns, APartFileLeftByAnEarlierRunLendsTheBuildNoMaps)
{
    const std::string level_file = game->root + "/levels and maps/a_good.lv2";
    std::ofstream(level_file + ".part", std::ios::binary)
        << "[params]\ntitle: Other\nnumber of maps: 3\n" + map_block(1, "Foreign") + map_block(2, "Foreign") +
               map_block(3, "Foreign");
    EXPECT_EQ(build_level_folder(sources, game->root), 0);
    EXPECT_EQ(blocks_of(level_file), std::vector<int>{1});
    EXPECT_EQ(text_of(level_file).find("Foreign"), std::string::npos);
    EXPECT_FALSE(fs::exists(level_file + ".part"));
    EXPECT_EQ(files_under("levels and maps"), 1);
}

// What reverse refuses, each a level maker's slip: nothing is written and
// the run says why.
TEST_F(LevelToolRuns, ReverseRefusesInputsThatAreNoLevelFileAndAnOutputThatIsTheInput)
{
    ASSERT_EQ(build_level_folder(sources, game->root), 0);
    const std::string level_file = game->root + "/levels and maps/a_good.lv2";
    const std::string built = text_of(level_file);
    const std::string roundabout = game->root + "/levels and maps/../levels and maps/a_good.lv2";
    const std::string itself = ": is the level file itself; the new source goes to another file";
    std::string noise;  // bytes of every value, NUL included
    for (unsigned v = 7; noise.size() < 3000; v = v * 1103515245u + 12345u) noise += (char)(v >> 16);
    struct reverse_case_struct {
        const char* what;
        std::string input;  // the input file's bytes, or "" with from naming an existing file
        std::string from;   // the input path when input is not written
        std::string out;
        std::string message;
    } cases[] = {
        {"an empty file", "", "", sources + "/new.level", "is not a level file: it has no map"},
        {"random bytes", noise, "", sources + "/new.level", "is not a level file: it has no map"},
        {"a level source given by mistake", good_source, "", sources + "/new.level",
         "is a level source, not a level file"},
        {"a level source after a comment and a byte-order mark", std::string("\xEF\xBB\xBF// mine\n") + good_source,
         "", sources + "/new.level", "is a level source, not a level file"},
        {"a block missing below the count", "[params]\ntitle: Gap\nnumber of maps: 3\n" + map_block(1, "A") +
                                                 map_block(3, "C"),
         "", sources + "/new.level", "has no block [map 2]"},
        {"no [map 1] block", "[params]\ntitle: Gap\n" + map_block(2, "B"), "", sources + "/new.level",
         "has no block [map 1]"},
        {"the level file itself", "", level_file, level_file, level_file + itself},
        {"the level file itself by another path", "", level_file, roundabout, roundabout + itself},
    };
    for (const reverse_case_struct& c : cases) {
        SCOPED_TRACE(c.what);
        std::string from = c.from;
        if (from.empty()) {
            from = sources + "/input.lv2";
            std::ofstream(from, std::ios::binary) << c.input;
        }
        testing::internal::CaptureStderr();
        int result = reverse_level_file(sources, from, c.out, "");
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 1);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        if (c.from.empty()) EXPECT_FALSE(fs::exists(c.out));
        EXPECT_FALSE(fs::exists(c.out + ".part"));
        EXPECT_EQ(text_of(level_file), built);
    }
    // The level file itself gives its source.
    EXPECT_EQ(reverse_level_file(sources, level_file, sources + "/new.level", ""), 0);
    EXPECT_TRUE(fs::exists(sources + "/new.level"));
}

// The game plays map 1 and the maps "number of maps" counts, no other (its
// doors refuse a map past the count): reverse takes those and leaves out,
// naming each on stderr, a block past them, so the source builds a level that
// plays as the file did.
TEST_F(LevelToolRuns, ReverseTakesTheMapsTheGamePlaysAndNamesTheBlocksLeftOut)
{
    const std::string from = sources + "/input.lv2", out = sources + "/new.level";
    const std::string past_one = ": the game never plays it, as the file's \"number of maps\" is 1\n";
    const std::string none = ": the game never plays it, as the file's \"number of maps\" is 0 or missing, which "
                             "plays map 1 only\n";
    struct taken_case_struct {
        const char* what;
        std::string file;
        std::vector<std::string> titles;  // of the source's maps, in order
        std::string said;                 // on stderr, each line after the input's path
    } cases[] = {
        {"[map 1] without \"number of maps\"", "[params]\ntitle: One\n" + map_block(1, "First"), {"First"}, ""},
        {"[map 1] and [map 2] without \"number of maps\"",
         "[params]\ntitle: Two\n" + map_block(1, "First") + map_block(2, "Second"), {"First"},
         from + ": [map 2] is left out" + none},
        {"three blocks, one counted",
         "[params]\ntitle: Three\nnumber of maps: 1\n" + map_block(1, "First") + map_block(2, "Second") +
             map_block(3, "Third"),
         {"First"}, from + ": [map 2] is left out" + past_one + from + ": [map 3] is left out" + past_one},
        {"a stray block past the count", "[params]\ntitle: Stray\nnumber of maps: 1\n" + map_block(1, "First") +
                                             map_block(3, "Third"),
         {"First"}, from + ": [map 3] is left out" + past_one},
        {"blocks out of order, both counted",
         "[params]\ntitle: Two\nnumber of maps: 2\n" + map_block(2, "Second") + map_block(1, "First"),
         {"First", "Second"}, ""},
    };
    for (const taken_case_struct& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(from, std::ios::binary) << c.file;
        testing::internal::CaptureStderr();
        int result = reverse_level_file(sources, from, out, "");
        std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(result, 0) << said;
        EXPECT_EQ(said, c.said);
        source_level_struct source;
        source_error_struct error;
        ASSERT_TRUE(read_level_source(text_of(out), out, source, error)) << error.text();
        std::vector<std::string> titles;
        for (const source_map_struct& m : source.maps) titles.push_back(m.title);
        EXPECT_EQ(titles, c.titles);
    }
}

// The game reads at most 400 columns and 300 rows of a map whatever size its
// block claims; reverse writes what the game reads and says what was cut in
// the words of the game's own box, a line each naming the file.
TEST_F(LevelToolRuns, ReverseSaysWhereAClaimedSizeWasCutToTheGrid)
{
    struct cut_case_struct {
        const char* what;
        int width, height, rows;  // claimed, and the rows of values the file gives
        size_t columns_written, rows_written;
        std::vector<std::string> said;
    } cases[] = {
        {"a height past the grid", 3, 9999915, 301, 3, 300,
         {"map 2: height 9999915 is cut to 300 rows", "map 2: a grid is cut short; the rest is not read"}},
        {"a width past the grid", 9999915, 2, 2, 400, 2,
         {"map 2: width 9999915 is cut to 400 columns", "map 2: a grid is cut short; the rest is not read"}},
        {"both", 401, 302, 302, 400, 300,
         {"map 2: width 401 is cut to 400 columns", "map 2: height 302 is cut to 300 rows",
          "map 2: a grid is cut short; the rest is not read"}},
    };
    const std::string from = sources + "/input.lv2", out = sources + "/new.level";
    for (const cut_case_struct& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(from, std::ios::binary)
            << "[params]\ntitle: Big\nnumber of maps: 2\n" + map_block(1, "Small") +
                   map_block(2, "Big", c.width, c.height, c.rows);
        testing::internal::CaptureStderr();
        int result = reverse_level_file(sources, from, out, "");
        std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(result, 0) << said;
        std::string expected;
        for (const std::string& line : c.said) expected += from + ": " + line + "\n";
        EXPECT_EQ(said, expected);
        source_level_struct source;
        source_error_struct error;
        ASSERT_TRUE(read_level_source(text_of(out), out, source, error)) << error.text();
        ASSERT_EQ(source.maps.size(), 2u);
        EXPECT_EQ(source.maps[1].rows.size(), c.rows_written);
        EXPECT_EQ(source.maps[1].width(), (int)c.columns_written);
    }
}

// A block the game's box tells as damaged in other ways than a size past the
// grid is told by reverse in the same words, whether the source can then be
// written or not.
TEST_F(LevelToolRuns, ReverseSaysWhatTheGamesBoxSaysOfADamagedBlock)
{
    struct damaged_case_struct {
        const char* what;
        std::string second;  // block 2
        int result;
        const char* said;
    } cases[] = {
        {"a file that ends in the settings", "[////////////////]\n[map 2]\n[params]\ntitle: Big\nwidth: 3\n", 0,
         "map 2: the file ends in its settings; no grid is read"},
        {"a width of 0", map_block(2, "Big", 0, 2, 2), 1, "map 2: width 0 is below one column; no grid is read"},
        {"a height below 0", map_block(2, "Big", 3, -5, 2), 1, "map 2: height -5 is below one row; no grid is read"},
    };
    const std::string from = sources + "/input.lv2", out = sources + "/new.level";
    for (const damaged_case_struct& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(from, std::ios::binary) << "[params]\ntitle: Big\nnumber of maps: 2\n" + map_block(1, "Small") +
                                                     c.second;
        testing::internal::CaptureStderr();
        int result = reverse_level_file(sources, from, out, "");
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result) << said;
        EXPECT_EQ(said.substr(0, said.find('\n') + 1), from + ": " + c.said + "\n");
    }
}

}  // namespace
