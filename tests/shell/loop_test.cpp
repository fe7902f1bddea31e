#include "shell/loop.h"

#include "shell/input.h"
#include "shell/logic.h"
#include "shell/notices.h"
#include "tests/support/headless.h"

TEST(TimerPeriods, MatchTheLibraryClock)
{
    EXPECT_EQ(logic_period_100, 11931);
    EXPECT_EQ(logic_period_72, 16571);
    EXPECT_EQ(seconds_period, 11930);

    struct { bool flip, smooth; int period; } rows[] = {
        {true, true, 11931}, {true, false, 16571}, {false, true, 16571}, {false, false, 16571}};
    for (auto r : rows) {
        page_flipping_on = r.flip;
        smooth_as_possible = r.smooth;
        EXPECT_EQ(logic_timer_period(), r.period) << r.flip << r.smooth;
    }
}

class LoopTest : public HeadlessTest {};

TEST_F(LoopTest, OnePassRunsAtMostOneTickAndClearsTheButtons)
{
    start_help_message("hello", makecol(255, 255, 255));
    process = 3;
    button_b = true;
    game_loop_pass();
    EXPECT_EQ(process, 0);
    EXPECT_EQ(help_message_counter, 298);  // one tick ages the help line twice
    EXPECT_FALSE(button_b);

    game_loop_pass();  // no period due: no tick
    EXPECT_EQ(help_message_counter, 298);
}

TEST_F(LoopTest, FrameIsTheSkyColourCopiedToTheScreen)
{
    update_buffer();
    rgb_value c = pixel_rgb(screen, 160, 120);
    // 16-bit colour keeps 5 or 6 bits of each channel.
    EXPECT_NEAR(c.r, 212, 8);
    EXPECT_NEAR(c.g, 242, 4);
    EXPECT_NEAR(c.b, 250, 8);
    EXPECT_EQ(getpixel(screen, 0, 0), makecol(212, 242, 250));
}

TEST_F(LoopTest, BlackScreenDrawsNothingElse)
{
    clear_to_color(buffer, makecol(1, 2, 3));
    screen_is_black = true;
    update_buffer();
    EXPECT_EQ(getpixel(screen, 5, 5), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(buffer, 5, 5), makecol(1, 2, 3));
    screen_is_black = false;
}

TEST_F(LoopTest, AbortInsideATickStillFinishesThePass)
{
    abort_game = false;
    process = 1;
    clear_to_color(screen, 0);
    abort_game = true;  // as a tick would set it
    game_loop();        // the loop checks at the top: no pass runs
    EXPECT_EQ(process, 1);
    abort_game = false;
    game_loop_pass();
    EXPECT_EQ(getpixel(screen, 1, 1), makecol(212, 242, 250));
}
