// Stomps, contact damage, pickups and the floating numbers over the real
// tick: a fixture level started as the chooser starts it, played tick by tick.
#include <gtest/gtest.h>

#include <string>

#include "level/level.h"
#include "shell/assets.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "tests/support/session.h"
#include "tests/world/play_world.h"
#include "world/effects.h"
#include "world/player.h"
#include "world/score.h"

namespace {

const int floor_top = 12 * 16;  // the fixture's floor row 12

class play_session_test : public ::testing::Test {
protected:
    game_session_class session;
    sound_recorder_class sound;

    void TearDown() override { sound.stop(); }

    // Starts a fixture level with these placements and plays until the
    // countdown is over.
    void play(const std::string& enemies, const std::string& power_ups = "", fixture_level_struct level = {})
    {
        level.spawn_x = 300;
        level.level_sections = "[enemies]\n" + enemies + "\n[power_ups]\n" + power_ups + "\n";
        session.write_level("play.lv2", level.text());
        session.start();
        session.start_level("play.lv2");
        ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
        sound.start();
    }
    static enemy_class& enemy_no(size_t i) { return current_level.enemies.at(i).enemy; }
    // An enemy standing on the fixture's floor with its left edge at x.
    static void stand_enemy(enemy_class& e, float x)
    {
        e.x = x;
        e.y = (float)(floor_top - e.height - 1);
        e.y_velocity = 0;
        e.on_ground = true;
    }
    // The bear in the air with its left edge at x and its feet at feet_y,
    // falling at the given speed.
    static void hold_bear_above(float x, float feet_y, float falling = 0)
    {
        player.x = x;
        player.y = feet_y - player.height;
        player.x_velocity = 0;
        player.y_velocity = falling;
        player.on_ground = false;
    }
    // Walks the bear into an enemy that holds its place: one hit, pushed back
    // against its facing although it walks on, then no hit for the 70 ticks of
    // invincibility while it keeps pressing on; the next on the 70th tick.
    void walk_into_a_still_enemy(bool walking_right)
    {
        play("1 yellow bear (600,163)");
        enemy_class& e = enemy_no(0);
        stand_enemy(e, walking_right ? 340 : 260);
        e.walk_speed = 0;
        held_struct walk;
        (walking_right ? walk.right : walk.left) = true;
        std::string script = walking_right ? "1 right" : "1 left";
        float energy = player.energy;
        ASSERT_GT(session.run_until([energy] { return player.energy < energy; }, 100, walk), 0);
        EXPECT_FLOAT_EQ(player.energy, energy - 5);
        EXPECT_EQ(player.invincibility_counter, 69) << "70 at the hit, counted once in the same tick";
        EXPECT_EQ(player.facing_right, walking_right);
        if (walking_right)
            EXPECT_LT(player.x_velocity, 0);
        else
            EXPECT_GT(player.x_velocity, 0);
        float x = player.x;
        for (int t = 0; t < 5; t++) session.run(script);
        if (walking_right)
            EXPECT_LT(player.x, x) << "pushed back although walking on";
        else
            EXPECT_GT(player.x, x) << "pushed back although walking on";
        // from now on the enemy is kept on the bear
        int next = -1;
        for (int t = 6; t <= 100 && next < 0; t++) {
            stand_enemy(e, player.x);
            session.tick(walk);
            if (player.energy < energy - 5) next = t;
        }
        EXPECT_EQ(next, 70);
        EXPECT_FLOAT_EQ(player.energy, energy - 10);
    }
    static bool sample_started(const SAMPLE* s)
    {
        for (const SAMPLE* t : started_samples())
            if (t == s) return true;
        return false;
    }
};

TEST_F(play_session_test, a_stomp_bounces_the_bear_and_scores_the_enemy)
{
    play("1 yellow bear (580,163)\n1 yellow bear (620,163)");
    enemy_class& yellow = enemy_no(0);
    stand_enemy(yellow, 500);
    hold_bear_above(497, yellow.y - 20);
    int score = player_score;
    int ticks = session.run_until([] { return player.y_velocity < 0; }, 60);
    ASSERT_GT(ticks, 0);
    EXPECT_TRUE(yellow.dead());
    EXPECT_FLOAT_EQ(player.y_velocity, -5.5f + 0.15f) << "set by the stomp, then one tick of gravity";
    EXPECT_EQ(player_score, score + 250);
    EXPECT_EQ(num_of_enemies_left, 1);
    EXPECT_EQ(current_chain, 1);
    ASSERT_EQ(poofs.size(), 1u);
    EXPECT_EQ(poofs[0].counter, 19) << "made and counted once in the same tick";
    ASSERT_EQ(bears_left_notif.size(), 1u);
    EXPECT_EQ(bears_left_notif[0].number, 1);
    EXPECT_EQ(bears_left_notif[0].counter, 74);
    EXPECT_FALSE(blood_drops.empty());
    int splats = 0;
    for (const SAMPLE* s : started_samples())
        for (const splat_sound_struct& e : splat) splats += e.sample == s;
    EXPECT_EQ(splats, 1);

    // the bounce rises and falls back to the floor, where a chain of one is no award
    int rise = session.run_until([] { return player.y_velocity > 0; }, 60);
    EXPECT_EQ(rise, 18) << "5.35 less 0.15 of gravity and 0.15 of braking (jump button up) a tick";
    ASSERT_GT(session.run_until([] { return player.on_ground; }, 200), 0);
    session.tick();
    EXPECT_EQ(current_chain, 0);
    EXPECT_EQ(chain_award_counter, 0);
    EXPECT_EQ(player_score, score + 250);
}

TEST_F(play_session_test, three_stomps_in_one_fall_make_a_chain_awarded_on_landing)
{
    play("1 yellow bear (560,163)\n1 yellow bear (590,163)\n1 yellow bear (620,163)");
    hold_bear_above(300, 120);
    for (int k = 0; k < 3; k++) {
        // the next enemy is put under the bear as it comes down
        ASSERT_GT(session.run_until([] { return player.y_velocity > 0 && player.get_bottom_edge() > 140; }, 200), 0);
        stand_enemy(enemy_no(k), player.x);
        ASSERT_GT(session.run_until([k] { return enemy_no(k).dead(); }, 60), 0) << "stomp " << k + 1;
        EXPECT_EQ(current_chain, k + 1);
        EXPECT_EQ(chain_award_counter, 0);
        EXPECT_FALSE(player.on_ground);
    }
    ASSERT_GT(session.run_until([] { return player.on_ground; }, 200), 0);
    session.tick();  // the award step comes before the movement of the tick that landed
    EXPECT_EQ(chain_award, 3);
    EXPECT_EQ(chain_award_counter, 149) << "150 on landing, counted once in the same tick";
    EXPECT_EQ(current_chain, 0);
    EXPECT_EQ(num_of_enemies_left, 0);
}

TEST_F(play_session_test, two_enemies_stomped_in_one_tick_are_a_multi_kill)
{
    play("1 yellow bear (580,163)\n1 yellow bear (600,163)\n1 yellow bear (620,163)");
    stand_enemy(enemy_no(0), 500);
    stand_enemy(enemy_no(1), 503);
    stand_enemy(enemy_no(2), 100);
    hold_bear_above(497, enemy_no(0).y - 10);
    int score = player_score;
    int chain = current_chain;
    ASSERT_GT(session.run_until([] { return player.y_velocity < 0; }, 60), 0);
    EXPECT_TRUE(enemy_no(0).dead());
    EXPECT_TRUE(enemy_no(1).dead());
    EXPECT_EQ(current_chain, chain + 1);
    EXPECT_EQ(simultanious_kill, 2);
    EXPECT_EQ(award_counter, 249) << "250 at the kill, counted once in the same tick";
    EXPECT_EQ(total_points_in_the_fer, 500);
    EXPECT_EQ(player_score, score + 500 + 2 * 500);
    EXPECT_EQ(num_of_enemies_left, 1);
}

TEST_F(play_session_test, contact_from_the_left_hurts_once_and_pushes_the_bear_left)
{
    walk_into_a_still_enemy(true);
}

TEST_F(play_session_test, contact_from_the_right_hurts_once_and_pushes_the_bear_right)
{
    walk_into_a_still_enemy(false);
}

TEST_F(play_session_test, each_power_up_on_the_way_is_collected_with_its_effect_and_sound)
{
    // on the floor to the right of the bear, a heart, a key and a one-up
    play("1 yellow bear (620,163)", "1 heart (340,176)\n1 key (380,176)\n1 one-up (420,176)");
    player.energy = 20;
    int score = player_score, lives = player_lives;
    struct { const char* what; SAMPLE* sound; float energy; int keys, lives; } steps[] = {
        {"heart", power_up_sample_heart, 25, 0, lives},
        {"key", pickup_key_sample, 25, 1, lives},
        {"one-up", one_up_sample, 25, 1, lives + 1},
    };
    held_struct right;
    right.right = true;
    for (size_t k = 0; k < 3; k++) {
        started_samples().clear();
        auto taken = [k] { return !current_level.power_ups[k].active; };
        ASSERT_GT(session.run_until(taken, 200, right), 0) << steps[k].what;
        EXPECT_TRUE(sample_started(steps[k].sound)) << steps[k].what;
        EXPECT_EQ(started_samples().size(), 1u) << steps[k].what;
        EXPECT_EQ(player_score, score + 100 * (int)(k + 1)) << steps[k].what;
        EXPECT_FLOAT_EQ(player.energy, steps[k].energy) << steps[k].what;
        EXPECT_EQ(player.keys, steps[k].keys) << steps[k].what;
        EXPECT_EQ(player_lives, steps[k].lives) << steps[k].what;
        ASSERT_EQ(picked_up_item.size(), k + 1) << steps[k].what;
        // made early in the tick and counted once by the same tick
        EXPECT_EQ(picked_up_item[k].counter, 39) << steps[k].what;
        EXPECT_NEAR(picked_up_item[k].y, 176 - 20 - 3.1f, 1e-3) << steps[k].what;
    }
}

TEST_F(play_session_test, the_last_kill_takes_the_round_time_for_the_all_killed_award)
{
    play("1 yellow bear (600,163)");
    stand_enemy(enemy_no(0), 500);
    hold_bear_above(497, enemy_no(0).y + 3, 1.0f);
    ten_mili_seconds = 4321;  // the round clock as the timer left it
    session.tick();
    ASSERT_TRUE(enemy_no(0).dead());
    EXPECT_EQ(ellapsed_time, 4321);
    EXPECT_EQ(num_of_enemies_left, 0);
    EXPECT_EQ(time_to_kill_all_the_bears, 4321);
    EXPECT_EQ(killed_em_all_counter, 300) << "never counted down while no_killed_em_all is set";
    ASSERT_EQ(bears_left_notif.size(), 1u);
    EXPECT_EQ(bears_left_notif[0].number, 0);
    ten_mili_seconds = 5000;
    session.run("10");
    EXPECT_EQ(time_to_kill_all_the_bears, 4321);
}

TEST_F(play_session_test, with_the_award_counted_down_it_lasts_three_hundred_ticks)
{
    no_killed_em_all = false;
    play("1 yellow bear (600,163)");
    stand_enemy(enemy_no(0), 500);
    hold_bear_above(497, enemy_no(0).y + 3, 1.0f);
    session.tick();
    EXPECT_EQ(killed_em_all_counter, 299);
    session.run("299");
    EXPECT_EQ(killed_em_all_counter, 0);
    no_killed_em_all = true;
}

TEST_F(play_session_test, an_enemy_falling_out_of_the_map_is_no_kill_but_the_rest_can_win_the_award)
{
    // a pit at the left end: the red enemy walks into it during the countdown
    fixture_level_struct level;
    level.floor_row = -1;
    for (int c = 10; c < level.width; c++) level.codes.push_back({c, 12, 1});
    play("1 red bear (200,167)\n1 yellow bear (600,163)", "", level);
    EXPECT_TRUE(enemy_no(0).dead());
    EXPECT_GT(enemy_no(0).y, level.height * 16.0f);
    EXPECT_EQ(num_of_enemies_left, 1);
    EXPECT_EQ(player_score, 0);
    EXPECT_TRUE(poofs.empty());
    EXPECT_TRUE(bears_left_notif.empty());
    EXPECT_TRUE(blood_drops.empty());
    EXPECT_EQ(time_to_kill_all_the_bears, -1);

    stand_enemy(enemy_no(1), 500);
    hold_bear_above(497, enemy_no(1).y + 3, 1.0f);
    ten_mili_seconds = 777;
    session.tick();
    EXPECT_TRUE(enemy_no(1).dead());
    EXPECT_EQ(num_of_enemies_left, 0);
    EXPECT_EQ(time_to_kill_all_the_bears, 777);
    EXPECT_EQ(killed_em_all_counter, 300);
    EXPECT_EQ(player_score, 250);
}

TEST_F(play_session_test, ten_thousand_kills_leave_only_the_numbers_on_show)
{
    play("1 yellow bear (600,163)");
    enemy_class& e = enemy_no(0);
    size_t longest = 0;
    for (int kill = 0; kill < 10000; kill++) {
        e.energy = 1;
        e.hurt_counter = 0;
        stand_enemy(e, 500);
        hold_bear_above(497, e.y + 3, 1.0f);
        num_of_enemies_left = 2;
        empty_the_effects_vectors();  // the puffs and drops are not what is counted here
        session.tick();
        ASSERT_TRUE(e.dead()) << "kill " << kill;
        if (bears_left_notif.size() > longest) longest = bears_left_notif.size();
    }
    int finished = 0;
    for (const num_of_bears_left_class& n : bears_left_notif) finished += n.counter == 0;
    // a number is on show for 75 ticks; the one that ended this tick leaves at the next kill
    EXPECT_EQ(bears_left_notif.size(), 75u);
    EXPECT_EQ(longest, 75u);
    EXPECT_EQ(finished, 1);
}

}  // namespace
