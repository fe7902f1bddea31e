// The score screen after the exit, over the real tick with frames composed:
// the kill-all row only when a kill-all time was taken.
#include <gtest/gtest.h>

#include <string>

#include "level/level.h"
#include "shell/logic.h"
#include "shell/round.h"
#include "tests/support/session.h"
#include "world/enemy.h"
#include "world/player.h"

namespace {

const int floor_top = 12 * 16;  // the fixture's floor row 12

int count_colour(BITMAP* b, int x1, int y1, int x2, int y2, int colour)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) n += getpixel(b, x, y) == colour;
    return n;
}

struct score_row_struct {
    const char* name;
    const char* enemies;   // the level's [enemies]
    bool kill_all_row;     // "Time to Kill em all:" on the third row
    int prompt_y;          // where "press pause button..." stands
};

void PrintTo(const score_row_struct& r, std::ostream* os) { *os << r.name; }

class ScoreScreenTest : public ::testing::TestWithParam<score_row_struct> {
protected:
    game_session_class session;
};

// The exit on columns 10 and 11; the level's enemy (if any) stomped on the way.
TEST_P(ScoreScreenTest, TheKillAllRowNeedsAKillAllTime)
{
    const score_row_struct row = GetParam();
    fixture_level_struct level;
    for (int column = 10; column <= 11; column++)
        for (int r = 9; r <= 11; r++) level.codes.push_back({column, r, 100});
    level.level_sections = std::string("[enemies]\n") + row.enemies + "\n";
    session.write_level("scores.lv2", level.text());
    session.start();
    F_debug_mode = F_map_maker_mode = false;  // the frame as a player sees it
    session.start_level("scores.lv2");
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
    if (!current_level.enemies.empty()) {
        enemy_class& e = current_level.enemies[0].enemy;
        e.x = 50;
        e.y = (float)(floor_top - e.height - 1);
        e.walk_speed = 0;
        player.y = e.y - 20 - player.height;
        player.on_ground = false;
        ASSERT_GT(session.run_until([&e] { return e.dead(); }, 60), 0);
        ASSERT_EQ(num_of_enemies_left, 0);
    }
    held_struct right;
    right.right = true;
    ASSERT_GT(session.run_until([] { return game_state == finished_round_state; }, 400, right), 0);
    session.run("520");
    session.compose_frame();

    const int face = makecol(255, 229, 0), white = makecol(255, 255, 255);
    BITMAP* frame = session.frame();
    EXPECT_GT(count_colour(frame, 0, 100, 319, 117, face), 20) << "the finished time";
    EXPECT_GT(count_colour(frame, 0, 120, 319, 137, face), 20) << "the enemies killed";
    EXPECT_EQ(count_colour(frame, 0, 140, 319, 157, face) > 20, row.kill_all_row);
    // Right of the bear, which the camera keeps about 107 pixels from the left.
    for (int y : {160, 180})
        EXPECT_EQ(count_colour(frame, 150, y, 319, y + 17, white) > 20, row.prompt_y == y) << "prompt at " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ScoreScreenTest,
    ::testing::Values(score_row_struct{"no_enemies", "", false, 160},
                      score_row_struct{"every_enemy_killed", "1 yellow bear (600,163)", true, 180}),
    [](const ::testing::TestParamInfo<score_row_struct>& info) { return std::string(info.param.name); });

}  // namespace
