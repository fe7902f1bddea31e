// The round over the real tick: level starts and their countdown, the round
// clock and its hold, deaths and time up, the award timers.
#include "shell/round.h"

#include <gtest/gtest.h>

#include "level/level.h"
#include "level/map.h"
#include "shell/notices.h"
#include "tests/shell/tick_test_support.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/score.h"
#include "world/player.h"

namespace {

using RoundTest = TickTest;

// ---- the countdown's timeline ------------------------------------------------

TEST_F(RoundTest, StartUpLeavesTheTitleLevelCountingDown)
{
    EXPECT_EQ(game_state, title_screen_state);
    EXPECT_EQ(level_to_start, "title_screen_level.lv2");
    EXPECT_EQ(pre_game_counter, 259);  // the nested tick of the level start counted once
    EXPECT_EQ(session.key_waits(), 0);
}

// A start from inside a tick (a death; the chooser likewise) counts twice:
// the nested tick and the world update of the tick that started it.
TEST_F(RoundTest, ADeathLeavesTheCountdownAt258)
{
    play();
    player.energy = 0;
    session.run("1");
    EXPECT_EQ(game_state, pre_game_state);
    EXPECT_EQ(pre_game_counter, 258);
}

// "Restart this Level" comes after the world update of its tick, and the
// start-up's start comes from no tick: only the nested tick counts.
TEST_F(RoundTest, ARestartLeavesTheCountdownAt259)
{
    play();
    session.run("1 x");
    restart_level();
    EXPECT_EQ(game_state, pre_game_state);
    EXPECT_EQ(pre_game_counter, 259);
    EXPECT_EQ(level_to_start, "flat.lv2");
}

TEST_F(RoundTest, LoadLevelRunsOneTickOfItsOwnInTheCountdown)
{
    play();
    start_help_message("counted", makecol(255, 255, 255));
    player.energy = 0;  // refilled by the start before its tick: no second start
    player_lives = 3;
    session.start_level("flat.lv2");
    EXPECT_EQ(help_message_counter, 298);  // one tick ages the help line twice
    EXPECT_EQ(pre_game_counter, 259);
    EXPECT_EQ(player_lives, 3);
    EXPECT_EQ(game_state, pre_game_state);
}

TEST_F(RoundTest, PlayBeginsWithTheClockAtZeroTheFullTimeAndTheGoBanner)
{
    fixture_level_struct level;
    level.time_limit = 6000;
    session.write_level("timed.lv2", level.text());
    session.start_level("timed.lv2");
    session.run("258");
    EXPECT_EQ(pre_game_counter, 1);
    EXPECT_EQ(game_state, pre_game_state);
    ten_mili_seconds = 1234;
    session.run("1");
    EXPECT_EQ(game_state, playing_state);
    EXPECT_EQ(ten_mili_seconds, 0);
    EXPECT_EQ(time_left_in_round, 6000);
    EXPECT_EQ(go_banner_counter, 60);
    session.run("70");
    EXPECT_EQ(go_banner_counter, 0);
}

TEST_F(RoundTest, EveryStartEmptiesTheKeysAndFillsTheEnergy)
{
    play();
    player.keys = 2;
    player.energy = 7;
    restart_level();
    EXPECT_EQ(player.keys, 0);
    EXPECT_FLOAT_EQ(player.energy, 30);

    session.run("259");
    player.keys = 1;
    player.energy = 0;
    session.run("1");  // a death
    EXPECT_EQ(player.keys, 0);
    EXPECT_FLOAT_EQ(player.energy, 30);
}

TEST_F(RoundTest, ARoundStartResetsTheRoundAndKeepsWhatOutlivesIt)
{
    play();
    ellapsed_time = 50; simultanious_kill = 2; total_points_in_the_fer = 300; current_chain = 4;
    chain_award = 4; chain_award_counter = 20; time_when_completed = 77; F_show_congrats_banner = true;
    time_to_kill_all_the_bears = 12; killed_em_all_counter = 9; finished_round_counter = 33;
    player_lives = 5; player_score = 1200;
    poofs.push_back(poof_class());
    blood_drops.push_back(blood_drop_class());
    restart_level();
    EXPECT_EQ(ellapsed_time, 0);
    EXPECT_EQ(simultanious_kill, 0);
    EXPECT_EQ(total_points_in_the_fer, 0);
    EXPECT_EQ(current_chain, 0);
    EXPECT_EQ(chain_award, 0);
    EXPECT_EQ(chain_award_counter, 0);
    EXPECT_EQ(time_when_completed, 0);
    EXPECT_FALSE(F_show_congrats_banner);
    EXPECT_EQ(time_to_kill_all_the_bears, -1);
    EXPECT_EQ(award_counter, 199);  // 200, then the nested tick
    EXPECT_TRUE(poofs.empty());
    EXPECT_TRUE(blood_drops.empty());
    EXPECT_EQ(player_lives, 5);
    EXPECT_EQ(player_score, 1200);
    EXPECT_EQ(killed_em_all_counter, 9);
    EXPECT_EQ(finished_round_counter, 33);
}

TEST_F(RoundTest, TheLevelsEnemiesAreCountedAndALevelWithoutATimeLimitHasTheDefault)
{
    fixture_level_struct level;
    level.level_sections = "[enemies]\n1 red bear (200,100)\n1 yellow bear (300,100)\n";
    session.write_level("two.lv2", level.text());
    session.start_level("two.lv2");
    EXPECT_EQ(num_of_enemies_left, 2);
    EXPECT_EQ(time_left_in_round, 999999);
}

TEST_F(RoundTest, TheMapsCameraLimitsAreApplied)
{
    fixture_level_struct level;
    level.map_params = "camera min x: 5\ncamera max x: 600\ncamera min y: 70\ncamera max y: 20\n";
    session.write_level("limits.lv2", level.text());
    session.start_level("limits.lv2");
    EXPECT_FLOAT_EQ(camera.min_x, 5);
    EXPECT_FLOAT_EQ(camera.max_x, 600);
    EXPECT_FLOAT_EQ(camera.min_y, 70);
    EXPECT_FLOAT_EQ(camera.max_y, 20);
}

// A level file that cannot be opened: both boxes are answered and the game
// runs on with what it held, the emptied lists excepted.
TEST_F(RoundTest, AMissingLevelFileLeavesTheGameOnWhatItHeld)
{
    fixture_level_struct level;
    level.title = "Kept";
    level.level_sections = "[enemies]\n1 red bear (200,100)\n";
    session.write_level("kept.lv2", level.text());
    session.start_level("kept.lv2");
    session.run("300");
    float x = player.x;
    int waits = session.key_waits();

    session.start_level("gone.lv2");
    EXPECT_EQ(session.key_waits(), waits + 2);  // the level's box and the map's
    EXPECT_EQ(current_level.title, "Kept");
    EXPECT_EQ(current_map.title, "Kept map");
    EXPECT_TRUE(current_level.enemies.empty());
    EXPECT_EQ(num_of_enemies_left, 0);
    EXPECT_FLOAT_EQ(player.x, x);
    EXPECT_EQ(game_state, pre_game_state);
    EXPECT_EQ(pre_game_counter, 259);
    session.run("300 right");  // and plays on
    EXPECT_EQ(game_state, playing_state);
    EXPECT_GT(player.x, x);
}

// ---- the clock ------------------------------------------------------------------

// The clock's own timer is not running in tests: the test moves it by hand.
TEST_F(RoundTest, ThePauseHoldsTheRoundClock)
{
    no_time_limits = false;
    fixture_level_struct level;
    level.time_limit = 100000;
    session.write_level("timed.lv2", level.text());
    session.start_level("timed.lv2");
    session.run("259");
    ten_mili_seconds = 1000;
    session.run("1");
    EXPECT_EQ(ellapsed_time, 1000);
    EXPECT_EQ(time_left_in_round, 99000);

    session.run("1 x");
    ASSERT_EQ(game_state, paused_state);
    ten_mili_seconds = 7000;  // a minute passes in the pause
    session.run("30");
    EXPECT_EQ(ellapsed_time, 1000);
    EXPECT_EQ(time_left_in_round, 99000);

    session.run("1 x");
    ASSERT_EQ(game_state, playing_state);
    EXPECT_EQ(ten_mili_seconds, 1000);  // the round time goes on from the pause
    EXPECT_EQ(ellapsed_time, 1000);
    ten_mili_seconds = 1010;
    session.run("1");
    EXPECT_EQ(time_left_in_round, 98990);
    no_time_limits = true;
}

TEST_F(RoundTest, WithoutTimeLimitsTheTimeLeftKeepsTheFullLimit)
{
    fixture_level_struct level;
    level.time_limit = 500;
    session.write_level("timed.lv2", level.text());
    session.start_level("timed.lv2");
    session.run("259");
    ten_mili_seconds = 800;
    session.run("10");
    EXPECT_EQ(ellapsed_time, 800);
    EXPECT_EQ(time_left_in_round, 500);
    EXPECT_EQ(game_state, playing_state);
}

TEST_F(RoundTest, TimeUpTakesALifeAndFreezesTheWorld)
{
    no_time_limits = false;
    fixture_level_struct level;
    level.time_limit = 300;
    session.write_level("timed.lv2", level.text());
    session.start_level("timed.lv2");
    session.run("259");
    ten_mili_seconds = 299;
    session.run("1 right");
    EXPECT_EQ(game_state, playing_state);
    ten_mili_seconds = 300;
    session.run("1 right");
    EXPECT_EQ(game_state, time_up_state);
    EXPECT_EQ(player_lives, 2);
    EXPECT_EQ(time_left_in_round, 0);

    float x = player.x;
    int awards = award_counter;
    session.run("50 right");
    EXPECT_FLOAT_EQ(player.x, x);
    EXPECT_EQ(award_counter, awards);
    EXPECT_EQ(player_lives, 2);
    no_time_limits = true;
}

TEST_F(RoundTest, ATimeLimitOfZeroRunsOutInTheStartsOwnTick)
{
    no_time_limits = false;
    fixture_level_struct level;
    level.time_limit = 0;
    session.write_level("none.lv2", level.text());
    session.start_level("none.lv2");
    EXPECT_EQ(game_state, time_up_state);
    EXPECT_EQ(player_lives, 2);
    no_time_limits = true;
}

TEST_F(RoundTest, LivesNeverGoBelowZero)
{
    play();
    player_lives = 0;
    player.energy = 0;
    session.run("1");
    EXPECT_EQ(player_lives, 0);
    EXPECT_EQ(game_state, pre_game_state);  // a death at no lives restarts as any other
    EXPECT_FLOAT_EQ(player.energy, 30);

    no_time_limits = false;
    session.run("259");
    ten_mili_seconds = 9999999;
    session.run("1");
    EXPECT_EQ(game_state, time_up_state);
    EXPECT_EQ(player_lives, 0);
    session.run("1 a; 1; 1 b");
    EXPECT_EQ(player_lives, 0);
    no_time_limits = true;
}

// ---- the award timers -------------------------------------------------------------

TEST_F(RoundTest, AwardTimersStopAtZeroAndSpentNumbersStayPut)
{
    play();
    draw_one_up_class spent, rising;
    spent.counter = 0;
    spent.y = 10;
    rising.counter = 5;
    rising.y = 10;
    draw_one_ups = {spent, rising};
    num_of_bears_left_class left_spent, left_rising;
    left_spent.counter = 0;
    left_spent.y = 20;
    left_rising.counter = 3;
    left_rising.y = 20;
    bears_left_notif = {left_spent, left_rising};
    award_counter = 1;
    chain_award_counter = 2;

    session.run("1");
    EXPECT_FLOAT_EQ(draw_one_ups[0].y, 10);
    EXPECT_EQ(draw_one_ups[0].counter, 0);
    EXPECT_FLOAT_EQ(draw_one_ups[1].y, 9.75f);
    EXPECT_EQ(draw_one_ups[1].counter, 4);
    EXPECT_FLOAT_EQ(bears_left_notif[0].y, 20);
    EXPECT_FLOAT_EQ(bears_left_notif[1].y, 19.5f);
    EXPECT_EQ(award_counter, 0);
    EXPECT_EQ(chain_award_counter, 1);

    session.run("10");
    EXPECT_EQ(award_counter, 0);
    EXPECT_EQ(chain_award_counter, 0);
    EXPECT_EQ(draw_one_ups[1].counter, 0);
    EXPECT_EQ(bears_left_notif[1].counter, 0);
}

}  // namespace
