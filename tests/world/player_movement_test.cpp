// The bear's speeds, jumps and falls on a flat floor or in open air.
#include "tests/world/scripted_world.h"

namespace {

const int floor_cell_row = flat_floor_row;

// Fixture that rebuilds the flat floor world before each test; rising_ticks counts the ticks on
// which y decreased, the first with pad first and the rest with then, until the bear lands or 200
// ticks pass, and expects it to have landed.
class Movement : public ScriptedWorld {
protected:
    void SetUp() override
    {
        ScriptedWorld::SetUp();
        flat_floor_world();
    }
    // Ticks on which the bear moved up, counted until it lands again.
    int rising_ticks(const pad_struct& first, const pad_struct& then)
    {
        float before = player.y;
        tick(first);
        int rising = player.y < before ? 1 : 0;
        for (int i = 0; i < 200 && !player.on_ground; i++) {
            before = player.y;
            tick(then);
            if (player.y < before) rising++;
        }
        EXPECT_TRUE(player.on_ground);
        return rising;
    }
};

TEST_F(Movement, SpeedGrowsFromRestToTheTopSpeedAndFallsBackToRest)
{
    struct {
        pad_struct held;
        float top;
        int ticks_to_rest;
    } cases[] = {{pad_right(), 2.0f, 27}, {pad_run_right(), 3.0f, 40}};
    for (auto c : cases) {
        flat_floor_world();
        tick(c.held);
        // From rest the first tick gains the full 0.15, while later ticks gain only 0.075 net.
        EXPECT_FLOAT_EQ(player.x_velocity, 0.15f);
        // 0.15 of acceleration less 0.075 of ground friction, until the cap.
        while (player.x_velocity < c.top && history.size() < 60) {
            float before = player.x_velocity;
            tick(c.held);
            if (player.x_velocity < c.top) EXPECT_NEAR(player.x_velocity - before, 0.075f, 1e-5);
        }
        for (int i = 0; i < 20; i++) {
            tick(c.held);
            EXPECT_EQ(player.x_velocity, c.top);
        }
        // Rest takes 27 ticks from 2.0 and 40 from 3.0: friction of 0.075 per tick, 2.0 / 0.075 =
        // 26.7 rounded up, 3.0 / 0.075 = 40.
        int rest = ticks_until(pad_none(), 100, [] { return player.x_velocity == 0; });
        EXPECT_EQ(rest, c.ticks_to_rest) << c.top;
    }
}

TEST_F(Movement, LettingGoOfRunAtFullSpeedSlowsToTheWalkSpeedAndHoldsIt)
{
    ticks(pad_run_right(), 60);
    ASSERT_EQ(player.x_velocity, 3.0f);
    ticks(pad_right(), 12);
    // Walk held at run speed loses 0.075 per tick, 12 ticks leaving 2.1; the 30 further ticks
    // bring it down to 2.0, where it then holds.
    EXPECT_NEAR(player.x_velocity, 3.0f - 12 * 0.075f, 1e-4);
    ticks(pad_right(), 30);
    EXPECT_EQ(player.x_velocity, 2.0f);
}

TEST_F(Movement, BothDirectionsHeldMoveLeft)
{
    pad_struct both;
    both.left = both.right = true;
    ticks(both, 10);
    EXPECT_LT(player.x_velocity, 0);
    EXPECT_FALSE(player.facing_right);
    EXPECT_LT(player.x, 100);
}

TEST_F(Movement, DuckingOnTheGroundKeepsTheFeetAndStopsAcceleration)
{
    ticks(pad_right(), 40);
    float feet = player.get_bottom_edge();
    pad_struct duck_right;
    duck_right.down = duck_right.right = true;
    // Ducking shrinks the height from 37 to 25 while the bottom edge stays, so y moves down by 12.
    tick(duck_right);
    EXPECT_EQ(player.height, 25);
    EXPECT_EQ(player.get_bottom_edge(), feet);
    EXPECT_FLOAT_EQ(player.x_velocity, 2.0f - 0.075f);  // friction only
    ticks(duck_right, 5);
    // Six ducked ticks in all: 2.0 - 6 * 0.075 = 1.55.
    EXPECT_FLOAT_EQ(player.x_velocity, 2.0f - 6 * 0.075f);
    tick(pad_right());
    EXPECT_EQ(player.height, 37);
    EXPECT_EQ(player.get_bottom_edge(), feet);
}

TEST_F(Movement, DuckingInTheAirStillAccelerates)
{
    tick(pad_jump());
    pad_struct duck_right;
    duck_right.down = duck_right.right = true;
    // One jump tick then two ducked ticks give 0.15 and 0.30: ducking stops acceleration only on
    // the ground.
    tick(duck_right);
    EXPECT_EQ(player.height, 25);
    EXPECT_FLOAT_EQ(player.x_velocity, 0.15f);  // no friction in the air
    tick(duck_right);
    EXPECT_FLOAT_EQ(player.x_velocity, 0.30f);
}

TEST_F(Movement, AJumpRisesAbout30TicksWithBHeldAnd15WhenLetGo)
{
    struct {
        pad_struct then;
        int rising;
    } cases[] = {{pad_jump(), 30}, {pad_none(), 15}};
    for (auto c : cases) {
        flat_floor_world();
        tick(pad_none());
        EXPECT_NEAR(rising_ticks(pad_jump(), c.then), c.rising, 1);
        // After either jump the feet rest on the last pixel above the floor row, floor_cell_row *
        // 16 - 1.
        EXPECT_EQ(player.get_bottom_edge_int(), floor_cell_row * 16 - 1);
    }
}

TEST_F(Movement, HoldingBGivesOneJumpPerLandingAndRelease)
{
    int jumps = 0;
    bool was_on_ground = true;
    // Counts take-offs over 150 held ticks: one jump, then the landed bear stays down while B
    // stays held; one released tick then lets the next press jump.
    for (int i = 0; i < 150; i++) {
        tick(pad_jump());
        if (was_on_ground && !player.on_ground) jumps++;
        was_on_ground = player.on_ground;
    }
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(player.on_ground);
    tick(pad_none());
    tick(pad_jump());
    EXPECT_FALSE(player.on_ground);
    EXPECT_LT(player.y_velocity, 0);
}

TEST_F(Movement, FallFromRestStopsGrowingAtItsFirstValueAboveSixAfter40Ticks)
{
    current_map.clear();
    current_map.height = 200;
    player.y = 20;
    player.on_ground = false;
    for (int t = 1; t <= 60; t++) {
        float before = player.y_velocity;
        tick(pad_none());
        // Gravity adds 0.15 per tick; 40 ticks sum to about 6.0, so tick 40 may just exceed 6, and
        // from then on the velocity no longer changes.
        if (t < 40) EXPECT_LE(player.y_velocity, 6.0f) << t;
        if (t <= 40) EXPECT_NEAR(player.y_velocity - before, 0.15f, 1e-5) << t;
        if (t > 40) EXPECT_EQ(player.y_velocity, before) << t;
    }
    EXPECT_GT(player.y_velocity, 6.0f);
    EXPECT_LT(player.y_velocity, 6.15f);
}

TEST_F(Movement, WalkingOffALedgeClearsTheGroundFlagAndFallsOneTickLater)
{
    current_map.clear();
    cells(0, 9, floor_cell_row, floor_cell_row, 1);  // floor ends at x = 159
    stand_on(floor_cell_row, 140);
    // Floor cells 0..9 end at x 159; the ground flag clears on the tick the box passes the floor
    // with no fall speed yet, and gravity's 0.15 arrives the tick after.
    int off = ticks_until(pad_right(), 60, [] { return !player.on_ground; });
    ASSERT_GT(off, 0);
    EXPECT_GT(player.x, 159 - player.width);  // the box's columns are past the floor
    EXPECT_EQ(player.y_velocity, 0);
    tick(pad_right());
    EXPECT_FLOAT_EQ(player.y_velocity, 0.15f);
}

TEST_F(Movement, TheMapsLeftAndRightEdgesStopTheBear)
{
    current_map.width = 30;
    stand_on(floor_cell_row, 10);
    // With a 30-cell map the left stop is x 0 and the right stop puts the right edge on 30 * 16 -
    // 1 = 479, each zeroing the speed.
    ticks(pad_run_left(), 20);
    EXPECT_EQ(player.x, 0);
    EXPECT_EQ(player.x_velocity, 0);
    stand_on(floor_cell_row, 440);
    ticks(pad_run_right(), 30);
    EXPECT_EQ(player.get_right_edge(), 30 * 16 - 1);
    EXPECT_EQ(player.x_velocity, 0);
}

TEST_F(Movement, ABearBelowTheGridKeepsFalling)
{
    // y 4850 is far below the grid, so no cell catches the bear and the fall speed passes 6
    // without landing.
    player.y = 300 * 16 + 50;
    player.on_ground = false;
    ticks(pad_none(), 50);
    EXPECT_GT(player.y_velocity, 6.0f);
    EXPECT_FALSE(player.on_ground);
}

TEST(PlayerModel, EdgesHalveTheSizeAsIntegers)
{
    character_class p;
    p.x = 10.75f;
    p.y = 3.5f;
    EXPECT_EQ(p.get_center(), 17.75f);   // 14 / 2 = 7
    EXPECT_EQ(p.get_middle(), 21.5f);    // 37 / 2 = 18
    EXPECT_EQ(p.get_center_int(), 17);
    // The integer edges come from the truncated position: int(10.75) + 14 = 24 and int(3.5) + 37 =
    // 40, while set_right_edge(100) puts x at 100 - 14 = 86.
    EXPECT_EQ(p.get_right_edge_int(), 24);
    EXPECT_EQ(p.get_bottom_edge_int(), 40);
    p.duck();
    EXPECT_EQ(p.get_middle(), 15.5f + 12);  // 25 / 2 = 12
    p.set_right_edge(100);
    EXPECT_EQ(p.x, 86);
}

TEST(PlayerModel, BoxTestsCountTouchingEdgesAsOverlap)
{
    character_class p;  // box 20..34 x 20..57
    struct {
        int l, t, r, b;
        bool overlap;
    } boxes[] = {{34, 57, 40, 60, true},  {35, 20, 40, 30, false}, {0, 0, 20, 20, true},
                 {0, 0, 19, 30, false},   {25, 58, 30, 70, false}, {0, 0, 100, 19, false}};
    // Touching counts: a box starting at the corner (34, 57) overlaps, while one starting at 35 or
    // 58, or ending at 19, does not.
    for (auto b : boxes) EXPECT_EQ(p.ditect_collision(b.l, b.t, b.r, b.b), b.overlap) << b.l << "," << b.t;
    // The centre column is 27.
    EXPECT_TRUE(p.ditect_collision_center(27, 0, 27, 20));
    EXPECT_FALSE(p.ditect_collision_center(28, 0, 40, 100));
    p.x_velocity = 1;
    // With x_velocity 1 the centre column becomes 28, so the post-velocity test finds the box the
    // plain centre test missed.
    EXPECT_TRUE(p.ditect_collision_center_post_v(28, 0, 40, 100));
}

}  // namespace
