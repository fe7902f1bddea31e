// The enemy bears: kinds, movement against the map, animation and damage.
#include <gtest/gtest.h>

#include "level/level.h"
#include "level/map.h"
#include "level/tiles.h"
#include "shell/assets.h"
#include "shell/loop.h"
#include "tests/support/headless.h"
#include "world/enemy.h"

namespace {

class enemy_test : public HeadlessTest {
protected:
    // Four small bitmaps are assigned to the bear picture globals so each kind can be told apart
    // by pointer. TearDown clears the globals before destroying the bitmaps, so no global is left
    // pointing at a freed bitmap.
    BITMAP* pics[4] = {};
    void SetUp() override
    {
        HeadlessTest::SetUp();
        current_map.clear();
        current_level.clear();
        current_level.enemies.clear();
        for (BITMAP*& p : pics) p = create_bitmap(4, 4);
        bad_bear_pic1 = pics[0];
        bad_bear_pic2 = pics[1];
        bad_bear2_pic1 = pics[2];
        bad_bear2_pic2 = pics[3];
    }
    void TearDown() override
    {
        current_level.enemies.clear();
        bad_bear_pic1 = bad_bear_pic2 = bad_bear2_pic1 = bad_bear2_pic2 = nullptr;
        for (BITMAP* p : pics) destroy_bitmap(p);
        HeadlessTest::TearDown();
    }
    static void platform_row(int row, int first, int last, int code = 1)
    {
        for (int c = first; c <= last; c++) set_boundry_block(c, row, code);
    }
    // a settled enemy of the kind standing on row 10 at x
    static enemy_class standing(int type, float x, bool right)
    {
        enemy_class e;
        e.init();
        if (type == red_bear_type) e.make_red_bear();
        else e.make_yellow_bear();
        e.x = x;
        // Feet one pixel above row 10's top edge (y + height = top - 1), the position a landed
        // enemy settles at.
        e.y = (float)(block_top_edge(10) - e.height - 1);
        e.facing_right = right;
        e.update_state();  // the first tick applies gravity once and lands
        return e;
    }
};

TEST_F(enemy_test, kinds)
{
    // d keeps init's defaults. The red bear differs by size, energy, a faster animation and the
    // second picture pair. The yellow bear walks at 0.5 and turns at ledges.
    enemy_class d, r, y;
    d.init();
    r.init();
    r.make_red_bear();
    y.init();
    y.make_yellow_bear();
    struct { enemy_class& e; int w, h; float speed, energy; bool off; int period, points; BITMAP* pic; } cases[] = {
        {d, 14, 28, 1.5f, 1.0f, true, 15, 250, pics[0]},
        {r, 12, 24, 1.5f, 2.0f, true, 7, 500, pics[2]},
        {y, 14, 28, 0.5f, 1.0f, false, 18, 250, pics[0]},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.e.width, c.w);
        EXPECT_EQ(c.e.height, c.h);
        EXPECT_FLOAT_EQ(c.e.walk_speed, c.speed);
        EXPECT_FLOAT_EQ(c.e.energy, c.energy);
        EXPECT_FLOAT_EQ(c.e.damage, 5.0f);
        EXPECT_EQ(c.e.walks_off_ledges, c.off);
        EXPECT_EQ(c.e.anim_period, c.period);
        EXPECT_EQ(c.e.points, c.points);
        EXPECT_EQ(c.e.picture, c.pic);
        EXPECT_FALSE(c.e.facing_right);
        EXPECT_FLOAT_EQ(c.e.x, 20.0f);
    }
    // Over 50 calls make_yellow_bear's starting anim_counter must always be one of the four values
    // 0, 2, 16 or 18.
    for (int i = 0; i < 50; i++) {
        y.make_yellow_bear();
        EXPECT_TRUE(y.anim_counter == 0 || y.anim_counter == 2 || y.anim_counter == 16 ||
                    y.anim_counter == 18) << y.anim_counter;
    }
}

TEST_F(enemy_test, landing_leaves_one_empty_pixel_row)
{
    platform_row(10, 0, 19);
    // Whatever the start height, including the fraction 131.5, the bear settles with its feet at
    // 159, just above the top edge 160.
    for (float start : {100.0f, 60.0f, 131.5f}) {
        enemy_class e;
        e.init();
        e.make_yellow_bear();
        e.x = 50;
        e.y = start;
        for (int t = 0; t < 300 && !e.on_ground; t++) e.update_state();
        ASSERT_TRUE(e.on_ground) << start;
        EXPECT_EQ(e.y + e.height, block_top_edge(10) - 1) << start;
        EXPECT_EQ(e.y_velocity, 0.0f);
    }
}

// One tick of a falling yellow bear (28 high) over the platform row 10 (top
// at pixel 160): it lands only when its feet reach the platform in this tick
// and do not touch it yet; the landing cell is the one 8 pixels below.
TEST_F(enemy_test, one_falling_tick)
{
    platform_row(10, 0, 19);
    // Gravity adds 0.15 before the move: 125 + 5.15 gives 130.15. A fall of 60 passes through the
    // 16-pixel row, and feet already below 160 are not caught.
    struct { const char* what; float y, v, y_after; bool on_ground; } cases[] = {
        {"not there yet", 125, 5, 130.15f, false},
        {"lands one row above the platform", 130.15f, 5.15f, 131, true},
        {"from the settle position", 131, 0, 131, true},
        {"landing more than 8 below snaps to the cell above", 120, 12, 115, true},
        {"more than 16 in a tick passes through", 100, 60, 160.15f, false},
        {"feet already in the platform sink on", 133, 1, 134.15f, false},
    };
    for (auto& c : cases) {
        enemy_class e;
        e.init();
        e.make_yellow_bear();
        e.x = 50;
        e.y = c.y;
        e.y_velocity = c.v;
        e.update_state();
        EXPECT_NEAR(e.y, c.y_after, 1e-3) << c.what;
        EXPECT_EQ(e.on_ground, c.on_ground) << c.what;
        if (c.on_ground) EXPECT_EQ(e.y_velocity, 0.0f) << c.what;
    }
}

TEST_F(enemy_test, red_bear_walks_off_a_ledge_and_falls)
{
    // The bear starts facing right at x 140 and walks until nothing is under it. On the tick it
    // leaves the ground its y velocity is still 0, and it then grows 0.15 per tick without the
    // bear turning.
    platform_row(10, 0, 9);  // x 0..159
    enemy_class e = standing(red_bear_type, 140, true);
    ASSERT_TRUE(e.on_ground);
    int left_ground_at = -1;
    for (int t = 0; t < 40 && left_ground_at < 0; t++) {
        bool under = e.at_platform();
        e.update_state();
        if (!e.on_ground) {
            EXPECT_FALSE(under);
            left_ground_at = t;
        }
    }
    ASSERT_GE(left_ground_at, 0);
    EXPECT_EQ(e.y_velocity, 0.0f);
    float v = 0.0f;
    for (int t = 0; t < 5; t++) {
        e.update_state();
        v += 0.15f;
        EXPECT_NEAR(e.y_velocity, v, 1e-5);
    }
    EXPECT_TRUE(e.facing_right);
}

TEST_F(enemy_test, yellow_bear_turns_at_ledges_overhanging_one_more_pixel_on_the_left)
{
    platform_row(10, 5, 9);  // x 80..159
    // On a platform covering x 80..159 the yellow bear paces for 1000 ticks. The assertion inside
    // the loop shows it never leaves the ground.
    enemy_class e = standing(yellow_bear_type, 120, true);
    float most_right = 0, most_left = 1000;
    for (int t = 0; t < 1000; t++) {
        e.update_state();
        most_right = std::max(most_right, e.x);
        most_left = std::min(most_left, e.x);
        ASSERT_TRUE(e.on_ground);
    }
    // Right: turns once the column beyond its box (x + 14) has no platform.
    EXPECT_FLOAT_EQ(most_right, 146.5f);
    // Left: turns only once its own first column (x) has none.
    EXPECT_FLOAT_EQ(most_left, 79.0f);
}

TEST_F(enemy_test, walls_stop_with_one_free_pixel_column)
{
    platform_row(10, 0, 19);
    // Both walls sit in row 9, on top of the platform. The red bear is 12 wide, so it turns at x
    // 192 - 12 - 1 = 179 on the right and at 64 + 1 = 65 on the left, one free column each side.
    set_boundry_block(12, 9, 4);  // right wall: its left face at x 192
    set_boundry_block(3, 9, 2);   // left wall: its right face at x 63
    enemy_class e = standing(red_bear_type, 150, true);
    bool hit_right = false, hit_left = false;
    for (int t = 0; t < 200 && !(hit_right && hit_left); t++) {
        bool was_right = e.facing_right;
        e.update_state();
        if (was_right && !e.facing_right) {
            EXPECT_FLOAT_EQ(e.x, 192 - 12 - 1);
            hit_right = true;
        }
        if (!was_right && e.facing_right) {
            EXPECT_FLOAT_EQ(e.x, 64 + 1);
            hit_left = true;
        }
    }
    EXPECT_TRUE(hit_right);
    EXPECT_TRUE(hit_left);
}

TEST_F(enemy_test, map_edges_turn_the_enemy)
{
    platform_row(10, 0, 19);
    // The standing helper's tick already moved the bear from 2 to 0.5. This tick clamps x at 0 and
    // turns it right. On the right, the right edge is clamped to 20 * 16 - 1 = 319 and the bear
    // turns left.
    enemy_class e = standing(red_bear_type, 2, false);  // one tick: x 0.5
    e.update_state();
    EXPECT_FLOAT_EQ(e.x, 0.0f);
    EXPECT_TRUE(e.facing_right);
    enemy_class r = standing(red_bear_type, 305, true);
    r.update_state();  // 306.5 + 1.5 reaches the edge
    EXPECT_FLOAT_EQ(r.get_right_edge(), 20 * 16 - 1);
    EXPECT_FALSE(r.facing_right);
}

TEST_F(enemy_test, an_enemy_below_the_last_row_leaves_play)
{
    enemy_class e;
    e.init();
    e.make_red_bear();
    // With no platform anywhere the bear falls from y 210, and it dies once it is below the 15
    // rows, that is past y 240.
    e.y = 15 * 16 - 30;
    for (int t = 0; t < 200 && e.alive(); t++) e.update_state();
    EXPECT_TRUE(e.dead());
    EXPECT_GT(e.y, 15 * 16);
}

TEST_F(enemy_test, hurt_time_is_not_extended_by_a_second_hit)
{
    enemy_class e;
    e.init();
    e.make_red_bear();
    // The first hit takes its full damage and sets hurt_counter to 50, which each update lowers. A
    // hit while the counter runs returns 0 and leaves the counter at 49.
    EXPECT_FLOAT_EQ(e.take_and_react_to_damage(1.0f), 1.0f);
    EXPECT_EQ(e.hurt_counter, 50);
    e.update_state();
    EXPECT_EQ(e.hurt_counter, 49);
    EXPECT_FLOAT_EQ(e.take_and_react_to_damage(1.0f), 0.0f);
    EXPECT_EQ(e.hurt_counter, 49);
    EXPECT_TRUE(e.dead());
}

TEST_F(enemy_test, animation_periods)
{
    platform_row(10, 0, 19);
    struct { int type; int period; } cases[] = {{red_bear_type, 8}, {yellow_bear_type, 19}};
    for (auto& c : cases) {
        current_level.enemies.clear();
        current_level.add_enemy(1, c.type, 100, block_top_edge(10) - 30, false);
        enemy_class& e = current_level.enemies[0].enemy;
        // With anim_counter reset to 0, the first picture change comes at tick period + 1 and then
        // every period ticks after that (8 for the red bear, 19 for the yellow).
        e.anim_counter = 0;
        std::vector<int> changes;
        BITMAP* last = e.picture;
        for (int t = 1; t <= 80; t++) {
            update_enemy_animations();
            if (e.picture != last) changes.push_back(t);
            last = e.picture;
        }
        ASSERT_GE(changes.size(), 3u);
        EXPECT_EQ(changes[0], c.period + 1);
        for (size_t i = 1; i < changes.size(); i++) EXPECT_EQ(changes[i] - changes[i - 1], c.period);
    }
}

TEST_F(enemy_test, other_maps_and_the_dead_neither_move_nor_animate)
{
    // The first enemy is on map 2, which is not the current map, and the second has energy 0.
    // Neither moves nor animates, so the update returns false. After switching to map 2 it returns
    // true and that enemy falls.
    current_level.add_enemy(2, red_bear_type, 100, 50, false);
    current_level.add_enemy(1, red_bear_type, 100, 50, false);
    current_level.enemies[1].enemy.energy = 0;
    EXPECT_FALSE(update_enemy_animations());
    for (auto& p : current_level.enemies) {
        EXPECT_FLOAT_EQ(p.enemy.y, 50.0f);
        EXPECT_EQ(p.enemy.anim_counter, 0);
    }
    current_level.current_map_index = 2;
    EXPECT_TRUE(update_enemy_animations());
    EXPECT_GT(current_level.enemies[0].enemy.y, 50.0f);
}

TEST_F(enemy_test, debug_box_draws_around_the_enemy)
{
    enemy_class e;
    e.init();
    // Corners at (40, 30) and (40 + 14, 30 + 28) are drawn in one colour, and pixel (47, 30) on
    // the top edge in the other.
    e.x = 40;
    e.y = 30;
    clear_to_color(buffer, 0);
    e.draw_bounding_box(buffer);
    EXPECT_EQ(getpixel(buffer, 40, 30), makecol(125, 255, 255));
    EXPECT_EQ(getpixel(buffer, 54, 58), makecol(125, 255, 255));
    EXPECT_EQ(getpixel(buffer, 47, 30), makecol(25, 148, 148));
}

}  // namespace
