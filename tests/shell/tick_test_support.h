// A session on a flat fixture level that can be put in each game state, by
// the game's own route where that route is built (a level start, the
// countdown, X, the clock running out) and otherwise as its trigger leaves
// the game (the exit, the title menu's new-game item).
#ifndef KELVORAN_TESTS_SHELL_TICK_TEST_SUPPORT_H
#define KELVORAN_TESTS_SHELL_TICK_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/round.h"
#include "tests/support/session.h"

class TickTest : public ::testing::Test {
protected:
    game_session_class session;

    void SetUp() override
    {
        session.write_level("flat.lv2", fixture_level_struct().text());
        session.start();
    }

    // Starts flat.lv2 and runs the countdown out: the first playing tick has run.
    void play()
    {
        session.start_level("flat.lv2");
        int n = session.run_until([] { return game_state == playing_state; }, 400);
        ASSERT_EQ(n, 259);
    }

    void enter(int state)
    {
        switch (state) {
        case title_screen_state: break;  // where start-up leaves the game
        case pre_game_state: session.start_level("flat.lv2"); break;
        case playing_state: play(); break;
        case finished_round_state:  // as the exit leaves it
            play();
            game_state = finished_round_state;
            finished_round_counter = 500;
            break;
        case paused_state:
            play();
            session.run("1 x");
            break;
        case time_up_state:
            play();
            no_time_limits = false;
            ten_mili_seconds = 999999;
            session.run("1");
            no_time_limits = true;
            break;
        case choose_level_state: game_state = choose_level_state; break;  // as the title menu leaves it
        }
        ASSERT_EQ(game_state, state);
    }
};

// The states by name, for messages.
inline const char* state_name(int state)
{
    switch (state) {
    case title_screen_state: return "title";
    case pre_game_state: return "pre_game";
    case playing_state: return "playing";
    case finished_round_state: return "finished_round";
    case paused_state: return "paused";
    case time_up_state: return "time_up";
    case choose_level_state: return "choose_level";
    }
    return "?";
}

const int every_state[] = {title_screen_state, pre_game_state, playing_state, finished_round_state,
                           paused_state, time_up_state, choose_level_state};

#endif
