// Levels whose values lie at the far ends of their types, as a damaged or
// hostile level file may hold them: each is started with load_level and
// played over the real tick with a frame per tick.  Under the sanitizers a
// value that reaches an out-of-range conversion or an overflowing sum fails
// the case; everywhere the values read are checked to be within reach.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "level/level.h"
#include "level/map.h"
#include "shell/logic.h"
#include "shell/round.h"
#include "tests/support/session.h"
#include "world/camera.h"

namespace {

struct limits_case_struct {
    const char* name;
    const char* map_params;      // extra lines of the map's [params]
    const char* map_sections;    // camera zones, ramps, backgrounds
    const char* level_sections;  // doors
    int cell_code;               // put in the bear's way after the exit (0: none)
    const char* script;
};

// The bear stands on row 12 and its box covers rows 9 to 11.  The exit's
// cells lie in columns 4 and 5 of those rows and the case's code from column
// 8 on: after the exit the bear still walks, and X held then (no pause while
// the score counts) keeps the camera's easing from growing, so a far camera
// position is converted to pixels as it stands.
const limits_case_struct limits_cases[] = {
    // A map's camera limit as a real near the largest float: the vertical
    // aim was eased from it and converted to whole pixels.
    {"MapLimitNearTheLargestReal", "camera max y: 1e30\ncamera min x: -3e38\ncamera max x: 3.4e38\n", "", "", 0,
     "200 right"},
    // A zone's position at the int limits, taken as the bear walks into it
    // with X held: the position plus half the screen was converted as it stood.
    {"ZonePositionAtTheIntLimits", "", "[camera 1]\nx: 2147483647\ny: 2147483647\n", "", 100001,
     "30 right; 100 right x"},
    // A door's camera start at the int limits, taken by passing through it
    // while turning (which restarts the easing) with X held.
    {"DoorCameraValuesAtTheIntLimits", "", "",
     "[door 1]\nnew map: 0\nspawn x: 200\nspawn y: 154\ncamera start x: 2147483647\n"
     "camera start y: -2147483648\n",
     800001, "80 right; 1 left up x; 100 left x"},
};

// Named by their case in the test list.
void PrintTo(const limits_case_struct& c, std::ostream* out) { *out << c.name; }

class LevelLimits : public ::testing::TestWithParam<limits_case_struct> {
protected:
    game_session_class session;
};

TEST_P(LevelLimits, PlaysWithTheCameraInsideTheMap)
{
    const limits_case_struct& c = GetParam();
    fixture_level_struct level;
    level.map_params = c.map_params;
    level.map_sections = c.map_sections;
    level.level_sections = c.level_sections;
    for (int row = 9; row <= 11; row++) {
        for (int column = 4; column <= 5; column++) level.codes.push_back({column, row, 100});
        if (c.cell_code)
            for (int column = 8; column < 40; column++) level.codes.push_back({column, row, c.cell_code});
    }
    session.write_level("limits.lv2", level.text());
    session.compose_frames = true;
    session.start();
    session.start_level("limits.lv2");
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 400), 0);
    session.run(c.script);
    // The map is 40 x 15 cells, the screen 320 x 240.
    EXPECT_GE(camera.x, 0.0f);
    EXPECT_LE(camera.x, 40 * 16 - 320.0f);
    EXPECT_EQ(camera.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EachValue, LevelLimits, ::testing::ValuesIn(limits_cases),
                         [](const ::testing::TestParamInfo<limits_case_struct>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
