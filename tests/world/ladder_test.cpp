// Climbing: getting on, climbing, the ladder's top, getting off.
#include "tests/world/scripted_world.h"

namespace {

const int floor_cell_row = 20;    // floor top at y = 320
const int ladder_column = 10;     // x 160..175
const int ladder_top_row = 12;    // the ladder covers rows 12..19 (y 192..319)

class Ladder : public ScriptedWorld {
protected:
    void SetUp() override
    {
        ScriptedWorld::SetUp();
        floor_row(floor_cell_row);
        cells(ladder_column, ladder_column, ladder_top_row, floor_cell_row - 1, ladder_block);
        stand_on(floor_cell_row, 155);  // centre column 162, on the ladder
        tick(pad_none());
    }
    // Climbs up for n ticks from the floor.
    void climb_up(int n) { ticks(pad_up(), n); }
};

TEST_F(Ladder, UpOverALadderPutsTheBearInItsColumnAndClimbsAtOneAndAHalf)
{
    tick(pad_up());
    EXPECT_EQ(player.ladder_x, ladder_column * 16 + 7);
    EXPECT_EQ(player.x, ladder_column * 16);
    for (int i = 0; i < 20; i++) {
        float before = player.y;
        tick(pad_up());
        EXPECT_FLOAT_EQ(before - player.y, 1.5f);
        EXPECT_EQ(player.x, ladder_column * 16);
    }
}

TEST_F(Ladder, NoDirectionHoldsTheBearStillWithoutGravity)
{
    climb_up(20);
    float y = player.y;
    ticks(pad_none(), 30);
    EXPECT_EQ(player.y, y);
    EXPECT_NE(player.ladder_x, 0);
}

TEST_F(Ladder, AtTheTopHoldingUpStopsWithTheMiddleOnTheTopCellAndBJumpsOff)
{
    climb_up(150);
    float y = player.y;
    ticks(pad_up(), 10);
    EXPECT_EQ(player.y, y);
    EXPECT_EQ(player.y_velocity, 0);
    EXPECT_EQ(player.get_middle_int() / 16, ladder_top_row);
    EXPECT_NE(player.ladder_x, 0);

    tick(pad_jump());
    EXPECT_EQ(player.ladder_x, 0);
    EXPECT_FLOAT_EQ(player.y_velocity, -4.5f + 0.15f);
    EXPECT_LT(player.y, y);
    // Holding B does not jump again, in the air or after landing.
    int landed = ticks_until(pad_jump(), 200, [] { return player.on_ground; });
    EXPECT_GT(landed, 0);
}

TEST_F(Ladder, ClimbingDownOntoTheFloorLandsAndTheNextTickOfDownLetsGo)
{
    climb_up(40);
    int landed = ticks_until(pad_down(), 200, [] { return player.on_ground; });
    ASSERT_GT(landed, 0);
    EXPECT_EQ(player.get_bottom_edge_int(), floor_cell_row * 16 - 1);
    EXPECT_NE(player.ladder_x, 0);
    tick(pad_down());
    EXPECT_EQ(player.ladder_x, 0);
    tick(pad_down());
    EXPECT_EQ(player.height, 25);  // ducking again off the ladder
}

TEST_F(Ladder, SidewaysOnALadderCreepsOneAccelerationStepPerTickUntilTheCentreLeaves)
{
    climb_up(40);
    float y = player.y;
    int off = ticks_until(pad_left(), 200, [] { return player.ladder_x == 0; });
    ASSERT_GT(off, 0);
    // The centre was on the column until the tick that read it off the ladder.
    const snapshot_struct& before = history[history.size() - 2];
    EXPECT_LT((int)(before.x + 7), ladder_column * 16);
    EXPECT_NEAR(before.x, ladder_column * 16 - 0.15f * (off - 1), 1e-3);
    EXPECT_EQ(before.y, y);
    ticks(pad_none(), 10);
    EXPECT_GT(player.y, y);  // off the ladder gravity takes it
}

TEST_F(Ladder, BWhileClimbingJumpsOffOncePerPress)
{
    climb_up(30);
    pad_struct up_b = pad_up();
    up_b.b = true;
    tick(up_b);
    EXPECT_EQ(player.ladder_x, 0);
    EXPECT_LT(player.y_velocity, -4.0f);
    EXPECT_FALSE(release_b);
}

TEST_F(Ladder, DownClimbsDownWithoutDucking)
{
    climb_up(30);
    tick(pad_none());
    float y = player.y;
    tick(pad_down());
    EXPECT_EQ(player.height, 37);
    EXPECT_FLOAT_EQ(player.y_velocity, 1.5f);
    EXPECT_FLOAT_EQ(player.y - y, 1.5f);
}

TEST_F(Ladder, DownRightAfterClimbingFromTheFloorLetsGoForOneTick)
{
    // Climbing never stands still, so the ground flag of the floor it left
    // stays set; the first down takes the bear off, the next grabs again.
    climb_up(30);
    tick(pad_down());
    EXPECT_EQ(player.ladder_x, 0);
    EXPECT_FALSE(player.on_ground);
    tick(pad_down());
    EXPECT_NE(player.ladder_x, 0);
    EXPECT_FLOAT_EQ(player.y_velocity, 1.5f);
}

TEST_F(Ladder, ALadderGoesOnThroughAFloorBesideItUpAndDown)
{
    // A floor of platform-and-ceiling cells on row 12 on both sides of a
    // ladder that now reaches up to row 8.  Creeping left first puts the box
    // over the floor cells next to the ladder column, so only the ladder under
    // the centre lets the head and then the feet through.
    const int upper_floor_row = 12, new_top_row = 8;
    cells(0, 20, upper_floor_row, upper_floor_row, 9);
    cells(ladder_column, ladder_column, new_top_row, floor_cell_row - 1, ladder_block);
    pad_struct up_left = pad_up();
    up_left.left = true;
    ticks(up_left, 14);
    ASSERT_NE(player.ladder_x, 0);
    ASSERT_LT((int)player.x + 1, ladder_column * 16);  // the rising probe reaches column 9
    climb_up(150);
    EXPECT_NE(player.ladder_x, 0);
    EXPECT_EQ(player.get_middle_int() / 16, new_top_row);
    EXPECT_LT(player.get_bottom_edge(), upper_floor_row * 16);  // the feet above the floor
    EXPECT_FALSE(player.on_ground);

    // Held still with the floor right under the feet: on a ladder that does
    // not count as standing, so down climbs on instead of letting go.
    player.y = (float)(upper_floor_row * 16 - player.height - 1);
    tick(pad_none());
    EXPECT_FALSE(player.on_ground);
    tick(pad_down());
    EXPECT_NE(player.ladder_x, 0);
    EXPECT_FLOAT_EQ(player.y_velocity, 1.5f);

    int landed = ticks_until(pad_down(), 300, [] { return player.on_ground; });
    ASSERT_GT(landed, 0);
    EXPECT_NE(player.ladder_x, 0);
    EXPECT_EQ(player.get_bottom_edge_int(), floor_cell_row * 16 - 1);  // the lower floor
}

}  // namespace
