// The bear's picture for its movement, the walk and climb timing, and the
// debug box.
#include <gtest/gtest.h>

#include <string>

#include "shell/datafile.h"
#include "tests/world/play_world.h"
#include "world/player_animation.h"

namespace {

// Fixture on PlayWorld whose bear starts on the ground; PlayWorld already left bear on bear1 and
// the player freshly initialised, so each test starts from a standing, still bear.
class player_animation_test : public PlayWorld {
protected:
    void SetUp() override
    {
        PlayWorld::SetUp();
        player.on_ground = true;
    }
    // The pictures shown over n ticks at a steady movement, one letter each.
    static std::string run(int n)
    {
        // Runs update_player_animation once per tick and records the picture after each update;
        // velocities and flags stay as the caller set them, so the string shows only the
        // animation's own timing.
        std::string shown;
        for (int t = 0; t < n; t++) {
            update_player_animation();
            shown += name(bear);
        }
        return shown;
    }
    static char name(BITMAP* b)
    {
        if (b == bear1) return '1';
        if (b == bear2) return '2';
        if (b == bear3) return '3';
        if (b == bear4) return '4';
        if (b == bear_duck) return 'd';
        if (b == bear_in_air) return 'a';
        if (b == bear_climb1) return 'c';
        if (b == bear_climb2) return 'C';
        // Any other picture, such as a power-up, shows as '?', so a wrong pointer fails the string
        // comparison instead of matching a bear letter.
        return '?';
    }
};

TEST_F(player_animation_test, the_picture_of_each_movement_state)
{
    struct {
        const char* what;
        float vx, vy;
        bool on_ground, ducking;
        int ladder_x;
        BITMAP** before;
        BITMAP** after;
        int delay;
    } cases[] = {
        {"standing still", 0, 0, true, false, 0, &bear3, &bear1, 10},
        {"standing still after a jump", 0, 0, true, false, 0, &bear_in_air, &bear1, 10},
        {"in the air, still", 0, -3, false, false, 0, &bear1, &bear_in_air, 10},
        {"in the air, running", 3.0f, 2, false, false, 0, &bear2, &bear_in_air, 5},
        {"ducking", 0, 0, true, true, 0, &bear1, &bear_duck, 10},
        {"ducking in the air", 2.0f, 1, false, true, 0, &bear1, &bear_duck, 7},
        {"walking, within a picture", 2.0f, 0, true, false, 0, &bear2, &bear2, 7},
        {"hanging on a ladder", 0, 0, false, false, 55, &bear_climb2, &bear_climb2, 10},
        {"climbing, within a picture", 0, 1.5f, false, false, 55, &bear_climb1, &bear_climb1, 10},
    };
    for (auto& c : cases) {
        player.x_velocity = c.vx;
        player.y_velocity = c.vy;
        player.on_ground = c.on_ground;
        player.ducking = c.ducking;
        player.ladder_x = c.ladder_x;
        // Counter and delay are reset per case so no case inherits the previous one's timing; the
        // delay check then shows what the update chose, e.g. 7 at speed 2 and 5 at speed 3.
        player.anim_counter = 0;
        player.anim_delay = 10;
        bear = *c.before;
        update_player_animation();
        EXPECT_EQ(name(bear), name(*c.after)) << c.what;
        EXPECT_EQ(player.anim_delay, c.delay) << c.what;
    }
}

// Each letter is the picture of one tick: 1..4 walk, a air, d duck, c/C climb.
TEST_F(player_animation_test, walk_pictures_last_eight_ticks_walking_and_six_running)
{
    // At speed 2 the delay is 7 and each picture lasts delay plus one, 8 ticks, through the cycle
    // 1, 2, 3, 4 and back to 1.
    player.x_velocity = 2.0f;
    EXPECT_EQ(run(40), std::string(8, '1') + std::string(8, '2') + std::string(8, '3') + std::string(8, '4') +
                           std::string(8, '1'));
    player.x_velocity = -3.0f;
    // Counter and picture are reset so the running sequence begins at the start of the cycle; at
    // speed 3 the delay is 5, giving 6 ticks a picture.
    player.anim_counter = 0;
    bear = bear1;
    EXPECT_EQ(run(30), std::string(6, '1') + std::string(6, '2') + std::string(6, '3') + std::string(6, '4') +
                           std::string(6, '1'));
    player.x_velocity = 1.0f;
    player.anim_counter = 0;
    bear = bear1;
    // At speed 1 the delay is 10, so each picture lasts 11 ticks.
    EXPECT_EQ(run(22), std::string(11, '1') + std::string(11, '2'));
}

TEST_F(player_animation_test, a_moving_bear_keeps_the_air_or_duck_picture_for_the_tick_it_lands_or_stands_up)
{
    player.x_velocity = 2.0f;
    player.on_ground = false;
    std::string shown = run(3);
    player.on_ground = true;
    shown += run(10);
    // Three air ticks give four 'a': the first tick on the ground still shows the air picture, and
    // only after it does the eight-tick walk picture start.
    EXPECT_EQ(shown, "aaaa" + std::string(8, '1') + "2");

    player.ducking = true;
    shown = run(2);
    player.ducking = false;
    shown += run(3);
    // Likewise the duck picture stays one tick after ducking ends, then the first walk picture
    // follows.
    EXPECT_EQ(shown, "ddd11");

    player.x_velocity = 0;
    player.on_ground = false;
    shown = run(2);
    player.on_ground = true;
    shown += run(2);
    EXPECT_EQ(shown, "aa11") << "a still bear stands at once";
}

TEST_F(player_animation_test, on_a_ladder_the_climb_picture_holds_still_and_changes_every_eleven_ticks)
{
    player.ladder_x = 55;
    player.on_ground = false;
    bear = bear_climb1;
    std::string shown = run(5);
    player.y_velocity = -1.5f;
    shown += run(30);
    player.y_velocity = 0;
    shown += run(15);
    // Five still ticks hold c; of the thirty climbing ticks the first keeps c, then the picture
    // swaps every 11 ticks (1 + 11 + 11 + 7 = 30), and the fifteen still ticks after hold C.
    EXPECT_EQ(shown, std::string(5, 'c') + "c" + std::string(11, 'C') + std::string(11, 'c') + std::string(7, 'C') +
                         std::string(15, 'C'));
    bear = bear2;  // a picture outside the climb pair stays, while the counter still runs
    player.y_velocity = 1.5f;
    EXPECT_EQ(run(2), "22");
    EXPECT_EQ(player.anim_counter, 1) << "reset on the second climbing tick";
    EXPECT_EQ(run(12), std::string(12, '2'));
}

TEST_F(player_animation_test, the_debug_box_shows_the_box_facing_and_side_middles_less_the_camera)
{
    place_player(100.5f, 50.5f);
    camera_x = 10.9f;
    camera_y = 0.2f;
    camera.x = 200;  // the published position is the one used
    clear_to_color(buffer, 0);
    player.draw_bounding_box(buffer);
    int face = makecol(125, 255, 255), mark = makecol(25, 148, 148);
    // box (100, 50)..(114, 87) on the map, (90, 50)..(104, 87) on the buffer
    EXPECT_EQ(getpixel(buffer, 90, 50), face);
    EXPECT_EQ(getpixel(buffer, 104, 87), face);
    EXPECT_EQ(getpixel(buffer, 90, 80), face);
    // Inside the box stays black, as only the outline is drawn; 105 is one column past the right
    // edge.
    EXPECT_EQ(getpixel(buffer, 95, 51), 0);
    EXPECT_EQ(getpixel(buffer, 105, 87), 0);
    // The mark colour sits at the side middles: x 97 is 90 + 14/2 and y 68 is 50 + 37/2, in
    // integer halves.
    EXPECT_EQ(getpixel(buffer, 97, 50), mark);
    EXPECT_EQ(getpixel(buffer, 97, 87), mark);
    EXPECT_EQ(getpixel(buffer, 90, 68), mark);
    EXPECT_EQ(getpixel(buffer, 104, 68), mark);
    // the sign in the built-in font (8 high): rows 62..69, centred on x 97
    auto sign_pixels = [&]() {
        std::string rows;
        for (int y = 60; y <= 71; y++)
            for (int x = 91; x <= 103; x++) rows += getpixel(buffer, x, y) == face ? '#' : '.';
        return rows;
    };
    std::string right = sign_pixels();
    EXPECT_NE(right.find('#'), std::string::npos);
    for (int x = 91; x < 104; x++) {
        EXPECT_NE(getpixel(buffer, x, 61), face);
        EXPECT_NE(getpixel(buffer, x, 70), face);
    }
    clear_to_color(buffer, 0);
    player.facing_right = false;
    player.draw_bounding_box(buffer);
    EXPECT_NE(sign_pixels(), right) << "<< differs from >>";
}

}  // namespace
