// F1 and F2 through the tick, and what the composed frame then shows.
#include <gtest/gtest.h>

#include "editor/map_maker.h"
#include "editor/overlays.h"
#include "level/map.h"
#include "shell/logic.h"
#include "tests/support/session.h"
#include "world/camera.h"

namespace {

class debug_view_test : public ::testing::Test {
protected:
    game_session_class s;
    void SetUp() override
    {
        s.start();
        fixture_level_struct level;  // a platform floor on row 12
        level.codes.push_back({30, 5, 17});  // and a ladder cell
        s.write_level("flat.lv2", level.text());
        s.start_level("flat.lv2");
        s.compose_frames = true;
        F_disable_edits = false;
        drawing_destination = paint_boundrys;
        mouse_x = 200;
        mouse_y = 60;
    }
    // the floor's top line, far from the bear, as the frame shows it
    int floor_pixel() { return getpixel(s.frame(), 300, 16 * 12 - (int)camera.y); }
};

TEST_F(debug_view_test, f1_and_f2_switch_the_views_and_the_frame_shows_the_codes)
{
    const int yellow = makecol(255, 255, 0);
    struct { const char* script; bool debug, maker, codes_shown; } steps[] = {
        {"1", false, false, false},
        {"1 f1", true, false, true},
        {"3 f1", true, false, true},  // held: no flicker
        {"1; 1 f2", false, true, true},  // the map maker switches the debug view off
        {"1; 1 f2", false, false, false},
        {"1; 1 f1; 1; 1 f1", false, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.script);
        s.run(step.script);
        EXPECT_EQ(F_debug_mode, step.debug);
        EXPECT_EQ(F_map_maker_mode, step.maker);
        EXPECT_EQ(floor_pixel() == yellow, step.codes_shown);
    }
}

TEST_F(debug_view_test, as_shipped_f1_and_f2_do_nothing)
{
    F_disable_edits = true;
    s.run("1; 1 f1; 1; 1 f2; 1");
    EXPECT_FALSE(F_debug_mode);
    EXPECT_FALSE(F_map_maker_mode);
    EXPECT_NE(floor_pixel(), makecol(255, 255, 0));
}

TEST_F(debug_view_test, the_map_maker_paints_through_the_tick)
{
    s.run("1; 1 f2");
    ASSERT_TRUE(F_map_maker_mode);
    pen_of_boundry = 11;
    s.tick();
    mouse_x = 16 * 12 + 3 - (int)camera.x;
    mouse_y = 16 * 8 + 3 - (int)camera.y;
    mouse_b = 1;
    s.tick();
    mouse_b = 0;
    EXPECT_EQ(current_map.tiles[12][8].boundry, 11u);
    // the painted cell shows at once in the next frame
    EXPECT_EQ(getpixel(s.frame(), 16 * 12 + 8 - (int)camera.x, 16 * 8 - (int)camera.y), makecol(255, 255, 0));
}

}  // namespace
