// Menus opened while buttons are held: a menu acts only on a press that
// begins while it is open.  Played from the title menu through the chooser
// into a level, as a player gets there, over the real tick.
#include "shell/menus.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/logic.h"
#include "shell/round.h"
#include "tests/support/session.h"

namespace {

const char* const level_name = "00_held.lv2";  // first in the chooser's order

class HeldButtonsTest : public ::testing::Test {
protected:
    game_session_class session;

    void SetUp() override
    {
        session.write_level(level_name, fixture_level_struct().text());
        session.start();
        player_lives = 3;
        // The title menu, its first item, then the chooser's first level.
        session.run("1; 1 a; 1");
        ASSERT_EQ(game_state, choose_level_state);
        session.run("1 a");
        ASSERT_EQ(level_to_start, level_name);
        ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
    }
};

struct held_row_struct {
    const char* held;  // buttons held through play, the press of X and after it
};

void PrintTo(const held_row_struct& r, std::ostream* os) { *os << '"' << r.held << '"'; }

class HeldAtThePause : public HeldButtonsTest, public ::testing::WithParamInterface<held_row_struct> {};

// The pause opens on item 1 and nothing else happens while the buttons stay
// held; released and pressed again, they work the menu as usual.
TEST_P(HeldAtThePause, OpensOnTheFirstItemAndDoesNothingElse)
{
    const std::string held = GetParam().held;
    session.run("30 " + held);
    ASSERT_EQ(game_state, playing_state);
    session.run("1 x " + held + "; 20 " + held);
    EXPECT_EQ(game_state, paused_state);
    EXPECT_EQ(menu_number, pause_menu_id);
    EXPECT_EQ(menu_focus, 1);
    EXPECT_EQ(level_to_start, level_name) << "not back at the title";
    EXPECT_EQ(pre_game_counter, 0) << "the level was not started again";
    EXPECT_EQ(player_lives, 3);

    session.run("1; 1 down");
    EXPECT_EQ(menu_focus, 2);
    session.run("1; 1 up; 1; 1 b");
    EXPECT_EQ(game_state, playing_state) << "\"Back to the game\" on a fresh press";
}

INSTANTIATE_TEST_SUITE_P(Buttons, HeldAtThePause,
                         ::testing::Values(held_row_struct{""}, held_row_struct{"b"}, held_row_struct{"down"},
                                           held_row_struct{"up"}, held_row_struct{"down b"},
                                           held_row_struct{"up b"}, held_row_struct{"a"},
                                           held_row_struct{"up a"}));

}  // namespace
