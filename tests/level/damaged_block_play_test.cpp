// Damaged map blocks met as a player meets them: a level started from the
// chooser over the real tick, whose block the reader keeps as it reads it and
// whose damage the game's box tells, once per load; the game answers after it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "level/map.h"
#include "shell/logic.h"
#include "shell/menus.h"
#include "shell/round.h"
#include "tests/support/boxes.h"
#include "tests/support/session.h"
#include "world/player.h"

namespace {

const char* const level_name = "00_damaged.lv2";  // first in the chooser's order

// The fixture level, whole: its block holds the settings, a tile index (so,
// as in the writer's files, something stands between the settings and the
// first grid) and the five grids; its floor is drawn with a built tile.
std::string whole_level()
{
    fixture_level_struct level;
    level.tile_index = {{1, "brick.bmp"}};
    for (int column = 0; column < level.width; column++) level.layer[0].push_back({column, level.floor_row, 1});
    return level.text();
}

// The level cut cleanly just before the line that begins with at.
std::string cut_before(const std::string& at)
{
    std::string whole = whole_level();
    size_t where = whole.find("\n" + at);
    EXPECT_NE(where, std::string::npos) << at;
    return whole.substr(0, where + 1);
}

// The level with one line of its map's settings given another value.
std::string with_line(const std::string& line, const std::string& replacement)
{
    std::string whole = whole_level();
    size_t where = whole.find("\n" + line + "\n");
    EXPECT_NE(where, std::string::npos) << line;
    return whole.replace(where + 1, line.size(), replacement);
}

struct damaged_case_struct {
    const char* name;
    std::string (*text)();
    const char* said;  // the block's lines of the box; "" for no box
    bool no_rows = false;
};

void PrintTo(const damaged_case_struct& c, std::ostream* out) { *out << c.name; }

const damaged_case_struct damaged_cases[] = {
    {"Whole", whole_level, ""},
    {"CutBeforeTheBoundaryGrid", [] { return cut_before("[boundrys]"); },
     "map 1: the block ends before its boundary grid"},
    {"CutBeforeLayer1", [] { return cut_before("[layer1]"); }, "map 1: the block ends before its layer 1 grid"},
    {"CutBeforeLayer2", [] { return cut_before("[layer2]"); }, "map 1: the block ends before its layer 2 grid"},
    {"CutBeforeLayer3", [] { return cut_before("[layer3]"); }, "map 1: the block ends before its layer 3 grid"},
    {"CutBeforeTheEnvironmentGrid", [] { return cut_before("[environment]"); },
     "map 1: the block ends before its environment grid"},
    // The block ends at a separator line, a second block after it.
    {"EndedBySeparatorBeforeTheBoundaryGrid",
     [] { return cut_before("[boundrys]") + "[////////////////]\n[////////////////]\n[map 2]\n[params]\n"; },
     "map 1: the block ends before its boundary grid"},
    // No separator line: the block runs on into the next, whose grids are
    // read into the map as well, but are not its own.
    {"RunsIntoTheNextBlockBeforeTheBoundaryGrid",
     [] {
         std::string whole = whole_level();
         return cut_before("[boundrys]") + whole.substr(whole.find("[map 1]")).replace(5, 1, "2");
     },
     "map 1: the block ends before its boundary grid"},
    {"CutInsideTheSettings", [] { return cut_before("spawn x: "); },
     "map 1: the file ends in its settings; no grid is read"},
    {"Width0", [] { return with_line("width: 40", "width: 0"); },
     "map 1: width 0 is below one column; no grid is read"},
    {"WidthMinus5", [] { return with_line("width: 40", "width: -5"); },
     "map 1: width -5 is below one column; no grid is read"},
    {"Height0", [] { return with_line("height: 15", "height: 0"); },
     "map 1: height 0 is below one row; no grid is read", true},
    {"HeightMinus5", [] { return with_line("height: 15", "height: -5"); },
     "map 1: height -5 is below one row; no grid is read", true},
};

class DamagedBlockPlay : public ::testing::TestWithParam<damaged_case_struct> {
protected:
    game_session_class session;

    void SetUp() override
    {
        session.write_level(level_name, GetParam().text());
        session.start();
        ASSERT_EQ(session.key_waits(), 0) << "the title level is whole";
        // The title menu, its first item, then the chooser's first level.
        session.run("1; 1 a; 1");
        ASSERT_EQ(game_state, choose_level_state);
        session.run("1 a");
        ASSERT_EQ(level_to_start, level_name);
    }
    // the box of a damaged block of the level
    static std::string box_text(const std::string& said) { return said + "\nlevels and maps/" + level_name; }
    // Pauses in play and leaves through the pause menu's last item.
    void pause_and_exit()
    {
        session.run("1 x");
        EXPECT_EQ(game_state, paused_state);
        EXPECT_EQ(menu_number, pause_menu_id);
        session.run("1 up; 1 a");
        EXPECT_EQ(game_state, title_screen_state);
        EXPECT_EQ(level_to_start, title_screen_level);
    }
};

// One box as the level starts, naming the map and the file; then play
// begins, and the pause and its exit to the title answer.
TEST_P(DamagedBlockPlay, IsToldOnceAsTheLevelStarts)
{
    const std::string said = GetParam().said;
    EXPECT_EQ(session.key_waits(), said.empty() ? 0 : 1);
    if (!said.empty()) {
        EXPECT_TRUE(shows_error_box(screen, box_text(said).c_str()));
        // The box fits the screen: every line lies within it.
        error_box_layout_struct b = draw_error_box(nullptr, box_text(said).c_str());
        EXPECT_GE(b.x1, 0);
        EXPECT_LT(b.x2, SCREEN_W);
    }
    EXPECT_TRUE(current_map.block_read);
    EXPECT_EQ(current_map.title, "Fixture Level map") << "what was read is kept";
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 400), 0);
    pause_and_exit();
    EXPECT_EQ(session.key_waits(), said.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedBlockPlay, ::testing::ValuesIn(damaged_cases),
                         [](const ::testing::TestParamInfo<damaged_case_struct>& info) {
                             return std::string(info.param.name);
                         });

// A map of no rows: its bottom is above the bear, which falls for ever and
// never dies of it, so the level never starts again and the box is not shown
// again; the pause and its exit to the title still answer.
class FallingForEver : public DamagedBlockPlay {};

TEST_P(FallingForEver, ThePauseAndTheExitStillAnswer)
{
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 400), 0);
    int lives = player_lives;
    float y = player.y;
    session.run("600");
    EXPECT_EQ(game_state, playing_state);
    EXPECT_GT(player.y, y + 1000) << "still falling";
    EXPECT_EQ(player_lives, lives);
    EXPECT_EQ(session.key_waits(), 1);
    pause_and_exit();
}

std::vector<damaged_case_struct> no_rows_cases()
{
    std::vector<damaged_case_struct> cases;
    for (const damaged_case_struct& c : damaged_cases)
        if (c.no_rows) cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(NoRows, FallingForEver, ::testing::ValuesIn(no_rows_cases()),
                         [](const ::testing::TestParamInfo<damaged_case_struct>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
