// What a level start leaves from the round before it, over the real tick: the
// GO banner of a round that just began, and a camera held by a zone.
#include "shell/round.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "shell/logic.h"
#include "shell/menus.h"
#include "tests/support/session.h"
#include "world/camera.h"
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

// ---- the camera after a death in a zone ---------------------------------------------

// 80 cells wide; cells 10 to 12 of the rows over the floor are zone 1, which
// locks the view far to the right (as the chasm of "The Climb" does).
fixture_level_struct zone_level()
{
    fixture_level_struct level;
    level.width = 80;
    for (int column = 10; column <= 12; column++)
        for (int row = 9; row <= 11; row++) level.codes.push_back({column, row, 100001});
    level.map_sections = "[camera 1]\nlock x: 640\n";
    return level;
}

class CameraAfterADeathTest : public ::testing::Test {
protected:
    game_session_class session;

    // The camera at each count of the countdown, until play begins.
    std::map<int, std::pair<float, float>> countdown_views()
    {
        std::map<int, std::pair<float, float>> views;
        views[pre_game_counter] = {camera_x, camera_y};
        while (game_state == pre_game_state && views.size() < 300) {
            session.run("1");
            views[pre_game_counter] = {camera_x, camera_y};
        }
        return views;
    }
};

// After a death on a zone that locked the view away from the start, the new
// countdown shows the bear as the level's start from the chooser did: the
// same view at every count, with the bear on the screen.
TEST_F(CameraAfterADeathTest, TheRestartFramesTheBearAsTheFirstStartDid)
{
    session.write_level("zone.lv2", zone_level().text());
    session.start();
    // A first round ends with the bear facing right, as it will in the zone;
    // then the level is started as the chooser starts it.
    session.start_level("zone.lv2");
    ASSERT_GT(session.run_until([] { return game_state == playing_state; }, 300), 0);
    session.run("1 right; 30");
    session.start_level("zone.lv2");
    std::map<int, std::pair<float, float>> first = countdown_views();
    ASSERT_EQ(game_state, playing_state);

    ASSERT_GT(session.run_until([] { return camera.lock_x == 640; }, 200, [] {
        held_struct h;
        h.right = true;
        return h;
    }()), 0) << "the bear walked into the zone";
    session.run("60");
    ASSERT_GT(camera_x, 300) << "the zone holds the view away from the start";
    player.energy = 0;  // as the last hit leaves it
    session.run("1");
    ASSERT_EQ(game_state, pre_game_state);
    EXPECT_EQ(camera.lock_x, -1);
    std::map<int, std::pair<float, float>> again = countdown_views();

    int compared = 0;
    for (const auto& [count, view] : again) {
        auto it = first.find(count);
        if (it == first.end()) continue;
        compared++;
        EXPECT_EQ(view, it->second) << "at count " << count;
        if (count <= 200) {
            EXPECT_LE(view.first, player.x) << "at count " << count;
            EXPECT_GE(view.first + 320, player.x + player.width) << "at count " << count;
        }
    }
    EXPECT_GT(compared, 250);
}

}  // namespace
