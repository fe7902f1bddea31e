// Fixed-pace logic with as many frames as the display takes.
#include "shell/loop.h"

#include <cstdio>

#include "platform/i_rest.h"
#include "shell/input.h"
#include "shell/logic.h"
#include "render/frame.h"

namespace {

// The loop's counters and settings as the game starts with them; reset_loop_state puts them back.
struct loop_state_struct {
    volatile int process = 0;
    volatile int ten_mili_seconds = 0;
    volatile bool abort_game = false;
    bool smooth_as_possible = true;
    bool screen_is_black = false;
};

loop_state_struct main_loop_state;

}  // namespace

volatile int& process = main_loop_state.process;
volatile int& ten_mili_seconds = main_loop_state.ten_mili_seconds;
volatile bool& abort_game = main_loop_state.abort_game;
bool& smooth_as_possible = main_loop_state.smooth_as_possible;
bool& screen_is_black = main_loop_state.screen_is_black;

void reset_loop_state() { main_loop_state = loop_state_struct(); }

bool page_flipping_on = true;

BITMAP* page1 = nullptr;
BITMAP* page2 = nullptr;
BITMAP* buffer = nullptr;

// The callbacks run on the library's timer thread: an increment and nothing more.
void process_timer() { process = process + 1; }
END_OF_FUNCTION(process_timer)

void seconds_timer() { ten_mili_seconds = ten_mili_seconds + 1; }
END_OF_FUNCTION(seconds_timer)

int logic_timer_period()
{
    if (page_flipping_on && smooth_as_possible) return logic_period_100;
    return logic_period_72;
}

int initialize_timers()
{
    LOCK_VARIABLE(process);
    LOCK_VARIABLE(ten_mili_seconds);
    LOCK_FUNCTION(process_timer);
    LOCK_FUNCTION(seconds_timer);

    int period = logic_timer_period();
    if (install_int_ex(process_timer, period) != 0) {
        if (period == logic_period_100)
            printf("unable to initialize timer 1 at 100 bps.\n%s\n", allegro_error);
        else
            printf("unable to initialize timer 1 at 72 bps.\n%s\n", allegro_error);
        abort_game = true;
        return 1;
    }
    if (install_int_ex(seconds_timer, seconds_period) != 0) {
        printf("unable to initialize timer 2 at 10 msec.\n%s\n", allegro_error);
        abort_game = true;
        return 1;
    }
    return 0;
}

void game_loop_pass()
{
    // Setting (not decrementing) merges periods that fell due during a frame:
    // at most one tick a pass, never caught up.
    bool ticked = process != 0;
    if (ticked) {
        process = 0;
        do_logic();
        clear_input();
    }
    check_user_input();
    // Copying a memory buffer to the screen never waits for the display, so
    // drawing the same picture again would only burn a whole core: with no
    // tick due the pass waits a moment instead.  Page flips are paced by the
    // display and draw on every pass.
    if (!ticked && !page_flipping_on) {
        game_rest(idle_pass_rest_ms);
        return;
    }
    update_buffer();
}

void game_loop()
{
    while (!abort_game) game_loop_pass();
}

void present_buffer()
{
    if (page_flipping_on)
        show_video_bitmap(buffer);
    else
        blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
}

void update_buffer()
{
    if (screen_is_black) {
        clear_to_color(screen, makecol(0, 0, 0));
        return;
    }
    if (page_flipping_on) buffer = (buffer == page1) ? page2 : page1;
    // draw_to_buffer covers the whole buffer with the map's background colour first.
    draw_to_buffer();
    present_buffer();
}
