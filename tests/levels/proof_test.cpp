// Every shipped playable level is finishable: its script, played by the
// session driver from load_level with the round clock running and the time
// limit in force, reaches the exit with the player alive. A script that claims
// "# kills all" also kills every enemy, and its kill-all time earns gold; one
// that claims a multi-kill or a chain reaches it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "level/level.h"
#include "shell/logic.h"
#include "shell/round.h"
#include "tests/levels/level_proof.h"
#include "world/player.h"

namespace fs = std::filesystem;

// A gold time a kill-all proof beats by more than this share of its own time
// (or by more than 5 seconds on a short level) is free, not earned.
const double gold_slack_share = 0.25;
const int gold_slack_floor = 500;

static std::string test_name_of(const std::string& level_file)
{
    std::string name = fs::path(level_file).stem().string();
    for (char& c : name)
        if (!isalnum((unsigned char)c)) c = '_';
    return name;
}

TEST(LevelProofs, ThereArePlayableLevels) { EXPECT_FALSE(shipped_playable_levels().empty()); }

TEST(LevelProofs, EveryScriptBelongsToAShippedLevel)
{
    std::set<std::string> stems;
    for (const std::string& level : shipped_playable_levels()) stems.insert(fs::path(level).stem().string());
    for (const fs::directory_entry& e : fs::directory_iterator(proof_script_folder()))
        if (e.path().extension() == ".run")
            EXPECT_TRUE(stems.count(e.path().stem().string()))
                << e.path() << " is the script of no shipped level";
}

TEST(ScriptFiles, CommentsAreDroppedAndClaimLinesRead)
{
    proof_claims_struct claims;
    EXPECT_EQ(strip_script_comments("# a level\n258   # ready, go\n\n 60 right y \n1 right b#hop\n", &claims),
              "258\n60 right y\n1 right b\n");
    EXPECT_FALSE(claims.kills_all);
    EXPECT_EQ(claims.multi_kill, 0);
    EXPECT_EQ(claims.chain, 0);

    struct { const char* text; bool kills_all; int multi_kill, chain; } cases[] = {
        {"  #  kills all \n10 right\n", true, 0, 0},
        {"10 right # kills all\n", false, 0, 0},  // a claim is a line of its own
        {"# kills all bears\n", false, 0, 0},
        {"# multi-kill 4\n# chain 5\n", false, 4, 5},
        {"# multi-kill\n# chain five\n# chain 0\n", false, 0, 0},
        {"# multi-kill 3 or so\n", false, 0, 0},
    };
    for (const auto& c : cases) {
        proof_claims_struct got;
        strip_script_comments(c.text, &got);
        EXPECT_EQ(got.kills_all, c.kills_all) << c.text;
        EXPECT_EQ(got.multi_kill, c.multi_kill) << c.text;
        EXPECT_EQ(got.chain, c.chain) << c.text;
    }
}

class LevelProof : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelProof, ScriptReachesTheExitAlive)
{
    const std::string level = GetParam();
    level_proof_struct proof = read_level_proof(level);
    ASSERT_TRUE(proof.found) << level << " has no proof script: write " << proof.path
                             << " (tools/levels/README.md, \"Proving a level\")";

    no_time_limits = false;    // the proof finishes inside the level's time limit
    no_killed_em_all = false;  // the all-killed award and its medal count
    game_session_class s;
    s.start();
    s.start_level(level);
    ASSERT_EQ(game_state, pre_game_state);

    proof_run_class run;
    run.play(parse_script(proof.script), s);
    const proof_result_struct& r = run.result;

    EXPECT_FALSE(r.died) << "the player died after " << r.ticks << " ticks, at " << player.x << " " << player.y;
    EXPECT_FALSE(r.timed_up) << "the time limit of " << current_level.time_limit << " ran out";
    ASSERT_TRUE(r.finished) << "the script ended after " << r.ticks << " ticks with the player at " << player.x
                            << " " << player.y << " on map " << current_level.get_current_map_index()
                            << ", game state " << game_state;
    EXPECT_LT((unsigned)r.completed_time, current_level.time_limit);

    EXPECT_GE(r.most_in_one_tick, proof.claims.multi_kill) << "the script claims a multi-kill of " << proof.claims.multi_kill;
    EXPECT_GE(r.longest_chain, proof.claims.chain) << "the script claims a chain of " << proof.claims.chain;
    if (!proof.claims.kills_all) return;
    EXPECT_EQ(r.enemies_left, 0) << "the script claims \"# kills all\"";
    ASSERT_GE(r.kill_all_time, 0) << "no kill-all time was taken";
    EXPECT_LE((unsigned)r.kill_all_time, current_level.gold_time) << "the kill-all proof misses gold";
    double slack = std::max<double>(gold_slack_floor, r.kill_all_time * gold_slack_share);
    EXPECT_LE(current_level.gold_time, r.kill_all_time + slack)
        << "gold at " << current_level.gold_time << " is free for a kill-all time of " << r.kill_all_time;
}

TEST_P(LevelProof, TimesAreSetAndOrdered)
{
    game_session_class s;
    s.start();
    s.start_level(GetParam());
    const unsigned unset = 999999;
    EXPECT_NE(current_level.time_limit, unset) << "the level needs a time limit";
    EXPECT_NE(current_level.gold_time, unset) << "the level needs medal times";
    EXPECT_LT(current_level.gold_time, current_level.silver_time);
    EXPECT_LT(current_level.silver_time, current_level.bronze_time);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelProof, ::testing::ValuesIn(shipped_playable_levels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return test_name_of(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelProof);
