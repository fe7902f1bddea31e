// The round over the real tick: level starts and their countdown, the round
// clock and its hold, deaths and time up.
#include "shell/round.h"

#include <gtest/gtest.h>

#include "level/level.h"
#include "level/map.h"
#include "platform/i_rest.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "tests/support/session.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/player.h"

namespace {

class RoundTest : public ::testing::Test {
protected:
    game_session_class session;
    void SetUp() override
    {
        session.write_level("flat.lv2", fixture_level_struct().text());
        session.start();
    }
};

TEST_F(RoundTest, StartUpLeavesTheTitleLevelCountingDown)
{
    EXPECT_EQ(game_state, title_screen_state);
    EXPECT_EQ(level_to_start, "title_screen_level.lv2");
    EXPECT_EQ(pre_game_counter, 259);  // the nested tick of the level start counted once
    EXPECT_EQ(session.key_waits(), 0);
}

TEST_F(RoundTest, AStartFromATickCountsTwiceAndPlayBeginsAtZero)
{
    session.start_level("flat.lv2");
    EXPECT_EQ(game_state, pre_game_state);
    EXPECT_EQ(pre_game_counter, 259);
    session.run("258");
    EXPECT_EQ(pre_game_counter, 1);
    EXPECT_EQ(game_state, pre_game_state);
    ten_mili_seconds = 1234;
    session.run("1");
    EXPECT_EQ(game_state, playing_state);
    EXPECT_EQ(ten_mili_seconds, 0);
    EXPECT_EQ(go_banner_counter, 60);
    EXPECT_EQ(time_left_in_round, 999999);
}

}  // namespace
