// The bear against floors, walls, one-way platforms and ceilings.
#include <algorithm>

#include "tests/world/scripted_world.h"

namespace {

const int floor_cell_row = flat_floor_row;
const int floor_top = 320;

class Collision : public ScriptedWorld {
protected:
    void SetUp() override
    {
        ScriptedWorld::SetUp();
        flat_floor_world();
    }
};

TEST_F(Collision, AFallAtSixPixelsPerTickPutsTheFeetOnThePlatformTopInOneTick)
{
    const int deep_floor_row = 40;  // top at 640
    for (float start_y : {20.0f, 20.5f, 23.25f, 27.0f, 31.75f}) {
        reset_world();
        current_map.height = 60;
        floor_row(deep_floor_row);
        player.y = start_y;
        int landed = ticks_until(pad_none(), 300, [] { return player.on_ground; });
        ASSERT_GT(landed, 41) << start_y;
        const snapshot_struct& before = history[history.size() - 2];
        EXPECT_GT(before.y_velocity, 6.0f) << start_y;
        EXPECT_EQ(player.y_velocity, 0) << start_y;
        EXPECT_EQ((int)player.y + player.height + 1, deep_floor_row * 16) << start_y;
        tick(pad_none());
        EXPECT_EQ((int)player.y + player.height + 1, deep_floor_row * 16) << start_y;
    }
}

TEST_F(Collision, AWallStopsTheBearOnTheLastPixelBeforeIt)
{
    struct {
        pad_struct held;
        int wall_column, code;
        float start_x, resting_x;  // the right edge rests at 479, the left edge at 176
        float hit_speed;           // the speed on the tick before the wall
    } cases[] = {{pad_run_right(), 30, 4, 300, 479 - 14, 3.0f},
                 {pad_right(), 30, 4, 400, 479 - 14, 2.0f},
                 {pad_run_left(), 10, 2, 330, 176, -3.0f},
                 {pad_left(), 10, 2, 250, 176, -2.0f},
                 {pad_run_right(), 30, 11, 300, 479 - 14, 3.0f},
                 {pad_run_left(), 10, 11, 330, 176, -3.0f}};
    for (auto c : cases) {
        flat_floor_world();
        cells(c.wall_column, c.wall_column, 10, floor_cell_row - 1, c.code);
        stand_on(floor_cell_row, c.start_x);
        ticks(c.held, 100);
        EXPECT_EQ(player.x, c.resting_x) << c.wall_column << " " << c.code;
        // At full speed into the wall, the tick that stops the bear puts the
        // edge on the last pixel before it.
        size_t stop = 1;
        while (stop < history.size() && history[stop].x_velocity != 0) stop++;
        ASSERT_LT(stop, history.size());
        EXPECT_EQ(history[stop - 1].x_velocity, c.hit_speed) << c.wall_column << " " << c.code;
        EXPECT_EQ(history[stop].x, c.resting_x) << c.wall_column << " " << c.code;
        EXPECT_EQ(player.x_velocity, 0);
        for (int i = 0; i < 3; i++) {
            tick(c.held);
            EXPECT_EQ(player.x, c.resting_x);
        }
    }
}

TEST_F(Collision, WallsAreProbedAtTheTopEvery16PixelsAndTheFeet)
{
    // Standing the box spans rows 282..319 (cells 17 to 19), ducking 294..319 (18, 19).
    struct {
        bool ducking;
        int wall_row;
        bool stopped;
    } cases[] = {{false, 17, true}, {false, 18, true}, {false, 19, true},
                 {true, 17, false}, {true, 18, true},  {true, 19, true}};
    for (auto c : cases) {
        flat_floor_world();
        cells(30, 30, c.wall_row, c.wall_row, 4);
        stand_on(floor_cell_row, 450);
        player.x_velocity = 2.0f;
        pad_struct held = pad_right();
        held.down = c.ducking;
        ticks(held, 40);  // ducking: friction only, about 26 pixels of slide
        if (c.stopped)
            EXPECT_EQ(player.get_right_edge(), 479) << c.ducking << " " << c.wall_row;
        else
            EXPECT_GT(player.get_right_edge(), 480) << c.ducking << " " << c.wall_row;
    }
}

TEST_F(Collision, OneWayPlatformsLetTheBearUpThroughAndCatchItFromAbove)
{
    // A held jump lifts the feet from 319 to about 252.
    struct {
        int platform_row;
        int feet_after;  // bottom edge once back at rest
    } cases[] = {{17, 271}, {16, 255}, {15, 319}, {18, 287}};
    for (auto c : cases) {
        flat_floor_world();
        cells(0, 20, c.platform_row, c.platform_row, 1);
        tick(pad_none());
        tick(pad_jump());
        ticks_until(pad_jump(), 200, [] { return player.on_ground; });
        EXPECT_EQ(player.get_bottom_edge_int(), c.feet_after) << c.platform_row;
        ticks(pad_none(), 5);
        EXPECT_EQ(player.get_bottom_edge_int(), c.feet_after) << c.platform_row;
        EXPECT_TRUE(player.on_ground);
    }
}

TEST_F(Collision, ACeilingStopsARiseUnderItsBottomEdge)
{
    cells(0, 20, 15, 15, 3);  // ceiling faces, bottom at y = 256
    tick(pad_none());
    tick(pad_jump());
    float top = player.y;
    while (player.y_velocity < 0 || player.y < top) {
        top = std::min(top, player.y);
        tick(pad_jump());
        if (history.size() > 100) break;
    }
    EXPECT_EQ(top, 256);
    ticks_until(pad_jump(), 200, [] { return player.on_ground; });
    EXPECT_EQ(player.get_bottom_edge_int(), floor_top - 1);
}

TEST_F(Collision, TheCeilingProbeRunsFromOnePixelRightOfTheLeftEdgeToTheRightEdge)
{
    // Ceiling cells on row 15 (bottom at y = 256) over columns c1..c2; the
    // rising probe samples x from int(x) + 1 to int(x) + 14.
    struct {
        int c1, c2;
        float start_x;
        bool stopped;
    } cases[] = {{0, 6, 110, true},  {0, 6, 111, false},  // ceiling ends at x = 111
                 {7, 12, 98, true},  {7, 12, 97, false}}; // ceiling starts at x = 112
    for (auto c : cases) {
        flat_floor_world();
        cells(c.c1, c.c2, 15, 15, 3);
        stand_on(floor_cell_row, c.start_x);
        tick(pad_none());
        tick(pad_jump());
        float top = player.y;
        for (int i = 0; i < 100 && !player.on_ground; i++) {
            tick(pad_jump());
            top = std::min(top, player.y);
        }
        if (c.stopped)
            EXPECT_EQ(top, 256) << c.start_x;
        else
            EXPECT_LT(top, 256) << c.start_x;
    }
}

TEST_F(Collision, APlatformUnderOnlyTheLastPixelColumnHoldsButDoesNotCatch)
{
    current_map.clear();
    cells(10, 12, floor_cell_row, floor_cell_row, 1);  // x 160..207
    // Standing: int(x) + 14 = 160 is the only column on the platform.
    stand_on(floor_cell_row, 146);
    ticks(pad_none(), 5);
    EXPECT_TRUE(player.on_ground);
    EXPECT_EQ(player.y_velocity, 0);
    // Falling onto it with the same columns it passes by.
    player.y = 200;
    player.on_ground = false;
    ticks(pad_none(), 40);
    EXPECT_GT(player.get_bottom_edge(), floor_top + 16);
}

}  // namespace
