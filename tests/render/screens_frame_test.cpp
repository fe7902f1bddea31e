// The HUD, the screens and the backgrounds in whole frames of a running
// session with the game's own pictures: what the real tick and the frame's
// order make of them.
#include <gtest/gtest.h>

#include <string>

#include "level/map.h"
#include "render/screens.h"
#include "shell/assets.h"
#include "shell/datafile.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/notices.h"
#include "shell/round.h"
#include "tests/support/headless.h"
#include "tests/support/session.h"
#include "world/camera.h"
#include "world/effects.h"

namespace {

class ScreensFrameTest : public ::testing::Test {
protected:
    game_session_class session;

    void SetUp() override
    {
        session.folder.write_picture("images/backgrounds/band.bmp", 320, 40, makecol_depth(16, 0, 128, 255));
        fixture_level_struct level;
        level.bg_color = "200,200,200";
        level.map_sections = "[background 1]\nimg: \"band.bmp\"\nloop x\ny offset: 50\nrate: 0.5\nx speed: 0.25\n";
        session.write_level("screens.lv2", level.text());
    }

    void start_playing()
    {
        session.start();
        session.start_level("screens.lv2");
        ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 400), 0);
    }
    static rgb_value at(int x, int y) { return pixel_rgb(buffer, x, y); }
    static bool near(rgb_value c, rgb_value want, int tolerance = 8)
    {
        return abs(c.r - want.r) <= tolerance && abs(c.g - want.g) <= tolerance && abs(c.b - want.b) <= tolerance;
    }
    // returns how many opaque pixels of picture are in the frame as they are, at (x, y)
    static int shown_as_is(BITMAP* picture, int x, int y, int* opaque = nullptr)
    {
        int shown = 0, count = 0;
        for (int j = 0; j < picture->h; j++)
            for (int i = 0; i < picture->w; i++) {
                int c = getpixel(picture, i, j);
                if (c == bitmap_mask_color(picture)) continue;
                count++;
                shown += getpixel(buffer, x + i, y + j) == c;
            }
        if (opaque) *opaque = count;
        return shown;
    }
    static BITMAP* copy_of_frame()
    {
        BITMAP* b = create_bitmap(SCREEN_W, SCREEN_H);
        blit(buffer, b, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        return b;
    }
};

// The plates are off the screen when the countdown begins and at rest 2
// pixels left of their places once play starts: the whole hearts bar at
// full energy and the lives icon, as the pictures are.
TEST_F(ScreensFrameTest, HudSlidesInDuringTheFirstCountdownAndShowsInPlay)
{
    session.start();
    session.start_level("screens.lv2");
    ASSERT_EQ(game_state, pre_game_state);
    ASSERT_NE(stat_hearts, nullptr);
    ASSERT_NE(life_icon, nullptr);
    session.compose_frame();
    int opaque = 0;
    int shown = shown_as_is(stat_hearts, 71, 9, &opaque);
    EXPECT_LT(shown, opaque / 4);
    EXPECT_LT(shown_as_is(life_icon, 18, 7), 10);

    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 400), 0);
    session.compose_frame();
    shown = shown_as_is(stat_hearts, 71, 9, &opaque);
    EXPECT_EQ(shown, opaque);
    EXPECT_GT(opaque, 100);
    shown = shown_as_is(life_icon, 18, 7, &opaque);
    EXPECT_EQ(shown, opaque);
    EXPECT_EQ(shown_as_is(power_up_key, 262, 7), 0);  // no key held: no keys counter
}

// The ready banner through the last 159 ticks of the countdown, then the GO
// banner for the first 60 ticks of play, counted in ticks after the level
// start (which runs the countdown's first tick itself).
TEST_F(ScreensFrameTest, ReadyAndGoBannersAtTheirTicks)
{
    session.start();
    session.start_level("screens.lv2");
    ASSERT_NE(ready_banner, nullptr);
    ASSERT_NE(go_banner, nullptr);
    struct case_struct {
        int ticks;
        bool ready, go;
    } cases[] = {{0, false, false},   {99, false, false}, {100, true, false}, {200, true, false},
                 {258, true, false},  {259, false, true}, {318, false, true}, {319, false, false}};
    int run_so_far = 0;
    for (const case_struct& c : cases) {
        session.run(std::to_string(c.ticks - run_so_far));
        run_so_far = c.ticks;
        session.compose_frame();
        int opaque = 0;
        int ready = shown_as_is(ready_banner, SCREEN_W / 2 - ready_banner->w / 2, SCREEN_H / 2 - ready_banner->h / 2, &opaque);
        EXPECT_EQ(ready > opaque * 3 / 4, c.ready) << c.ticks;
        int go = shown_as_is(go_banner, SCREEN_W / 2 - go_banner->w / 2, SCREEN_H / 2 - go_banner->h / 2, &opaque);
        EXPECT_EQ(go == opaque, c.go) << c.ticks;
    }
}

// With time limits on, the timer group's clock stands at its place, 4
// pixels left (the timer group rests at 4.48).
TEST_F(ScreensFrameTest, TimerGroupWithTimeLimits)
{
    no_time_limits = false;
    start_playing();
    session.run("70");  // past the GO face
    session.compose_frame();
    ASSERT_NE(clock_icon, nullptr);
    int x = -4 + SCREEN_W / 2 - clock_icon->w - 4;
    // The clock's rim: the body's pixels outside the face and the hand.
    int rim = 0, rim_shown = 0;
    for (int j = 0; j < clock_icon->h; j++)
        for (int i = 0; i < clock_icon->w; i++) {
            int c = getpixel(clock_icon, i, j);
            bool in_face = getpixel(clock_face_overlay_r, i, j) != bitmap_mask_color(clock_face_overlay_r);
            if (c == bitmap_mask_color(clock_icon) || in_face || (i >= 4 && i <= 15 && j >= 4 && j <= 15)) continue;
            rim++;
            rim_shown += getpixel(buffer, x + i, 2 + j) == c;
        }
    EXPECT_GT(rim, 20);
    EXPECT_EQ(rim_shown, rim);
}

// The help line comes after the HUD and its floating numbers: where both
// fall, the help line shows.
TEST_F(ScreensFrameTest, HelpLineIsDrawnOverTheHudsNumbers)
{
    start_playing();
    session.compose_frame();
    BITMAP* plain = copy_of_frame();
    num_of_bears_left_class n;
    n.x = camera.x + 160;
    n.y = camera.y + 214;
    n.counter = 50;
    n.number = 88888888;
    bears_left_notif.push_back(n);
    session.compose_frame();
    BITMAP* number = copy_of_frame();
    bears_left_notif.clear();
    start_help_message("HELP LINE HELP LINE HELP", makecol(255, 255, 0));
    session.compose_frame();
    BITMAP* help = copy_of_frame();
    bears_left_notif.push_back(n);
    session.compose_frame();
    int overlap = 0, help_on_top = 0;
    for (int y = 200; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) {
            bool under_number = getpixel(number, x, y) != getpixel(plain, x, y);
            bool help_there = getpixel(help, x, y) == makecol(255, 255, 0);
            if (!under_number || !help_there) continue;
            overlap++;
            help_on_top += getpixel(buffer, x, y) == makecol(255, 255, 0);
        }
    EXPECT_GT(overlap, 10);
    EXPECT_EQ(help_on_top, overlap);
    destroy_bitmap(plain);
    destroy_bitmap(number);
    destroy_bitmap(help);
}

// The pause shade darkens everything before it, the help line included.
TEST_F(ScreensFrameTest, HelpLineLiesUnderThePauseShade)
{
    start_playing();
    start_help_message("HELP LINE", makecol(255, 255, 0));
    session.compose_frame();
    int hx = -1, hy = -1;
    for (int y = 200; y < SCREEN_H && hx < 0; y++)
        for (int x = 0; x < SCREEN_W && hx < 0; x++)
            if (getpixel(buffer, x, y) == makecol(255, 255, 0)) hx = x, hy = y;
    ASSERT_GE(hx, 0);
    session.run("1 x");
    ASSERT_EQ(game_state, paused_state);
    session.compose_frame();
    EXPECT_TRUE(near(at(hx, hy), {127, 127, 0}, 10));
    EXPECT_TRUE(near(at(5, 150), {100, 100, 100}, 10));  // the map colour, halved
}

// The title frame: the four menu pictures (the first opaque, the others
// faint) and the credit line centred at the bottom.
TEST_F(ScreensFrameTest, TitleFrameShowsTheMenuAndTheCreditLine)
{
    session.start();
    ASSERT_EQ(game_state, title_screen_state);
    session.compose_frame();
    BITMAP* items[4] = {title_new_game, title_load_game, title_options, title_exit};
    for (int i = 0; i < 4; i++) {
        ASSERT_NE(items[i], nullptr);
        int opaque = 0, shown = shown_as_is(items[i], 220 - items[i]->w / 2, 110 + i * (items[i]->h + 5), &opaque);
        if (i == 0)
            EXPECT_EQ(shown, opaque);
        else
            EXPECT_LT(shown, opaque / 2) << i;  // faint (dark outlines over a dark map may match)
    }
    int first = -1, last = -1;
    for (int x = 0; x < SCREEN_W; x++)
        for (int y = SCREEN_H - 17; y < SCREEN_H - 17 + text_height(font_small); y++)
            if (getpixel(buffer, x, y) == makecol(255, 255, 255)) {
                if (first < 0) first = x;
                last = x;
            }
    ASSERT_GE(first, 0);
    EXPECT_NEAR((first + last) / 2.0, 160, 2);
    EXPECT_NEAR(last - first + 1, text_length(font_small, credit_line_text()), 2);
}

// F6 takes the backgrounds away, behind the tiles, and brings them back;
// they drift on meanwhile.
TEST_F(ScreensFrameTest, F6SwitchesTheBackgroundsOffAndOn)
{
    start_playing();
    session.compose_frame();
    EXPECT_TRUE(near(at(10, 60), {0, 128, 255}));
    session.run("1 f6");
    session.compose_frame();
    EXPECT_TRUE(near(at(10, 60), {200, 200, 200}));
    float drift = current_map.backgrounds.at(0).x_pos;
    session.run("10; 1 f6");
    EXPECT_GT(current_map.backgrounds.at(0).x_pos, drift);
    session.compose_frame();
    EXPECT_TRUE(near(at(10, 60), {0, 128, 255}));
}

}  // namespace
