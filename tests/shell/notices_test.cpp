#include "shell/notices.h"

#include <climits>

#include "level/map.h"
#include "platform/i_keywait.h"
#include "shell/datafile.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "tests/support/headless.h"
#include "world/player.h"
#include "world/score.h"

TEST(ErrorBoxLayout, HundredPixelTextOnTheGameScreen)
{
    error_box_layout_struct b = error_box_layout(100, 8, 320, 240);
    EXPECT_EQ(b.x1, 90);
    EXPECT_EQ(b.x2, 220);
    EXPECT_EQ(b.y1, 100);
    EXPECT_EQ(b.y2, 140);
    EXPECT_EQ(b.text_x, 160);
    EXPECT_EQ(b.text_y, 120 - 4 - 7);
}

TEST(ErrorBoxLayout, OddWidthsHalveTowardZero)
{
    // 20 pixels left of the text and 10 right of it, halved separately.
    struct { int w, x1, x2; } rows[] = {{0, 140, 170}, {1, 140, 170}, {3, 139, 171}, {301, -10, 320}};
    for (auto r : rows) {
        error_box_layout_struct b = error_box_layout(r.w, 8, 320, 240);
        EXPECT_EQ(b.x1, r.x1) << r.w;
        EXPECT_EQ(b.x2, r.x2) << r.w;
    }
}

TEST(Formatting, CutsAt511AndKeepsPercentSignsOfArguments)
{
    std::string long_arg(900, 'x');
    EXPECT_EQ(gimme_a_string("%s", long_arg.c_str()).size(), 511u);
    EXPECT_EQ(gimme_a_string("No Sample: %s", "sounds/100%_d.wav"), "No Sample: sounds/100%_d.wav");
    EXPECT_STREQ(gimme_a_char("%d-%d", 4, 2), "4-2");
}

class NoticesTest : public HeadlessTest {};

TEST_F(NoticesTest, ErrorBoxIsOnTheScreenBeforeTheKeyWait)
{
    int waits = key_waits_so_far();
    clear_to_color(screen, 0);
    my_error_message("file \"%s\" is gone", "a%sb.lv2");
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    // The box colour fills the rows 100 to 140 around the centre.
    EXPECT_EQ(getpixel(screen, 160, 100), makecol(64, 16, 0));
    EXPECT_EQ(getpixel(screen, 160, 99), 0);
    EXPECT_EQ(getpixel(screen, 160, 141), 0);
    // The text (built-in font when the datafile is not loaded) is in (255, 160, 128).
    int text = 0;
    for (int y = 100; y <= 140; y++)
        for (int x = 0; x < 320; x++) text += getpixel(screen, x, y) == makecol(255, 160, 128);
    EXPECT_GT(text, 20);
}

TEST_F(NoticesTest, SecondFormDrawsStraightOnTheScreen)
{
    clear_to_color(screen, 0);
    clear_to_color(buffer, 0);
    my_error_message2("Cannot load the font");
    EXPECT_EQ(getpixel(screen, 160, 100), makecol(64, 16, 0));
    EXPECT_EQ(getpixel(buffer, 160, 100), 0);
}

TEST_F(NoticesTest, HelpLineLasts150TicksInPlayAnd300Paused)
{
    struct { int state; int ticks; } rows[] = {{playing_state, 150}, {title_screen_state, 150}, {paused_state, 300}};
    // The bear stands on a floor: a bear fallen out of the map would start a level.
    current_map.clear();
    for (int c = 0; c < current_map.width; c++) current_map.tiles[c][12].boundry = 1;
    player.x = 48;
    player.y = (float)(12 * 16 - player.height - 1);
    player.y_velocity = 0;
    for (auto r : rows) {
        game_state = r.state;
        // Started inside a tick (as F6 does), between its two updates.
        start_help_message("Background Off", makecol(255, 255, 255));
        if (r.state != paused_state) update_help_message();
        int shown = help_message_counter > 0;
        for (int tick = 0; tick < 400; tick++) {
            do_logic();
            if (help_message_counter > 0) shown++;
        }
        EXPECT_EQ(shown, r.ticks) << "state " << r.state;
    }
    update_help_message();
    EXPECT_EQ(help_message_counter, 0);
    current_map.clear();
}

TEST_F(NoticesTest, AssignPointsAddsEvenNegativeOnes)
{
    player_score = 100;
    assign_points(-50);
    EXPECT_EQ(player_score, 50);
    assign_points(250);
    EXPECT_EQ(player_score, 300);
}

TEST(Coord, PacksTheFirstArgumentInTheLowHalf)
{
    EXPECT_EQ(coord(1, 2), (uint64_t)2 << 32 | 1);
    EXPECT_EQ(coord(-1, 0), (uint64_t)0xffffffffu);
    EXPECT_EQ(coord(1.0f, 0.0f), (uint64_t)0x3f800000u);
    EXPECT_DOUBLE_EQ((double)point_on_a_line_y(0, 0, 10, 20, 5.0f), 10.0);
}

// The differences are taken in long double: ends far apart in int never overflow.
TEST(Utilities, PointOnALineTakesItsDifferencesWide)
{
    struct { int x1, y1, x2, y2; float x; long double y; } rows[] = {
        {1, INT_MAX, 0, INT_MIN, 1.0f, (long double)INT_MAX},  // y1 - y2 passes the int range
        {INT_MAX, 0, INT_MIN, 2, 0.0f, 1.0L},                  // so does x1 - x2
        {0, 0, 10, 20, 5.0f, 10.0L},
        {-4, 8, 4, 0, 0.0f, 4.0L},
    };
    for (auto r : rows)
        EXPECT_NEAR((double)point_on_a_line_y(r.x1, r.y1, r.x2, r.y2, r.x), (double)r.y, 1e-6)
            << r.x1 << " " << r.y1 << " " << r.x2 << " " << r.y2;
}
