// Stomps, contact damage and power-up pickups, one pass at a time on small
// worlds built in code.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/world/play_world.h"
#include "world/interactions.h"

namespace {

// Fixture over PlayWorld with a helper for the common stomp setup; each test below places enemies,
// power-ups and the bear, then runs one or two passes of test_player_enemy_collisions or
// test_player_power_up_collisions.
class interactions_test : public PlayWorld {
protected:
    // A yellow enemy (14 x 28) with its box at (100, 200)..(114, 228), the
    // bear's feet 7 pixels into its top, falling.
    enemy_class& yellow_under_falling_bear()
    {
        enemy_class& e = add_enemy(yellow_bear_type, 100, 200);
        // The bear at x 95 with no sideways speed, falling at 2; its bottom edge is y + 37, so 170
        // + 37 = 207, 7 below the enemy's top at 200.
        place_player(95, 170, 0, 2.0f);
        return e;
    }
};

// ---- stomps ---------------------------------------------------------------

TEST_F(interactions_test, a_stomp_kills_a_yellow_enemy_and_leaves_all_its_traces)
{
    // Keeps one enemy in the count after the kill, so the all-killed time and award stay
    // untouched.
    add_enemy(red_bear_type, 600, 200);  // another enemy of the level, far away
    enemy_class& e = yellow_under_falling_bear();
    ellapsed_time = 1234;
    test_player_enemy_collisions();
    EXPECT_TRUE(e.dead());
    EXPECT_EQ(e.hurt_counter, 50);
    // A stomp sets the vertical speed to -5.5 whatever speed the bear fell at: 2 here, 0.3 and
    // 0.15 in later tests.
    EXPECT_FLOAT_EQ(player.y_velocity, -5.5f);
    // A yellow enemy is worth 250; the red one in the next test gives 500.
    EXPECT_EQ(player_score, 250);
    EXPECT_EQ(current_chain, 1);
    EXPECT_EQ(num_of_enemies_left, 1);
    ASSERT_EQ(poofs.size(), 1u);
    EXPECT_EQ(poofs[0].counter, 20);
    // The poof sits at the centre of the enemy's box: 100 + 14 / 2 = 107 and 200 + 28 / 2 = 214.
    EXPECT_EQ(poofs[0].x, 107);
    EXPECT_EQ(poofs[0].y, 214);
    // The number of drops is only checked to lie in 2..8; each starts at x 107, y 224, ten below
    // the centre.
    ASSERT_GE(blood_drops.size(), 2u);
    EXPECT_LE(blood_drops.size(), 8u);
    for (const blood_drop_class& d : blood_drops) {
        EXPECT_FLOAT_EQ(d.x, 107.0f);
        EXPECT_FLOAT_EQ(d.y, 224.0f);
    }
    ASSERT_EQ(bears_left_notif.size(), 1u);
    // The bears-left number floats at the centre's x and 10 above it, showing 1 enemy left for 75
    // ticks.
    EXPECT_FLOAT_EQ(bears_left_notif[0].x, 107.0f);
    EXPECT_FLOAT_EQ(bears_left_notif[0].y, 204.0f);
    EXPECT_EQ(bears_left_notif[0].number, 1);
    EXPECT_EQ(bears_left_notif[0].counter, 75);
    EXPECT_EQ(splats_started(), 1);
    EXPECT_EQ(time_to_kill_all_the_bears, -1) << "one enemy is left";
    EXPECT_EQ(killed_em_all_counter, 0);
    EXPECT_EQ(simultanious_kill, 0) << "one kill is no multi-kill";
}

// The first stomp on a red enemy only hurts it: the bear bounces and hurt_counter becomes 50, but
// nothing is scored, chained or started.
TEST_F(interactions_test, a_red_enemy_takes_two_stomps_each_bouncing_the_bear)
{
    enemy_class& e = add_enemy(red_bear_type, 100, 200);
    place_player(95, 170, 0, 2.0f);
    test_player_enemy_collisions();
    EXPECT_TRUE(e.alive());
    EXPECT_FLOAT_EQ(player.y_velocity, -5.5f);
    EXPECT_EQ(player_score, 0);
    EXPECT_EQ(current_chain, 0);
    EXPECT_TRUE(poofs.empty());
    EXPECT_EQ(splats_started(), 0);
    EXPECT_EQ(e.hurt_counter, 50);

    e.hurt_counter = 20;  // still hurt: a stomp counts all the same
    // Falling at only 0.3 still counts as falling, so the second stomp kills.
    place_player(95, 170, 0, 0.3f);
    test_player_enemy_collisions();
    EXPECT_TRUE(e.dead());
    EXPECT_FLOAT_EQ(player.y_velocity, -5.5f);
    // The red enemy's 500, with the chain going from 0 to 1.
    EXPECT_EQ(player_score, 500);
    EXPECT_EQ(current_chain, 1);
    EXPECT_EQ(num_of_enemies_left, 0);
}

TEST_F(interactions_test, any_overlap_while_falling_is_a_stomp_even_from_the_side)
{
    enemy_class& e = add_enemy(yellow_bear_type, 100, 200);
    place_player(86, 210, 0, 0.15f);  // right edge 100 on the enemy's left edge, half-way down
    float energy = player.energy;
    test_player_enemy_collisions();
    EXPECT_TRUE(e.dead());
    // Inside the enemy's box while falling is a stomp, not contact damage: energy and
    // invincibility stay as they were.
    EXPECT_FLOAT_EQ(player.energy, energy);
    EXPECT_EQ(player.invincibility_counter, 0);
}

TEST_F(interactions_test, no_blood_when_censored_but_the_splat_all_the_same)
{
    blood_censored = true;
    yellow_under_falling_bear();
    test_player_enemy_collisions();
    EXPECT_TRUE(blood_drops.empty());
    EXPECT_EQ(poofs.size(), 1u);
    EXPECT_EQ(splats_started(), 1);
}

TEST_F(interactions_test, two_enemies_in_one_falling_pass_are_a_multi_kill)
{
    add_enemy(yellow_bear_type, 100, 200);
    // Energy 1 lets one stomp kill the red enemy, so both enemies die in the same pass.
    add_enemy(red_bear_type, 104, 204).energy = 1.0f;
    place_player(95, 170, 0, 2.0f);
    current_chain = 2;  // from earlier kills in this fall
    player_score = 1000;
    test_player_enemy_collisions();
    EXPECT_EQ(current_chain, 3) << "the pass counts once for the chain";
    EXPECT_EQ(simultanious_kill, 2);
    EXPECT_EQ(award_counter, 250);
    // The kills' points are 250 + 500 = 750; the score gains that total plus the number of kills
    // times it: 1000 + 750 + 2 * 750 = 3250.
    EXPECT_EQ(total_points_in_the_fer, 750);
    EXPECT_EQ(player_score, 1000 + 750 + 2 * 750);
    EXPECT_EQ(poofs.size(), 2u);
    ASSERT_EQ(bears_left_notif.size(), 2u);
    // Each kill shows the count left after it, in the order the enemies were added: 1, then 0.
    EXPECT_EQ(bears_left_notif[0].number, 1);
    EXPECT_EQ(bears_left_notif[1].number, 0);
    EXPECT_EQ(splats_started(), 2);
}

TEST_F(interactions_test, the_last_kill_takes_the_round_time_and_starts_the_all_killed_award)
{
    yellow_under_falling_bear();
    // The round time is copied to time_to_kill_all_the_bears only when the count reaches 0.
    ellapsed_time = 4321;
    test_player_enemy_collisions();
    EXPECT_EQ(num_of_enemies_left, 0);
    EXPECT_EQ(time_to_kill_all_the_bears, 4321);
    EXPECT_EQ(killed_em_all_counter, 300);
    ASSERT_EQ(bears_left_notif.size(), 1u);
    EXPECT_EQ(bears_left_notif[0].number, 0);
}

TEST_F(interactions_test, only_enemies_of_the_current_map_that_are_alive_are_stomped)
{
    add_enemy(yellow_bear_type, 100, 200, 2);
    add_enemy(yellow_bear_type, 100, 200).energy = 0;  // already killed
    num_of_enemies_left = 1;
    place_player(95, 170, 0, 2.0f);
    test_player_enemy_collisions();
    // The enemy on map 2 is out of reach while another map is current, and the dead one here gives
    // no bounce either.
    EXPECT_TRUE(enemy_no(0).alive());
    EXPECT_FLOAT_EQ(player.y_velocity, 2.0f) << "no bounce";
    EXPECT_EQ(player_score, 0);
    EXPECT_TRUE(poofs.empty());
    // With map 2 current the same overlap becomes a stomp.
    current_level.current_map_index = 2;
    test_player_enemy_collisions();
    EXPECT_TRUE(enemy_no(0).dead());
}

TEST_F(interactions_test, a_stomp_while_climbing_takes_the_bear_off_the_ladder_first)
{
    yellow_under_falling_bear();
    // A non-zero ladder_x means climbing; the stomp clears it, and the bounce replaces the 1.5
    // climbing speed.
    player.ladder_x = 103;
    player.y_velocity = 1.5f;
    test_player_enemy_collisions();
    EXPECT_EQ(player.ladder_x, 0);
    EXPECT_FLOAT_EQ(player.y_velocity, -5.5f);
}

TEST_F(interactions_test, a_missed_enemy_is_not_stomped)
{
    enemy_class& e = add_enemy(yellow_bear_type, 100, 200);
    place_player(95, 162, 0, 2.0f);  // bottom 199, one above the enemy's top
    test_player_enemy_collisions();
    EXPECT_TRUE(e.alive());
    EXPECT_FLOAT_EQ(player.y_velocity, 2.0f);
    player.y = 163;  // bottom 200: touching counts
    test_player_enemy_collisions();
    EXPECT_TRUE(e.dead());
}

// ---- enemies that fell out of the map ---------------------------------------

TEST_F(interactions_test, an_enemy_that_fell_out_leaves_the_count_without_being_a_kill)
{
    add_enemy(yellow_bear_type, 100, 200);
    add_enemy(red_bear_type, 300, 200);
    enemy_no(1).energy = 0;  // as falling below the map leaves it
    enemy_no(1).y = 800;
    place_player(0, 0);
    // The bear at (0, 0) touches neither enemy, so only the fallen-out enemy acts: the count drops
    // by one, and nothing is scored, shown or chained.
    test_player_enemy_collisions();
    EXPECT_EQ(num_of_enemies_left, 1);
    EXPECT_EQ(player_score, 0);
    EXPECT_TRUE(poofs.empty());
    EXPECT_TRUE(bears_left_notif.empty());
    EXPECT_TRUE(blood_drops.empty());
    EXPECT_EQ(splats_started(), 0);
    EXPECT_EQ(current_chain, 0);
    EXPECT_EQ(time_to_kill_all_the_bears, -1);
    test_player_enemy_collisions();
    EXPECT_EQ(num_of_enemies_left, 1) << "counted once";

    ellapsed_time = 777;
    place_player(95, 170, 0, 2.0f);  // the other one is stomped: all are gone
    test_player_enemy_collisions();
    EXPECT_EQ(num_of_enemies_left, 0);
    // The fallen-out enemy has already left the count, so this stomp empties it and takes the time
    // 777.
    EXPECT_EQ(time_to_kill_all_the_bears, 777);
    EXPECT_EQ(killed_em_all_counter, 300);
    EXPECT_EQ(bears_left_notif.back().number, 0);
}

TEST_F(interactions_test, the_last_enemy_falling_out_empties_the_level_and_takes_the_time)
{
    // An enemy with energy 0 and no stomp leaves the count on the first pass; as the last one, it
    // takes the time and starts the award at 300 without any points.
    add_enemy(yellow_bear_type, 100, 200).energy = 0;
    ellapsed_time = 555;
    test_player_enemy_collisions();
    EXPECT_EQ(num_of_enemies_left, 0);
    EXPECT_EQ(time_to_kill_all_the_bears, 555);
    EXPECT_EQ(killed_em_all_counter, 300);
    EXPECT_EQ(player_score, 0);
    ellapsed_time = 999;
    // The changed values show that the second pass neither takes the time again nor resets the
    // award counter.
    killed_em_all_counter = 10;
    test_player_enemy_collisions();
    EXPECT_EQ(time_to_kill_all_the_bears, 555) << "only once";
    EXPECT_EQ(killed_em_all_counter, 10);
}

// ---- contact damage -----------------------------------------------------------

TEST_F(interactions_test, touching_an_enemy_without_falling_hurts_and_pushes_back)
{
    // Each case has a vertical speed that is not falling (0 or rising) and a facing; push is the
    // expected x speed after the hit, 2 away from the facing, whatever the bear's own 2.9.
    struct { const char* what; float vy; bool facing_right; float push; } cases[] = {
        {"standing, facing right", 0, true, -2.0f},
        {"standing, facing left", 0, false, 2.0f},
        {"rising, facing right", -3.0f, true, -2.0f},
    };
    for (auto& c : cases) {
        // The world and the bear are reset so that each case starts from one enemy and an unhurt
        // bear.
        current_level.enemies.clear();
        num_of_enemies_left = 0;
        player.init();
        add_enemy(yellow_bear_type, 100, 200);
        // The bear's box x 90..104, y 195..232 overlaps the enemy's 100..114, 200..228 from the
        // side.
        place_player(90, 195, 2.9f, c.vy);
        player.facing_right = c.facing_right;
        test_player_enemy_collisions();
        // A hit takes 5 from 30 and sets 70 ticks of invincibility; the vertical speed is kept.
        EXPECT_FLOAT_EQ(player.energy, 25.0f) << c.what;
        EXPECT_EQ(player.invincibility_counter, 70) << c.what;
        EXPECT_FLOAT_EQ(player.x_velocity, c.push) << c.what;
        EXPECT_FLOAT_EQ(player.y_velocity, c.vy) << c.what << ": no bounce";
        EXPECT_TRUE(enemy_no(0).alive()) << c.what;
    }
}

TEST_F(interactions_test, no_hurt_while_invincible_nor_from_a_hurt_enemy)
{
    add_enemy(yellow_bear_type, 100, 200);
    place_player(90, 195);
    // Any non-zero invincibility blocks the hit, even 1.
    player.invincibility_counter = 1;
    test_player_enemy_collisions();
    EXPECT_FLOAT_EQ(player.energy, 30.0f);
    player.invincibility_counter = 0;
    // A hurt enemy does no contact damage either, and starts no invincibility.
    enemy_no(0).hurt_counter = 3;
    test_player_enemy_collisions();
    EXPECT_FLOAT_EQ(player.energy, 30.0f);
    EXPECT_EQ(player.invincibility_counter, 0);
}

TEST_F(interactions_test, two_enemies_touching_in_one_pass_both_hurt)
{
    add_enemy(yellow_bear_type, 100, 200);
    // This one overlaps the bear too; both current-map hits land in the same pass although the
    // first sets invincibility: 30 - 5 - 5 = 20.
    add_enemy(red_bear_type, 92, 204);
    add_enemy(red_bear_type, 92, 204, 2);  // another map's
    place_player(90, 195);
    test_player_enemy_collisions();
    EXPECT_FLOAT_EQ(player.energy, 20.0f);
    EXPECT_EQ(player.invincibility_counter, 70);
}

TEST_F(interactions_test, energy_goes_below_zero)
{
    add_enemy(yellow_bear_type, 100, 200);
    place_player(90, 195);
    player.energy = 3.0f;
    test_player_enemy_collisions();
    // Energy is not clamped at zero: 3 - 5 = -2.
    EXPECT_FLOAT_EQ(player.energy, -2.0f);
}

// ---- power-ups ------------------------------------------------------------------

TEST_F(interactions_test, each_power_up_type_is_collected_with_its_sound_points_and_picture)
{
    struct {
        const char* what;
        int type;
        // Holds the address of the sample variable and is read only at the check.
        SAMPLE** sound;
        float energy_before, energy_after;
        int keys_after, lives_after;
    } cases[] = {
        {"heart", power_up_heart_type, &power_up_sample_heart, 20.0f, 25.0f, 0, 3},
        {"heart near full", power_up_heart_type, &power_up_sample_heart, 27.0f, 30.0f, 0, 3},
        {"heart at full", power_up_heart_type, &power_up_sample_heart, 30.0f, 30.0f, 0, 3},
        {"key", power_up_key_type, &pickup_key_sample, 30.0f, 30.0f, 1, 3},
        {"one-up", power_up_one_up_type, &one_up_sample, 30.0f, 30.0f, 0, 4},
    };
    for (auto& c : cases) {
        current_level.power_ups.clear();
        picked_up_item.clear();
        started_samples().clear();
        player.init();
        player.energy = c.energy_before;
        player_score = 50;
        player_lives = 3;
        power_up_struct& p = add_power_up(c.type, 60.5f, 100.7f);
        place_player(50, 90);
        test_player_power_up_collisions();
        EXPECT_FALSE(p.active) << c.what;
        // Each pickup adds 100, from 50 to 150.
        EXPECT_EQ(player_score, 150) << c.what;
        // A heart adds 5 up to a cap of 30: 20 goes to 25, 27 to 30, and 30 stays.
        EXPECT_FLOAT_EQ(player.energy, c.energy_after) << c.what;
        EXPECT_EQ(player.keys, c.keys_after) << c.what;
        EXPECT_EQ(player_lives, c.lives_after) << c.what;
        ASSERT_EQ(started_samples().size(), 1u) << c.what;
        EXPECT_EQ(started_samples()[0], *c.sound) << c.what;
        ASSERT_EQ(picked_up_item.size(), 1u) << c.what;
        EXPECT_EQ(picked_up_item[0].type, c.type) << c.what;
        EXPECT_FLOAT_EQ(picked_up_item[0].x, 60.5f) << c.what;
        // The picture starts at the power-up's x and 20 above it, 100.7 - 20 = 80.7, for 40 ticks.
        EXPECT_FLOAT_EQ(picked_up_item[0].y, 80.7f) << c.what;
        EXPECT_EQ(picked_up_item[0].counter, 40) << c.what;
        // The inactive power-up is skipped on the next pass.
        test_player_power_up_collisions();
        EXPECT_EQ(player_score, 150) << c.what << ": collected once";
        EXPECT_EQ(picked_up_item.size(), 1u) << c.what;
    }
}

TEST_F(interactions_test, power_ups_of_an_unknown_type_or_another_map_stay)
{
    // Type 3 matches none of the known kinds and stays active; the key is on map 2.
    add_power_up(3, 60, 100);
    add_power_up(power_up_key_type, 60, 100, 2);
    place_player(50, 90);
    test_player_power_up_collisions();
    EXPECT_TRUE(current_level.power_ups[0].active);
    EXPECT_TRUE(current_level.power_ups[1].active);
    EXPECT_EQ(player_score, 0);
    EXPECT_EQ(player.keys, 0);
    EXPECT_TRUE(picked_up_item.empty());
    EXPECT_TRUE(started_samples().empty());
}

TEST_F(interactions_test, touching_boxes_collect_a_power_up)
{
    add_power_up(power_up_key_type, 64.9f, 100);  // left edge 64, box 15 wide: 64..79
    place_player(49, 90);                          // right edge 63: apart
    test_player_power_up_collisions();
    EXPECT_TRUE(current_level.power_ups[0].active);
    place_player(50, 90);                          // right edge 64
    test_player_power_up_collisions();
    EXPECT_FALSE(current_level.power_ups[0].active);
    // Each new power-up is appended, so this one is power_ups[1]; touching edges count on this
    // side too.
    add_power_up(power_up_key_type, 64, 100);
    place_player(79, 90);                          // left edge on its right edge
    test_player_power_up_collisions();
    EXPECT_FALSE(current_level.power_ups[1].active);
    add_power_up(power_up_key_type, 64, 100);
    // Left edge 80, one past the box's right edge 79: apart.
    place_player(80, 90);
    test_player_power_up_collisions();
    EXPECT_TRUE(current_level.power_ups[2].active);
    EXPECT_EQ(player.keys, 2);
}

}  // namespace
