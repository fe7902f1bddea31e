// The effect lists: puffs, blood drops, pickup pictures, floating numbers,
// their ticks, their drawing and the emptying of the round's lists.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/world/play_world.h"
#include "world/effects.h"

namespace {

class effects_test : public PlayWorld {
protected:
    // PlayWorld's setup runs first, then the buffer is cleared to 0, so every pixel probe below
    // reads 0 as "nothing drawn there".
    void SetUp() override
    {
        PlayWorld::SetUp();
        clear_to_color(buffer, 0);
    }
    // Sets the boundary code of columns c1..c2, both inclusive, in the single row given, through
    // set_boundry_block.
    static void cells(int c1, int c2, int row, int code)
    {
        for (int c = c1; c <= c2; c++) set_boundry_block(c, row, code);
    }
    // set_coordinate takes ints, so the float x and y are written again afterwards to keep their
    // fractions; a drop at 110.9 really starts at 110.9.
    static blood_drop_class drop_at(float x, float y, float vx, float vy)
    {
        blood_drop_class d;
        d.set_coordinate((int)x, (int)y);
        d.set_velocity(vx, vy);
        d.x = x;
        d.y = y;
        return d;
    }
    static bool lit(int x, int y) { return getpixel(buffer, x, y) != 0; }
    static int poof_colour() { return picture_colour(15); }
};

// ---- puffs ----------------------------------------------------------------

TEST_F(effects_test, a_puff_shows_for_nineteen_ticks_centred_on_its_point)
{
    // Fractional camera values show truncation rather than rounding: 10.9 gives 10 and 4.2 gives
    // 4, so the 16 x 16 puff centred on (100, 60) starts at 100 - 8 - 10 = 82 and 60 - 8 - 4 = 48.
    camera_x = 10.9f;
    camera_y = 4.2f;
    poof_class p;
    p.set_coordinates(100, 60);
    EXPECT_EQ(p.counter, 20);
    poofs.push_back(p);
    // Each tick updates before it draws, so a counter that starts at 20 gives 19 drawn frames out
    // of the 25 ticks.
    int shown = 0;
    for (int t = 0; t < 25; t++) {
        update_poofs();
        clear_to_color(buffer, 0);
        draw_poofs(buffer);
        // 16 x 16 centred on (100, 60), less the camera truncated: top-left (82, 48)
        if (getpixel(buffer, 83, 48) == poof_colour()) {
            shown++;
            // Column 82 is the picture's transparent first column, 98 is one past its 16-wide span
            // (82 + 16), and (97, 63) is its lit bottom-right corner.
            EXPECT_EQ(getpixel(buffer, 82, 48), 0) << "the masked column";
            EXPECT_EQ(getpixel(buffer, 98, 48), 0);
            EXPECT_EQ(getpixel(buffer, 97, 63), poof_colour());
        }
    }
    EXPECT_EQ(shown, 19);
}

TEST_F(effects_test, finished_puffs_wait_for_the_last_one_then_leave_one_a_tick)
{
    // The list is pruned only once no puff is still running. The first puff ends at tick 20 but
    // stays in the list until the second, added after tick 10, ends at tick 30. After that one
    // puff leaves on each tick.
    poof_class p;
    p.set_coordinates(10, 10);
    poofs.push_back(p);
    for (int t = 1; t <= 10; t++) update_poofs();
    // A copy of p, which was never updated itself, so this puff starts again at counter 20.
    poofs.push_back(p);
    for (int t = 11; t <= 29; t++) {
        update_poofs();
        ASSERT_EQ(poofs.size(), 2u) << "tick " << t;
    }
    // A finished puff stays at counter 0 rather than going below it.
    EXPECT_EQ(poofs[0].counter, 0);
    update_poofs();  // tick 30: the second one ends
    EXPECT_EQ(poofs.size(), 1u);
    update_poofs();
    EXPECT_TRUE(poofs.empty());
    update_poofs();
    EXPECT_TRUE(poofs.empty());
}

TEST_F(effects_test, no_puff_picture_draws_nothing)
{
    poof_class p;
    p.set_coordinates(100, 60);
    poofs.push_back(p);
    // With the puff picture pointer null, draw_poofs draws nothing anywhere on the 320 x 240
    // buffer.
    poof = nullptr;
    draw_poofs(buffer);
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++) ASSERT_EQ(getpixel(buffer, x, y), 0);
}

// ---- blood drops ----------------------------------------------------------

TEST_F(effects_test, drops_start_from_one_point_with_speeds_from_two_random_numbers)
{
    // Reseeding replays the same rand sequence. Each drop takes two numbers, the first for y and
    // the second for x, so drop i uses r[2i] and r[2i + 1].
    srand(41);
    int r[6];
    for (int& v : r) v = rand();
    srand(41);
    make_drops(3, 10.7f, 20.2f);
    ASSERT_EQ(blood_drops.size(), 3u);
    for (int i = 0; i < 3; i++) {
        const blood_drop_class& d = blood_drops[i];
        // The start point is truncated: 10.7 becomes 10 and 20.2 becomes 20. Drops made this way
        // live 500 ticks, where a default drop has 600.
        EXPECT_FLOAT_EQ(d.x, 10.0f);
        EXPECT_FLOAT_EQ(d.y, 20.0f);
        EXPECT_EQ(d.life, 500);
        EXPECT_FALSE(d.landed);
        EXPECT_FLOAT_EQ(d.x_velocity, (float)(r[2 * i + 1] % 500) / 100.0f - 2.5f);
        EXPECT_FLOAT_EQ(d.y_velocity, (float)(r[2 * i] % 400) / 100.0f - 4.0f);
    }
    blood_drops.clear();
    srand(41);
    // make_drops2 swaps the spreads: x from r % 400 gives -2.0 to 1.99, and y from r % 500 gives
    // -5.0 to -0.01, so these drops fly higher and less wide.
    make_drops2(3, 10.7f, 20.2f);
    ASSERT_EQ(blood_drops.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(blood_drops[i].x_velocity, (float)(r[2 * i + 1] % 400) / 100.0f - 2.0f);
        EXPECT_FLOAT_EQ(blood_drops[i].y_velocity, (float)(r[2 * i] % 500) / 100.0f - 5.0f);
    }
}

TEST_F(effects_test, drops_fly_up_and_sideways_within_their_spread)
{
    srand(3);
    // 2000 drops cover the whole spread. A negative count adds nothing, so the size stays 2000.
    // The bounds 2.491 and -0.009 are the extremes 2.49 and -0.01 with room for float error.
    make_drops(2000, 0, 0);
    make_drops(-4, 0, 0);
    ASSERT_EQ(blood_drops.size(), 2000u);
    for (const blood_drop_class& d : blood_drops) {
        EXPECT_GE(d.x_velocity, -2.5f);
        EXPECT_LE(d.x_velocity, 2.491f);
        EXPECT_GE(d.y_velocity, -4.0f);
        EXPECT_LE(d.y_velocity, -0.009f);
    }
    blood_drop_class fresh;
    EXPECT_EQ(fresh.life, 600);
    EXPECT_FLOAT_EQ(fresh.x_velocity + fresh.y_velocity + fresh.x + fresh.y, 0.0f);
}

TEST_F(effects_test, a_falling_drop_rests_on_the_row_above_the_platform)
{
    // Row 20 starts at y 20 * 16 = 320. In every case, slow, fast or falling 60 per tick, the drop
    // ends at y 319, one pixel above the platform, with its y velocity zeroed.
    cells(0, 99, 20, 1);  // top row at y 320
    struct { float y, vy; } cases[] = {{300, 0}, {315.5f, 2}, {319.5f, 0.6f}, {300, 20}, {260, 60}};
    for (auto& c : cases) {
        blood_drop_class d = drop_at(50, c.y, 0, c.vy);
        for (int t = 0; t < 40 && !d.landed; t++) d.update_pos();
        EXPECT_TRUE(d.landed) << c.y << " " << c.vy;
        EXPECT_FLOAT_EQ(d.y, 319.0f) << c.y << " " << c.vy;
        EXPECT_FLOAT_EQ(d.y_velocity, 0.0f);
        for (int t = 0; t < 5; t++) d.update_pos();
        EXPECT_TRUE(d.landed);
        EXPECT_FLOAT_EQ(d.y, 319.0f) << "it stays";
    }
}

TEST_F(effects_test, a_rising_drop_stops_under_a_ceiling_and_falls)
{
    // Row 10 covers y 160..175. A drop at 180 rising 4 per tick is stopped at 177 with its
    // velocity zeroed, and gravity pulls it down on the next tick.
    cells(0, 99, 10, 3);  // a ceiling face only: rows 160..175
    blood_drop_class d = drop_at(50, 180, 0, -4);
    d.update_pos();
    EXPECT_FLOAT_EQ(d.y, 177.0f);
    EXPECT_FLOAT_EQ(d.y_velocity, 0.0f);
    d.update_pos();
    EXPECT_GT(d.y, 177.0f);
    EXPECT_GT(d.y_velocity, 0.0f);
}

TEST_F(effects_test, a_landed_drop_slides_with_friction_and_falls_where_the_platform_ends)
{
    // Columns 0..4 cover x 0..79. The slide loses 0.02 per tick, so 1.0 becomes 0.98 and x goes 70
    // to 70.98. Within 12 more ticks x passes 80, past the platform, and the drop is no longer
    // landed and falls.
    cells(0, 4, 20, 1);  // x 0..79
    blood_drop_class d = drop_at(70, 319, 1.0f, 0);
    d.landed = true;
    d.update_pos();
    EXPECT_TRUE(d.landed);
    EXPECT_FLOAT_EQ(d.x_velocity, 0.98f);
    EXPECT_FLOAT_EQ(d.x, 70.98f);
    for (int t = 0; t < 12; t++) d.update_pos();
    EXPECT_GT(d.x, 80.0f);
    EXPECT_FALSE(d.landed);
    EXPECT_GT(d.y, 319.0f);
    float vx = d.x_velocity;
    d.update_pos();
    EXPECT_FLOAT_EQ(d.x_velocity, vx - 0.02f) << "friction in the air too";
}

// Nothing below the map's last row (row 39 here) could stop a drop: there it
// stops, so its position never runs away.
TEST_F(effects_test, a_drop_below_the_map_stops_there)
{
    // The 40 rows end at y 640, so a drop at 700 is frozen: both velocities are zeroed and its
    // position never changes.
    cells(0, 99, 39, 11);
    blood_drop_class d = drop_at(50, 700, -0.01f, 3);
    for (int t = 0; t < 100; t++) d.update_pos();
    EXPECT_FLOAT_EQ(d.y, 700.0f);
    EXPECT_FLOAT_EQ(d.x, 50.0f);
    EXPECT_FALSE(d.landed);
    EXPECT_FLOAT_EQ(d.x_velocity, 0.0f);
    EXPECT_FLOAT_EQ(d.y_velocity, 0.0f);
    // y 639 is the last pixel row inside the map. Gravity adds 0.15 before the move, so the drop
    // falls 3.15 to 642.15. That puts it below the map, and the next tick zeroes its velocity.
    blood_drop_class just_inside = drop_at(50, 639, 0, 3);
    just_inside.update_pos();
    EXPECT_FLOAT_EQ(just_inside.y, 639.0f + 3.15f) << "the last row still lets it fall";
    just_inside.update_pos();
    EXPECT_FLOAT_EQ(just_inside.y_velocity, 0.0f);
}

TEST_F(effects_test, drops_age_and_the_list_shrinks_once_all_are_dead)
{
    // Each drop loses one life per tick and stops at 0. The 500-life drop reaches 1 after 499
    // ticks while the 3-life drop stays at 0, and the list keeps both as long as one lives.
    blood_drops.push_back(drop_at(10, 10, 0, 0));
    blood_drops.push_back(drop_at(10, 10, 0, 0));
    blood_drops[1].life = 3;
    for (int t = 0; t < 499; t++) update_blood_drops();
    ASSERT_EQ(blood_drops.size(), 2u);
    EXPECT_EQ(blood_drops[0].life, 1);
    EXPECT_EQ(blood_drops[1].life, 0);
    // Both back in the air over the map (they fell out of it meanwhile).
    for (blood_drop_class& d : blood_drops) {
        d.y = 10;
        d.y_velocity = 0;
    }
    float y = blood_drops[1].y;
    // On tick 500 both drops are dead. The list drops one on this tick and the last on the next,
    // and a dead drop still moves.
    update_blood_drops();
    EXPECT_GT(blood_drops[0].y, 0.0f);
    EXPECT_EQ(blood_drops.size(), 1u);
    EXPECT_GT(blood_drops[0].y, y) << "a dead drop moved on";
    update_blood_drops();
    EXPECT_TRUE(blood_drops.empty());
}

TEST_F(effects_test, drops_draw_as_splat_cluster_wide_or_tall_by_their_state)
{
    // Both the camera and the drop position are truncated: (110.9, 120.9) minus (10.7, 20.3) lands
    // at buffer (100, 100). In each case the shape is chosen by landed, y velocity and remaining
    // life. The probes with colour 0 mark the first pixels outside that shape, and a drop with
    // life 0 draws nothing.
    camera_x = 10.7f;
    camera_y = 20.3f;
    int dark = makecol(120, 0, 0), mid = makecol(160, 0, 0), light = makecol(175, 0, 0);
    int pale = makecol(200, 128, 128), splat_pale = makecol(200, 132, 132);
    // drops at map (110, 120): on the buffer (100, 100)
    struct probe { int dx, dy, colour; };
    struct {
        const char* what;
        bool landed;
        float vy;
        int life;
        std::vector<probe> probes;
    } cases[] = {
        {"landed", true, 0, 400,
         {{-3, 0, dark}, {3, 0, dark}, {-4, 0, 0}, {4, 0, 0}, {-2, -1, mid}, {1, -1, mid}, {-3, -1, 0},
          {2, -1, splat_pale}, {3, -1, 0}, {0, 1, 0}}},
        {"top of the arc", false, -0.9f, 400,
         {{0, 0, dark}, {1, 1, dark}, {0, 1, light}, {1, 0, pale}, {-1, 0, 0}, {2, 0, 0}, {0, 2, 0}}},
        {"wide, small", false, 1.5f, 400, {{3, 0, mid}, {-3, 0, mid}, {4, 0, 0}, {0, 2, mid}, {0, 3, 0}}},
        {"wide, rising", false, -2.9f, 470, {{5, 0, mid}, {6, 0, 0}, {0, 4, mid}, {0, 5, 0}}},
        {"tall, just launched", false, -3.0f, 495, {{12, 0, mid}, {13, 0, 0}, {0, 14, mid}, {0, 15, 0}}},
        {"tall, older", false, 4.0f, 485, {{6, 0, mid}, {7, 0, 0}, {0, -8, mid}, {0, -9, 0}}},
        {"dead", false, 4.0f, 0, {{0, 0, 0}, {1, 0, 0}}},
    };
    for (auto& c : cases) {
        clear_to_color(buffer, 0);
        blood_drops.clear();
        blood_drops.push_back(drop_at(110.9f, 120.9f, 0, c.vy));
        blood_drops[0].landed = c.landed;
        blood_drops[0].life = c.life;
        draw_blood_drops(buffer);
        for (const probe& p : c.probes)
            EXPECT_EQ(getpixel(buffer, 100 + p.dx, 100 + p.dy), p.colour) << c.what << " at " << p.dx << "," << p.dy;
    }
}

// ---- pickup pictures ------------------------------------------------------

TEST_F(effects_test, a_pickup_picture_rises_slows_sinks_a_little_and_stands)
{
    // The picture starts 20 above the given y (100 becomes 80) with counter 40. Its first tick
    // lifts it 3.1, it peaks about 30.4 above its start, and by tick 30 it has sunk back to 20.5
    // above, where it stays.
    begin_drawing_picked_up_item(power_up_key_type, 40, 100);
    ASSERT_EQ(picked_up_item.size(), 1u);
    picked_up_item_struct& item = picked_up_item[0];
    EXPECT_FLOAT_EQ(item.x, 40.0f);
    EXPECT_FLOAT_EQ(item.y, 80.0f);
    EXPECT_EQ(item.counter, 40);
    EXPECT_EQ(item.type, power_up_key_type);
    update_picked_up_items();
    EXPECT_NEAR(picked_up_item[0].y, 80.0f - 3.1f, 1e-4);
    float highest = picked_up_item[0].y;
    for (int t = 2; t <= 30; t++) {
        update_picked_up_items();
        if (picked_up_item[0].y < highest) highest = picked_up_item[0].y;
    }
    EXPECT_NEAR(highest, 80.0f - 30.4f, 0.5f);
    EXPECT_NEAR(picked_up_item[0].y, 80.0f - 20.5f, 1e-3);
    for (int t = 31; t <= 60; t++) update_picked_up_items();
    EXPECT_NEAR(picked_up_item[0].y, 80.0f - 20.5f, 1e-3) << "still from then on";
}

TEST_F(effects_test, a_pickup_picture_shows_for_sixty_ticks_at_the_camera_objects_view)
{
    // Only camera.x and camera.y are used: 5.9 truncates to 5, so the picture at x 40 has its lit
    // column at 36 and its transparent column at 35, and y is offset by 2. The picture is drawn on
    // each of 60 ticks and leaves the list on the 61st update.
    camera.x = 5.9f;
    camera.y = 2.2f;
    camera_x = camera_y = 100;  // the published position is not the one used
    begin_drawing_picked_up_item(power_up_heart_type, 40, 100);
    int heart = picture_colour(12);
    for (int t = 1; t <= 60; t++) {
        update_picked_up_items();
        clear_to_color(buffer, 0);
        draw_picked_up_items();
        int y = (int)picked_up_item[0].y - 2;
        ASSERT_EQ(getpixel(buffer, 36, y), heart) << "tick " << t;
        ASSERT_EQ(getpixel(buffer, 35, y), 0) << "the masked column at x 35";
    }
    update_picked_up_items();
    EXPECT_TRUE(picked_up_item.empty());
}

TEST_F(effects_test, two_pickup_pictures_leave_together_after_the_later_one)
{
    // The second picture comes 10 ticks after the first. At tick 70 the first is past its 60 ticks
    // and no longer drawn, but it stays in the list until the second ends. Then the two leave one
    // per tick, at ticks 71 and 72.
    begin_drawing_picked_up_item(power_up_heart_type, 0, 100);
    for (int t = 1; t <= 10; t++) update_picked_up_items();
    begin_drawing_picked_up_item(power_up_one_up_type, 50, 100);
    for (int t = 11; t <= 70; t++) update_picked_up_items();
    ASSERT_EQ(picked_up_item.size(), 2u);
    clear_to_color(buffer, 0);
    draw_picked_up_items();
    EXPECT_EQ(getpixel(buffer, 1, (int)picked_up_item[0].y), 0) << "the first one's time is over";
    EXPECT_EQ(getpixel(buffer, 51, (int)picked_up_item[1].y), picture_colour(14));
    update_picked_up_items();
    EXPECT_EQ(picked_up_item.size(), 1u);
    update_picked_up_items();
    EXPECT_TRUE(picked_up_item.empty());
}

TEST_F(effects_test, a_pickup_picture_of_an_unknown_type_or_missing_file_draws_nothing)
{
    // Type 3 has no picture, and the key picture pointer is cleared, so neither entry draws
    // anything.
    begin_drawing_picked_up_item(3, 40, 100);
    begin_drawing_picked_up_item(power_up_key_type, 40, 100);
    power_up_key = nullptr;
    draw_picked_up_items();
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++) ASSERT_EQ(getpixel(buffer, x, y), 0);
}

// ---- floating numbers and one-ups -----------------------------------------

TEST_F(effects_test, floating_numbers_rise_for_their_time_and_then_stay)
{
    // The number starts with counter 75 and place_here puts it 10 above the given y (50 becomes
    // 40). It rises 0.5 per tick for 75 ticks, 37.5 in all, and once the counter reaches 0 it no
    // longer moves.
    num_of_bears_left_class n;
    EXPECT_EQ(n.counter, 75);
    n.place_here(30, 50);
    EXPECT_FLOAT_EQ(n.x, 30.0f);
    EXPECT_FLOAT_EQ(n.y, 40.0f);
    for (int t = 0; t < 75; t++) n.update_pos();
    EXPECT_EQ(n.counter, 0);
    EXPECT_FLOAT_EQ(n.y, 40.0f - 37.5f);
    n.update_pos();
    EXPECT_EQ(n.counter, 0);
    EXPECT_FLOAT_EQ(n.y, 2.5f) << "at 0 it stays";

    // The one-up rises 0.25 per tick while its counter runs, 1 pixel over 4 ticks, and both the
    // counter and y stop at 0 and 9 after that.
    draw_one_up_class u;
    u.counter = 4;
    u.y = 10;
    for (int t = 0; t < 6; t++) u.update_pos();
    EXPECT_EQ(u.counter, 0);
    EXPECT_FLOAT_EQ(u.y, 9.0f);
}

TEST_F(effects_test, finished_numbers_are_dropped_and_the_running_ones_keep_their_order)
{
    // Odd entries have counter 0 and are finished. The running ones, numbers 0, 2 and 4, remain in
    // their original order.
    for (int i = 0; i < 6; i++) {
        num_of_bears_left_class n;
        n.number = i;
        n.counter = i % 2 ? 0 : 10 + i;
        bears_left_notif.push_back(n);
    }
    remove_finished_bears_left_notifs();
    ASSERT_EQ(bears_left_notif.size(), 3u);
    for (int i = 0; i < 3; i++) EXPECT_EQ(bears_left_notif[i].number, 2 * i);
}

// ---- emptying -------------------------------------------------------------

TEST_F(effects_test, a_round_start_empties_the_levels_lists_drops_and_puffs_but_not_the_floating_ones)
{
    add_enemy(yellow_bear_type, 0, 0);
    add_power_up(power_up_heart_type, 0, 0);
    make_drops(3, 0, 0);
    poofs.push_back(poof_class());
    begin_drawing_picked_up_item(1, 0, 0);
    bears_left_notif.push_back(num_of_bears_left_class());
    draw_one_ups.push_back(draw_one_up_class());

    // empty_the_effects_vectors clears only the drops and puffs. empty_all_the_vectors also clears
    // the level's enemies and power-ups, but the pickup pictures, floating numbers and one-ups
    // survive both.
    empty_the_effects_vectors();
    EXPECT_TRUE(blood_drops.empty());
    EXPECT_TRUE(poofs.empty());
    EXPECT_EQ(current_level.enemies.size(), 1u);
    EXPECT_EQ(current_level.power_ups.size(), 1u);

    make_drops(3, 0, 0);
    poofs.push_back(poof_class());
    empty_all_the_vectors();
    EXPECT_TRUE(blood_drops.empty());
    EXPECT_TRUE(poofs.empty());
    EXPECT_TRUE(current_level.enemies.empty());
    EXPECT_TRUE(current_level.power_ups.empty());
    EXPECT_EQ(picked_up_item.size(), 1u);
    EXPECT_EQ(bears_left_notif.size(), 1u);
    EXPECT_EQ(draw_one_ups.size(), 1u) << "the one-up hook empties nothing";
}

}  // namespace
