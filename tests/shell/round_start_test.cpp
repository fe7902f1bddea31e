// What a level start leaves from the round before it, over the real tick: the
// GO banner of a round that just began.
#include "shell/round.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/logic.h"
#include "shell/menus.h"
#include "tests/support/session.h"
#include "world/player.h"

namespace {

// ---- the GO banner -------------------------------------------------------------

struct restart_row_struct {
    const char* name;
    void (*restart)(game_session_class& s);  // starts the level again within the first second of play
};

void PrintTo(const restart_row_struct& r, std::ostream* os) { *os << r.name; }

class GoBannerTest : public ::testing::TestWithParam<restart_row_struct> {
protected:
    game_session_class session;
};

// A death or "Restart this Level" while GO shows: the new countdown shows no
// GO, and play begins with its own.
TEST_P(GoBannerTest, ARestartInTheFirstSecondEndsTheGoBanner)
{
    session.write_level("flat.lv2", fixture_level_struct().text());
    session.start();
    session.start_level("flat.lv2");
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
    session.run("10");
    ASSERT_GT(go_banner_counter, 40);
    GetParam().restart(session);
    ASSERT_EQ(game_state, pre_game_state);
    EXPECT_EQ(go_banner_counter, 0);
    int shown = 0, ticks = 0;
    while (game_state == pre_game_state && ticks++ < 300) {
        session.run("1");
        if (game_state == pre_game_state && go_banner_counter > 0) shown++;
    }
    EXPECT_EQ(shown, 0) << "ticks of the countdown with GO on show";
    EXPECT_EQ(game_state, playing_state);
    EXPECT_EQ(go_banner_counter, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, GoBannerTest,
    ::testing::Values(restart_row_struct{"death",
                                         [](game_session_class& s) {
                                             player.energy = 0;  // as the last hit leaves it
                                             s.run("1");
                                         }},
                      restart_row_struct{"restart_from_the_pause_menu",
                                         [](game_session_class& s) { s.run("1 x; 1 down; 1 a"); }}),
    [](const ::testing::TestParamInfo<restart_row_struct>& info) { return std::string(info.param.name); });

}  // namespace
