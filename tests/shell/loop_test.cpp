#include "shell/loop.h"

#include "shell/input.h"
#include "shell/logic.h"
#include "shell/notices.h"
#include "level/map.h"
#include "platform/i_keywait.h"
#include "platform/i_rest.h"
#include "shell/round.h"
#include "tests/support/headless.h"
#include "world/player.h"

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

TEST_F(LoopTest, FrameIsComposedAndCopiedToTheScreen)
{
    current_map.bg_color = makecol(10, 20, 30);  // the frame starts with the map's colour
    clear_to_color(screen, 0);
    update_buffer();
    EXPECT_EQ(getpixel(buffer, 160, 120), makecol(10, 20, 30));
    EXPECT_EQ(getpixel(screen, 160, 120), makecol(10, 20, 30));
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

// With a memory buffer a pass with no tick due waits instead of drawing the
// same picture again; a due tick is followed by exactly one frame.
TEST_F(LoopTest, MemoryBufferPassesDrawOnlyAfterATick)
{
    current_map.bg_color = makecol(10, 20, 30);
    keyboard_available = true;
    key[KEY_LEFT] = 1;
    clear_to_color(screen, makecol(200, 0, 0));
    long rested = rested_ms_so_far();
    process = 0;
    game_loop_pass();
    EXPECT_EQ(getpixel(screen, 10, 10), makecol(200, 0, 0));  // nothing presented
    EXPECT_EQ(rested_ms_so_far(), rested + idle_pass_rest_ms);
    EXPECT_TRUE(button_left);  // input is still polled while waiting

    process = 2;
    game_loop_pass();
    EXPECT_EQ(process, 0);
    EXPECT_EQ(getpixel(screen, 10, 10), makecol(10, 20, 30));
    EXPECT_EQ(rested_ms_so_far(), rested + idle_pass_rest_ms);
    key[KEY_LEFT] = 0;
    keyboard_available = false;
}

// Page flips are paced by the display: every pass draws into the other page.
TEST_F(LoopTest, PageFlippingDrawsOnEveryPass)
{
    destroy_bitmap(buffer);
    page1 = create_bitmap(320, 240);
    page2 = create_bitmap(320, 240);
    buffer = page2;
    page_flipping_on = true;
    long rested = rested_ms_so_far();
    process = 0;
    game_loop_pass();
    EXPECT_EQ(buffer, page1);
    game_loop_pass();
    EXPECT_EQ(buffer, page2);
    EXPECT_EQ(rested_ms_so_far(), rested);
    page_flipping_on = false;
    destroy_bitmap(page1);
    page1 = page2 = nullptr;
}

// The window closed while a tick waits on an error box (a death restarting
// a level whose file is gone): the pass still polls and presents, then the
// loop ends.
static int close_the_window()
{
    abort_game = true;
    return KEY_ESC << 8;
}

TEST_F(LoopTest, AbortInsideATickStillFinishesThePass)
{
    set_key_wait_answer(close_the_window);
    level_to_start = "no_such_level.lv2";
    game_state = playing_state;
    player.energy = 0;
    current_map.bg_color = makecol(10, 20, 30);
    keyboard_available = true;
    key[KEY_RIGHT] = 1;
    clear_to_color(screen, 0);
    abort_game = false;
    process = 1;
    long rested = rested_ms_so_far();
    game_loop();
    EXPECT_TRUE(abort_game);
    EXPECT_EQ(process, 0);
    EXPECT_EQ(game_state, pre_game_state);  // the restart ran to its end
    EXPECT_TRUE(button_right);              // polled after the tick cleared the buttons
    EXPECT_EQ(getpixel(screen, 1, 1), makecol(10, 20, 30));  // and presented
    EXPECT_EQ(rested_ms_so_far(), rested);  // no further pass ran
    key[KEY_RIGHT] = 0;
    keyboard_available = false;
}
