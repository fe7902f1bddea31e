// Ramps: their pixel geometry, and the bear walking up and down both kinds.
#include <cmath>

#include "platform/i_keywait.h"
#include "tests/world/scripted_world.h"
#include "world/ramps.h"

namespace {

ramp_class make_ramp(int id, int bottom_x, int bottom_y, int top_x, int top_y)
{
    ramp_class r;
    r.id = id;
    r.bottom_x = bottom_x;
    r.bottom_y = bottom_y;
    r.top_x = top_x;
    r.top_y = top_y;
    return r;
}

TEST(RampGeometry, CornersEdgesAndDirection)
{
    struct {
        ramp_class r;
        int bottom_map_x, bottom_map_y, top_map_x, top_map_y, left, right;
        bool up_right;
    } cases[] = {
        {make_ramp(1, 3, 10, 6, 7), 48, 175, 111, 112, 48, 111, true},
        {make_ramp(1, 3, 10, 0, 7), 63, 175, 0, 112, 0, 63, false},
        {make_ramp(1, 3, 10, 3, 7), 48, 175, 63, 112, 48, 63, true},
    };
    for (auto c : cases) {
        EXPECT_EQ(c.r.get_bottom_map_x(), c.bottom_map_x);
        EXPECT_EQ(c.r.get_bottom_map_y(), c.bottom_map_y);
        EXPECT_EQ(c.r.get_top_map_x(), c.top_map_x);
        EXPECT_EQ(c.r.get_top_map_y(), c.top_map_y);
        EXPECT_EQ(c.r.get_left_edge(), c.left);
        EXPECT_EQ(c.r.get_right_edge(), c.right);
        EXPECT_EQ(c.r.get_up_going_right(), c.up_right);
    }
    EXPECT_EQ(ramp_line_y(make_ramp(1, 3, 10, 6, 7), 80), 143.0f);
    EXPECT_EQ(ramp_line_y(make_ramp(1, 3, 10, 0, 7), 31), 143.0f);
    EXPECT_FLOAT_EQ(ramp_line_y(make_ramp(1, 3, 10, 3, 7), 63), 112.0f);
}

// Two floors joined by a ramp: a steep one (45 degrees over four cells, the
// upper floor's top at y = 112) or a gentle one (two cells up over eight, the
// upper floor's top at y = 144).  The lower floor's top is y = 176.
struct ramp_world_struct {
    bool rises_right, steep;
    float bottom_px, bottom_py, top_px, top_py;  // the line's ends, in pixels
};
const ramp_world_struct steep_right = {true, true, 48, 175, 111, 112};
const ramp_world_struct steep_left = {false, true, 175, 175, 112, 112};
const ramp_world_struct gentle_right = {true, false, 48, 175, 175, 144};
const ramp_world_struct gentle_left = {false, false, 175, 175, 48, 144};

class Ramps : public ScriptedWorld {
protected:
    ramp_world_struct world = steep_right;

    void build(const ramp_world_struct& w, int ramp_id = 1)
    {
        reset_world();
        world = w;
        floor_row(11);
        int upper_row = w.steep ? 7 : 9;
        int far = w.steep ? 7 : 11;  // first column past the ramp's high end
        if (w.rises_right) {
            current_map.ramps.push_back(make_ramp(ramp_id, 3, 10, far - 1, upper_row));
            cells(far, current_map.width - 1, upper_row, upper_row, 1);
        } else {
            current_map.ramps.push_back(make_ramp(ramp_id, 10, 10, 14 - far, upper_row));
            cells(0, 13 - far, upper_row, upper_row, 1);
        }
    }
    int upper_row() const { return world.steep ? 7 : 9; }
    // The line at column c, from its two ends.
    double line_at(int c) const
    {
        return world.bottom_py +
               (c - world.bottom_px) * (world.top_py - world.bottom_py) / (world.top_px - world.bottom_px);
    }

    // Walks until the bear has been on the ramp and has left it again;
    // every tick on it the feet must be on the line under the centre.
    bool walk_across(const pad_struct& held)
    {
        bool was_on = false;
        for (int i = 0; i < 300; i++) {
            tick(held);
            if (player.ramp_id != -1) {
                was_on = true;
                EXPECT_TRUE(player.on_ground);
                EXPECT_NEAR(player.get_bottom_edge(), line_at(player.get_center_int()), 1e-3);
            } else if (was_on) {
                break;
            }
        }
        ticks(held, 10);
        return was_on;
    }
};

TEST_F(Ramps, WalkingUpAndDownBothKindsFollowsTheLineToTheOtherFloor)
{
    struct {
        ramp_world_struct w;
        bool from_upper;
        float start_x;
        pad_struct held;
        float end_feet;  // bottom edge on the other floor
    } cases[] = {
        {steep_right, false, 10, pad_right(), 111},   {steep_left, false, 250, pad_left(), 111},
        {steep_right, false, 10, pad_run_right(), 111}, {gentle_right, false, 10, pad_right(), 143},
        {gentle_left, false, 250, pad_left(), 143},   {gentle_right, true, 250, pad_left(), 175},
        {gentle_left, true, 10, pad_right(), 175},    {gentle_left, true, 10, pad_run_right(), 175},
    };
    for (auto c : cases) {
        build(c.w);
        stand_on(c.from_upper ? upper_row() : 11, c.start_x);
        EXPECT_TRUE(walk_across(c.held)) << c.w.rises_right << c.w.steep << " " << c.start_x;
        EXPECT_EQ(player.ramp_id, -1);
        EXPECT_TRUE(player.on_ground);
        EXPECT_EQ(player.y_velocity, 0);
        EXPECT_NEAR(player.get_bottom_edge(), c.end_feet, 2.0f) << c.w.rises_right << c.w.steep;
    }
}

// Ramps built as the levels build them: solid ground under both floors, the
// lower floor going on at the foot of the low cell and the upper ground at the
// height of the high cell.  The cell under the low end has no faces (the line
// dips into it there) and the upper ground's cell beside the high end has only
// a top face (the feet on the line are inside its row).
class RampsInSolidGround : public Ramps {
protected:
    void build_in_ground(const ramp_world_struct& w)
    {
        build(w);
        cells(0, current_map.width - 1, 11, 13, 11);
        int beside = w.rises_right ? (w.steep ? 7 : 11) : (w.steep ? 6 : 2);
        int step = w.rises_right ? 1 : -1;
        for (int c = beside + step; c >= 0 && c < current_map.width; c += step) cells(c, c, upper_row(), 10, 11);
        cells(beside, beside, upper_row(), upper_row(), 1);
        int low = w.rises_right ? 3 : 10;
        cells(low, low, 11, 11, empty_block);
    }
    // Holds the pad until the centre column is more than a cell beyond the
    // pixel column end_x on the pad's side; returns false when five seconds pass first.
    bool walk_a_cell_past(const pad_struct& held, float end_x)
    {
        int direction = held.right ? 1 : -1;
        return ticks_until(held, 500, [&] { return direction * (player.get_center_int() - end_x) > 16; }) > 0;
    }
};

TEST_F(RampsInSolidGround, WalkingUpOverTheHighEndAndBackDownPastTheLowEndNeedsNoJump)
{
    struct {
        ramp_world_struct w;
        float start_x;
        pad_struct up, down;
    } cases[] = {
        {steep_right, 10, pad_right(), pad_left()},        {steep_left, 250, pad_left(), pad_right()},
        {gentle_right, 10, pad_right(), pad_left()},       {gentle_left, 250, pad_left(), pad_right()},
        {steep_right, 10, pad_run_right(), pad_run_left()}, {gentle_left, 250, pad_run_left(), pad_run_right()},
    };
    for (auto c : cases) {
        build_in_ground(c.w);
        stand_on(11, c.start_x);
        const char* what = c.w.rises_right ? (c.w.steep ? "steep right" : "gentle right")
                                           : (c.w.steep ? "steep left" : "gentle left");
        // Up: on the ground beyond the high end, the feet on its top face.
        ASSERT_TRUE(walk_a_cell_past(c.up, c.w.top_px)) << what << ": stopped at x " << player.x << ", y " << player.y;
        EXPECT_EQ(player.ramp_id, -1) << what;
        EXPECT_TRUE(player.on_ground) << what;
        EXPECT_EQ(player.get_bottom_edge(), upper_row() * 16 - 1) << what;
        // Down: on the lower floor beyond the low end.
        ASSERT_TRUE(walk_a_cell_past(c.down, c.w.bottom_px)) << what << ": stopped at x " << player.x << ", y " << player.y;
        ticks(pad_none(), 30);
        EXPECT_EQ(player.ramp_id, -1) << what;
        EXPECT_TRUE(player.on_ground) << what;
        EXPECT_EQ(player.get_bottom_edge(), 175) << what;
    }
}

TEST_F(Ramps, WalkingOffTheTopOfASteepRampFliesOverItToTheFloorBelow)
{
    // The feet fall slower than the 45-degree line drops under a walking
    // bear, so they never cross it.
    for (auto w : {steep_right, steep_left}) {
        build(w);
        stand_on(7, w.rises_right ? 200 : 20);
        EXPECT_FALSE(walk_across(w.rises_right ? pad_left() : pad_right()));
        EXPECT_EQ(player.get_bottom_edge(), 175);
        EXPECT_TRUE(player.on_ground);
    }
}

TEST_F(Ramps, WalkingUpAttachesWhenTheNextStepCarriesTheCentreOntoTheFirstColumn)
{
    // The judge looks after this tick's step: the centre is still short of
    // the ramp, and one more step reaches its first column.
    struct {
        ramp_world_struct w;
        float start_x;
        pad_struct held;
        int first_column, direction;
    } cases[] = {{steep_right, 10, pad_right(), 48, 1},   {steep_left, 250, pad_left(), 175, -1},
                 {gentle_right, 10, pad_run_right(), 48, 1}, {gentle_left, 250, pad_run_left(), 175, -1}};
    for (auto c : cases) {
        build(c.w);
        stand_on(11, c.start_x);
        int on = ticks_until(c.held, 200, [] { return player.ramp_id != -1; });
        ASSERT_GT(on, 0) << c.first_column;
        EXPECT_GT(c.direction * (c.first_column - player.get_center_int()), 0) << c.first_column;
        EXPECT_GE(c.direction * (player.get_center_int() + player.x_velocity - c.first_column), 0);
        tick(c.held);
        EXPECT_GE(c.direction * (player.get_center_int() - c.first_column), 0) << c.first_column;
    }
}

TEST_F(Ramps, MovingLeftOffTheTopOfARampRisingLeftStandsOnTheFloorInThatTick)
{
    // The box reaches over the upper floor while the centre is still on the
    // ramp; the tick that takes the bear off puts its feet on the floor's top.
    for (auto w : {steep_left, gentle_left}) {
        build(w);
        stand_on(11, 250);
        int off = ticks_until(pad_left(), 300, [] {
            return player.ramp_id == -1 && player.get_bottom_edge() < 175;
        });
        ASSERT_GT(off, 0) << w.steep;
        EXPECT_NE(history[history.size() - 2].ramp_id, -1) << w.steep;
        EXPECT_TRUE(player.on_ground);
        EXPECT_EQ(player.y_velocity, 0);
        EXPECT_EQ(player.get_bottom_edge(), upper_row() * 16 - 1) << w.steep;
        EXPECT_GT(player.get_center_int(), w.top_px);  // the centre had not left the ramp
        ticks(pad_left(), 30);
        EXPECT_EQ(player.get_bottom_edge(), upper_row() * 16 - 1) << w.steep;
    }
}

TEST_F(Ramps, ARampWithANegativeIdIsNeverAttached)
{
    build(steep_right, -5);
    stand_on(11, 10);
    for (int i = 0; i < 100; i++) {
        tick(pad_right());
        EXPECT_EQ(player.ramp_id, -1);
        EXPECT_EQ(player.get_bottom_edge(), 175);
    }
    EXPECT_GT(player.x, 120);  // walked along the lower floor past the ramp
}

// The judge stops at the first ramp whose line the feet cross, even when that
// ramp refuses the bear: a second ramp on the same line is not looked at.
TEST_F(Ramps, ARefusedRampEndsTheJudgeBeforeALaterRampOnTheSameLine)
{
    build(steep_right, -5);
    current_map.ramps.push_back(make_ramp(2, 3, 10, 6, 7));
    stand_on(11, 10);
    for (int i = 0; i < 100; i++) {
        tick(pad_right());
        EXPECT_EQ(player.ramp_id, -1);
    }
    // With the order reversed the usable ramp comes first and carries the bear up.
    build(steep_right, 2);
    current_map.ramps.push_back(make_ramp(-5, 3, 10, 6, 7));
    stand_on(11, 10);
    bool attached = false;
    for (int i = 0; i < 100 && !attached; i++) {
        tick(pad_right());
        attached = player.ramp_id == 2;
    }
    EXPECT_TRUE(attached);
}

TEST_F(Ramps, JumpingDetachesAtOnceAndTheFallAttachesAgainOnTheLine)
{
    build(steep_right);
    stand_on(11, 10);
    ticks_until(pad_right(), 200, [] { return player.get_center_int() >= 60; });
    ticks_until(pad_none(), 100, [] { return player.x_velocity == 0; });  // friction on the ramp
    ASSERT_NE(player.ramp_id, -1);
    tick(pad_jump());
    EXPECT_EQ(player.ramp_id, -1);
    EXPECT_LT(player.y_velocity, 0);
    int on = ticks_until(pad_jump(), 100, [] { return player.ramp_id != -1; });
    ASSERT_GT(on, 10);
    EXPECT_NEAR(player.get_bottom_edge(), line_at(player.get_center_int()), 1e-3);
    EXPECT_EQ(player.y_velocity, 0);
}

TEST_F(Ramps, AFallOntoTheMiddleOfARampAttachesWhereTheFeetCrossTheLine)
{
    build(steep_left);
    player.x = 140 - 7;  // centre column 140, line at y = 140
    player.y = 20;
    int on = ticks_until(pad_none(), 100, [] { return player.ramp_id != -1; });
    ASSERT_GT(on, 0);
    EXPECT_FLOAT_EQ(player.get_bottom_edge(), 140.0f);
    ticks(pad_none(), 20);
    EXPECT_FLOAT_EQ(player.get_bottom_edge(), 140.0f);
    EXPECT_TRUE(player.on_ground);
}

TEST_F(Ramps, AnUnknownRampShowsTheBoxAndGivesMinusOne)
{
    build(steep_right);
    int waits = key_waits_so_far();
    clear_black_buffer();
    EXPECT_EQ(point_on_ramp_y(7, 80), -1.0f);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    EXPECT_TRUE(screen_shows_error_box("cannot find ramp"));
    EXPECT_EQ(point_on_ramp_y(1, 80), 143.0f);
    EXPECT_EQ(point_on_ramp_y(-1, 80), -1.0f);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
}

}  // namespace
