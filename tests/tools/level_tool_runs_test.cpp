// The level tool's build run: every source is checked before any file is
// written, so a bad source leaves nothing new in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "level/map.h"
#include "platform/i_ttf.h"
#include "render/map_view.h"
#include "shell/assets.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/headless.h"
#include "tools/levels/level_tool_runs.h"

namespace fs = std::filesystem;

namespace {

const char* good_source =
    "[level]\ntitle: Good\nlevelshot: good.bmp\n[map 1]\nplayer start: 0 10\n[grid]\n...\n...\n.E.\n###\n";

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
         "is not a level file: it has no map"},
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

}  // namespace
