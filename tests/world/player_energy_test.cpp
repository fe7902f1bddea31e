// The bear's energy, its hits and its keys.
#include <gtest/gtest.h>

#include "world/player.h"

namespace {

// Each case uses a fresh character at its default energy of 30, so 5 damage returns 25 in every
// case, even while invincible; the push is -2 facing right and +2 facing left whatever the speed
// before, knock-back 0 keeps the speed, and a running counter of 12 is not restarted to 70.
TEST(player_energy, a_hit_takes_energy_starts_invincibility_once_and_pushes_back_at_a_set_speed)
{
    struct {
        const char* what;
        bool facing_right;
        float vx;
        int invincible, knockback;
        float push;
        int after;
    } cases[] = {
        {"facing right, running", true, 3.0f, 0, 1, -2.0f, 70},
        {"facing right, walking back", true, -1.0f, 0, 1, -2.0f, 70},
        {"facing left", false, -2.0f, 0, 1, 2.0f, 70},
        {"still invincible", true, 1.0f, 12, 1, -2.0f, 12},
        {"no knock-back", true, 1.0f, 0, 0, 1.0f, 70},
    };
    for (auto& c : cases) {
        character_class bear;
        bear.facing_right = c.facing_right;
        bear.x_velocity = c.vx;
        bear.invincibility_counter = c.invincible;
        bear.knockback = c.knockback;
        EXPECT_FLOAT_EQ(bear.take_and_react_to_damage(5.0f), 25.0f) << c.what;
        EXPECT_FLOAT_EQ(bear.x_velocity, c.push) << c.what;
        EXPECT_EQ(bear.invincibility_counter, c.after) << c.what;
    }
    character_class weak;
    weak.energy = 3.0f;
    // Energy is not clamped at zero: 3 - 5 gives -2.
    EXPECT_FLOAT_EQ(weak.take_and_react_to_damage(5.0f), -2.0f) << "energy goes below 0";
}

TEST(player_energy, energy_up_stops_at_the_maximum)
{
    // Energy up caps at 30 but has no floor: -2 + 5 is 3.
    struct { float before, after; } cases[] = {{20.0f, 25.0f}, {27.0f, 30.0f}, {30.0f, 30.0f}, {-2.0f, 3.0f}};
    for (auto& c : cases) {
        character_class bear;
        bear.energy = c.before;
        EXPECT_FLOAT_EQ(bear.energy_up(5), c.after) << c.before;
        EXPECT_FLOAT_EQ(bear.energy, c.after) << c.before;
    }
}

TEST(player_energy, keys_are_gained_and_spent_never_below_none)
{
    character_class bear;
    EXPECT_EQ(bear.get_keys(), 0);
    // Using a key with none returns -1 but leaves the count at 0.
    EXPECT_EQ(bear.use_key(), -1);
    EXPECT_EQ(bear.get_keys(), 0);
    EXPECT_EQ(bear.pickup_key(), 1);
    EXPECT_EQ(bear.pickup_key(), 2);
    EXPECT_EQ(bear.use_key(), 1);
    EXPECT_EQ(bear.use_key(), 0);
    EXPECT_EQ(bear.use_key(), -1);
    EXPECT_EQ(bear.get_keys(), 0);
}

TEST(player_energy, invincibility_counts_down_with_the_movement_step_to_zero)
{
    character_class bear;
    bear.invincibility_counter = 2;
    bear.on_ground = true;
    bear.update_state();
    EXPECT_EQ(bear.invincibility_counter, 1);
    bear.update_state();
    // The counter drops one per update_state and then stays at 0: 2, 1, 0, 0.
    bear.update_state();
    EXPECT_EQ(bear.invincibility_counter, 0);
}

}  // namespace
