// The proof's own watch, on small fixture levels: it sees the finish, a
// death and the time running out, and stops playing at each.
#include <gtest/gtest.h>

#include "level/level.h"
#include "level/tiles.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "tests/levels/level_proof.h"

namespace {

const int solid_code = 11;

// A floor across the map with the exit two cells high at column 20.
fixture_level_struct exit_level()
{
    fixture_level_struct f;
    f.codes = {{20, 10, exit_block}, {20, 11, exit_block}};
    return f;
}

// A walled pit three cells wide where a yellow bear paces over the player.
fixture_level_struct bear_pit_level()
{
    fixture_level_struct f;
    f.floor_row = -1;
    for (int c = 1; c <= 6; c++) f.codes.push_back({c, 12, solid_code});
    for (int r = 6; r <= 11; r++) {
        f.codes.push_back({1, r, solid_code});
        f.codes.push_back({6, r, solid_code});
    }
    f.level_sections = "[enemies]\n1 yellow bear (70,163)\n";
    return f;
}

struct played_struct {
    proof_result_struct result;
    int lives_at_start = 0;
};

// The session starts from the game's start-up values; time_limits switches
// the round clock's limit on for this play only.
played_struct play_fixture(const fixture_level_struct& f, const std::string& script, bool time_limits = false)
{
    game_session_class s;
    no_time_limits = !time_limits;
    s.write_level("fixture.lv2", f.text());
    s.start();
    s.start_level("fixture.lv2");
    played_struct played;
    played.lives_at_start = player_lives;
    proof_run_class run;
    run.play(parse_script(script), s);
    played.result = run.result;
    return played;
}

}  // namespace

TEST(ProofRun, SeesTheFinishAndStopsThere)
{
    played_struct p = play_fixture(exit_level(), "258; 400 right");
    EXPECT_TRUE(p.result.finished);
    EXPECT_FALSE(p.result.died);
    EXPECT_LT(p.result.finish_tick, 258 + 400);
    EXPECT_EQ(p.result.ticks, p.result.finish_tick) << "nothing is played after the finish";
    // The clock ran one hundredth a tick from the start of play.
    EXPECT_NEAR(p.result.completed_time, p.result.finish_tick - 258, 2);
}

TEST(ProofRun, AScriptThatStopsShortIsNoFinish)
{
    played_struct p = play_fixture(exit_level(), "258; 30 right");
    EXPECT_FALSE(p.result.finished);
    EXPECT_EQ(p.result.ticks, 288);
    EXPECT_EQ(p.result.finish_tick, -1);
}

TEST(ProofRun, SeesADeathAndStopsThere)
{
    played_struct p = play_fixture(bear_pit_level(), "258; 3000");
    EXPECT_TRUE(p.result.died) << "the bear took every hit and lived";
    EXPECT_FALSE(p.result.finished);
    EXPECT_LT(p.result.ticks, 258 + 3000);
    EXPECT_EQ(player_lives, p.lives_at_start - 1) << "one death, then the run stopped";
}

TEST(ProofRun, SeesTheTimeRunOutWhenLimitsAreOn)
{
    fixture_level_struct f = exit_level();
    f.time_limit = 100;  // one second
    played_struct p = play_fixture(f, "258; 300", true);
    EXPECT_TRUE(p.result.timed_up);
    EXPECT_FALSE(p.result.finished);
    EXPECT_LT(p.result.ticks, 258 + 110);
}
