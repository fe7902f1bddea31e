// The player, the enemies and the power-ups by pixel probes: positions less
// the camera, mirroring by facing, the blink of a hurt bear, what is skipped;
// and their place in the composed frame among the tile layers.
#include "render/sprites.h"

#include <gtest/gtest.h>

#include "level/map.h"
#include "render/map_view.h"
#include "tests/support/session.h"
#include "tests/world/play_world.h"

namespace {

// Every test picture is 16 x 16 of one colour with its left column masked:
// drawn as stored its column 0 stays clear, mirrored its column 15 does.
class sprites_test : public PlayWorld {
protected:
    void SetUp() override
    {
        PlayWorld::SetUp();
        clear_to_color(buffer, 0);
    }
    enum { bear1_no = 0, bad_bear_pic1_no = 8, bad_bear2_pic1_no = 10, heart_no = 12, key_no = 13, one_up_no = 14 };
    // 's' stored, 'm' mirrored, '-' nothing, '?' something else, for the
    // picture of colour n with its top-left at (x, y)
    static char drawn_at(int n, int x, int y)
    {
        int c = picture_colour(n);
        int left = getpixel(buffer, x, y), right = getpixel(buffer, x + 15, y), in = getpixel(buffer, x + 7, y + 15);
        if (left == 0 && right == c && in == c) return 's';
        if (left == c && right == 0 && in == c) return 'm';
        if (left == 0 && right == 0 && in == 0) return '-';
        return '?';
    }
    static bool buffer_is_clear()
    {
        for (int y = 0; y < 240; y++)
            for (int x = 0; x < 320; x++)
                if (getpixel(buffer, x, y) != 0) return false;
        return true;
    }
};

TEST_F(sprites_test, the_player_stands_four_pixels_left_of_its_box_less_the_camera_object)
{
    place_player(100.7f, 50.2f);
    camera.x = 0.9f;
    camera.y = 0;
    camera_x = camera_y = 40;  // the published position is not the one used
    draw_player_bear();
    EXPECT_EQ(drawn_at(bear1_no, 96, 50), 's');
    clear_to_color(buffer, 0);
    player.facing_right = false;
    draw_player_bear();
    EXPECT_EQ(drawn_at(bear1_no, 96, 50), 'm');

    clear_to_color(buffer, 0);
    camera.x = 50.5f;
    camera.y = 20.99f;
    bear = bear4;
    draw_player_bear();
    EXPECT_EQ(drawn_at(3, 46, 30), 'm');
}

TEST_F(sprites_test, an_invincible_player_shows_three_ticks_and_hides_three_but_never_in_time_up)
{
    place_player(100, 50);
    struct { int counter; bool shown; } cases[] = {
        {0, true}, {70, false}, {69, false}, {68, true}, {67, true}, {66, true},
        {65, false}, {64, false}, {63, false}, {62, true}, {3, false}, {2, true}, {1, true},
    };
    for (auto& c : cases) {
        player.invincibility_counter = c.counter;
        for (int state : {playing_state, pre_game_state, paused_state, finished_round_state, time_up_state}) {
            game_state = state;
            clear_to_color(buffer, 0);
            draw_player_bear();
            bool expected = c.shown || state == time_up_state;
            EXPECT_EQ(drawn_at(bear1_no, 96, 50), expected ? 's' : '-') << c.counter << " in state " << state;
        }
    }
}

TEST_F(sprites_test, no_player_picture_draws_nothing)
{
    place_player(100, 50);
    bear = nullptr;
    draw_player_bear();
    EXPECT_TRUE(buffer_is_clear());
}

TEST_F(sprites_test, enemies_of_the_current_map_at_their_box_less_the_published_camera)
{
    camera_x = 10.9f;
    camera_y = 5.5f;
    camera.x = camera.y = 0;  // the camera object is not the one used
    add_enemy(yellow_bear_type, 100.8f, 60.6f);
    add_enemy(red_bear_type, 200, 60, 1, true);
    add_enemy(red_bear_type, 150, 60, 2);
    add_enemy(red_bear_type, 250, 60).energy = 0;
    draw_enemy_bears();
    EXPECT_EQ(drawn_at(bad_bear_pic1_no, 90, 55), 'm') << "facing left";
    EXPECT_EQ(drawn_at(bad_bear2_pic1_no, 190, 55), 's') << "facing right";
    EXPECT_EQ(drawn_at(bad_bear2_pic1_no, 140, 55), '-') << "another map's";
    EXPECT_EQ(drawn_at(bad_bear2_pic1_no, 240, 55), '-') << "a dead one";
}

TEST_F(sprites_test, a_hurt_enemy_blinks_and_a_hidden_one_has_no_debug_box)
{
    F_debug_mode = true;
    add_enemy(yellow_bear_type, 100, 60);
    int face = makecol(125, 255, 255);
    struct { int counter; bool shown; } cases[] = {
        {0, true}, {50, true}, {48, true}, {47, false}, {45, false}, {44, true},
    };
    for (auto& c : cases) {
        enemy_no(0).hurt_counter = c.counter;
        clear_to_color(buffer, 0);
        draw_enemy_bears();
        // inside the picture, clear of the box's lines and its facing sign
        EXPECT_EQ(getpixel(buffer, 102, 62), c.shown ? picture_colour(bad_bear_pic1_no) : 0) << c.counter;
        // the box's right edge at x 114, below the picture
        EXPECT_EQ(getpixel(buffer, 114, 80) == face, c.shown) << c.counter;
    }
    F_debug_mode = false;
    enemy_no(0).hurt_counter = 0;
    clear_to_color(buffer, 0);
    draw_enemy_bears();
    EXPECT_NE(getpixel(buffer, 114, 80), face) << "no box out of the debug view";
}

TEST_F(sprites_test, a_later_enemy_covers_an_earlier_one_and_a_missing_picture_draws_nothing)
{
    add_enemy(yellow_bear_type, 100, 60);
    add_enemy(red_bear_type, 104, 60);
    draw_enemy_bears();
    EXPECT_EQ(getpixel(buffer, 110, 70), picture_colour(bad_bear2_pic1_no));
    EXPECT_EQ(getpixel(buffer, 102, 70), picture_colour(bad_bear_pic1_no));
    clear_to_color(buffer, 0);
    enemy_no(0).picture = nullptr;
    enemy_no(1).picture = nullptr;
    draw_enemy_bears();
    EXPECT_TRUE(buffer_is_clear());
}

TEST_F(sprites_test, active_power_ups_of_the_current_map_as_stored_less_the_camera_object)
{
    camera.x = 10.9f;
    camera.y = 5.5f;
    camera_x = camera_y = 100;
    add_power_up(power_up_heart_type, 30.9f, 40.2f);
    add_power_up(power_up_key_type, 60, 40);
    add_power_up(power_up_one_up_type, 90, 40);
    add_power_up(power_up_key_type, 120, 40).active = false;
    add_power_up(3, 150, 40);
    add_power_up(power_up_heart_type, 180, 40, 2);
    draw_power_ups();
    EXPECT_EQ(drawn_at(heart_no, 20, 35), 's');
    EXPECT_EQ(drawn_at(key_no, 50, 35), 's');
    EXPECT_EQ(drawn_at(one_up_no, 80, 35), 's');
    EXPECT_EQ(drawn_at(key_no, 110, 35), '-') << "picked up";
    for (int x = 140; x < 320; x++)
        for (int y = 30; y < 60; y++) ASSERT_EQ(getpixel(buffer, x, y), 0) << "type 3 and another map's";
    clear_to_color(buffer, 0);
    power_up_heart = power_up_key = one_up = nullptr;
    draw_power_ups();
    EXPECT_TRUE(buffer_is_clear());
}

}  // namespace

// ---- the sprites in the composed frame ------------------------------------

namespace {

// A fixture level in play with pictures of known colours for the bear and
// the enemy; one "brick.bmp" tile in the middle and the front layer.
class sprites_frame_test : public ::testing::Test {
protected:
    game_session_class session;
    BITMAP* green = nullptr;
    BITMAP* red = nullptr;

    void SetUp() override
    {
        fixture_level_struct level;
        level.spawn_x = 300;
        level.tile_index = {{1, "brick.bmp"}};
        level.layer[1] = {{18, 9, 1}};   // middle layer: x 288..303, y 144..159
        level.layer[2] = {{19, 10, 1}};  // front layer: x 304..319, y 160..175
        level.level_sections = "[enemies]\n1 yellow bear (600,163)\n";
        session.write_level("frame.lv2", level.text());
        session.start();
        session.start_level("frame.lv2");
        ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
        green = create_bitmap(16, 16);
        clear_to_color(green, makecol(0, 248, 0));
        red = create_bitmap(16, 16);
        clear_to_color(red, makecol(248, 0, 0));
        // the bear's picture at (296, 154)..(311, 169), the enemy's at (298, 150)..(313, 165)
        player.x = 300;
        player.y = 154;
        player.facing_right = true;
        player.invincibility_counter = 0;
        bear = green;
        enemy_class& e = current_level.enemies[0].enemy;
        e.x = 298;
        e.y = 150;
        e.hurt_counter = 0;
        e.picture = red;
        session.compose_frame();
    }
    void TearDown() override
    {
        bear = nullptr;
        if (green) destroy_bitmap(green);
        if (red) destroy_bitmap(red);
    }
    // the frame's pixel over map pixel (x, y); the enemies are placed with
    // the published camera, the rest with the camera object
    static int at(int x, int y) { return getpixel(buffer, x - (int)camera.x, y - (int)camera.y); }
    static int brick_at(int x, int y) { return getpixel(map_graphics.at(0).bitmap, x % 16, y % 16); }
};

TEST_F(sprites_frame_test, the_enemy_is_drawn_under_the_player_and_both_over_the_middle_layer)
{
    ASSERT_EQ(camera_x, camera.x);
    ASSERT_EQ(camera_y, camera.y);
    EXPECT_EQ(at(299, 151), makecol(248, 0, 0)) << "the enemy alone";
    EXPECT_EQ(at(302, 157), makecol(0, 248, 0)) << "the player over the enemy";
    EXPECT_EQ(at(300, 156), makecol(0, 248, 0)) << "the player over the middle layer";
    EXPECT_EQ(at(290, 146), brick_at(290, 146)) << "the middle layer's tile";
}

TEST_F(sprites_frame_test, the_front_layer_is_drawn_over_the_player)
{
    int brick = brick_at(306, 162);
    ASSERT_NE(brick, bitmap_mask_color(map_graphics.at(0).bitmap)) << "an opaque pixel of the tile";
    EXPECT_EQ(at(306, 162), brick);
    EXPECT_EQ(at(303, 162), makecol(0, 248, 0)) << "beside the tile, the player";
}

}  // namespace
