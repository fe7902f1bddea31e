// The first level teaches the moves: a bear that only walks right must get
// up its first ramp (a solid cell under the ramp's low end once stopped it
// with a wall, so the ramp needed a hop).
#include <gtest/gtest.h>

#include "tests/support/session.h"
#include "world/player.h"

namespace {

TEST(FirstLevel, AWalkingBearGoesUpTheFirstRamp)
{
    game_session_class session;
    session.start();
    session.start_level("01_first_steps.lv2");
    session.run("259");  // the countdown
    bool on_the_ramp = false;
    for (int i = 0; i < 400 && !on_the_ramp; i++) {
        session.run("1 right");
        on_the_ramp = player.ramp_id != -1;
    }
    EXPECT_TRUE(on_the_ramp) << "stopped at x " << player.x;
}

}  // namespace
