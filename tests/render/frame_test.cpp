// The frame's order and conditions, probed pixel by pixel with pictures of
// known colours on a fixture map the size of the screen (so the camera stays
// at 0, 0).  Probes for the sprites, the HUD and the screens join with them.
#include "render/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_list.h"
#include "platform/i_ttf.h"
#include "shell/assets.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/menus.h"
#include "shell/notices.h"
#include "shell/round.h"
#include "tests/support/headless.h"
#include "tests/support/session.h"
#include "world/camera.h"

namespace {

const rgb_value map_colour = {200, 200, 200};

class FrameTest : public ::testing::Test {
protected:
    game_session_class session;

    // A 20 x 15 map: the colour 200, 200, 200; layer 1 red at cells (2, 2) and
    // (3, 2); layer 2 green over (3, 2) and at (4, 2); layer 3 blue over (4, 2)
    // and along the two bottom rows.
    void SetUp() override
    {
        session.folder.write_picture("images/tiles/red.bmp", 16, 16, makecol_depth(16, 255, 0, 0));
        session.folder.write_picture("images/tiles/green.bmp", 16, 16, makecol_depth(16, 0, 255, 0));
        session.folder.write_picture("images/tiles/blue.bmp", 16, 16, makecol_depth(16, 0, 0, 255));
        fixture_level_struct level;
        level.width = 20;
        level.height = 15;
        level.floor_row = 10;
        level.spawn_y = 10 * 16 - 38;
        level.bg_color = "200,200,200";
        level.tile_index = {{1, "red.bmp"}, {2, "green.bmp"}, {3, "blue.bmp"}};
        level.layer[0] = {{2, 2, 1}, {3, 2, 1}};
        level.layer[1] = {{3, 2, 2}, {4, 2, 2}};
        for (int c = 0; c < 20; c++) level.layer[2].push_back({c, 13, 3}), level.layer[2].push_back({c, 14, 3});
        level.layer[2].push_back({4, 2, 3});
        session.write_level(title_screen_level, level.text());
        session.write_level("screen.lv2", level.text());
        session.start();
    }
    void TearDown() override
    {
        if (choose_a_level) destroy_bitmap(choose_a_level);
        choose_a_level = nullptr;
    }

    void compose()
    {
        ASSERT_EQ((int)camera.x, 0);
        ASSERT_EQ((int)camera.y, 0);
        session.compose_frame();
    }
    static rgb_value at(int x, int y) { return pixel_rgb(buffer, x, y); }
    static bool near(rgb_value c, rgb_value want, int tolerance = 8)
    {
        return abs(c.r - want.r) <= tolerance && abs(c.g - want.g) <= tolerance && abs(c.b - want.b) <= tolerance;
    }
    static bool is_map_colour(int x, int y) { return near(at(x, y), map_colour); }
    static bool is_shaded(int x, int y) { return near(at(x, y), {100, 100, 100}, 10); }

    // The chooser as the title menu's new-game item opens it.
    void open_the_chooser()
    {
        game_state = choose_level_state;
        menu_focus = 1;
    }
};

// The rows and columns of the buffer where near-white text lies in a box.
struct ink_struct {
    int top = 10000, bottom = -1, left = 10000, right = -1;
    bool any() const { return bottom >= 0; }
};

ink_struct white_ink(int x1, int y1, int x2, int y2)
{
    ink_struct ink;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            rgb_value c = pixel_rgb(buffer, x, y);
            if (c.r < 230 || c.g < 230 || c.b < 230) continue;
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    return ink;
}

TEST_F(FrameTest, TheMapColourFillsWhatNoTileCovers)
{
    session.start_level("screen.lv2");
    compose();
    EXPECT_TRUE(is_map_colour(0, 0));
    EXPECT_TRUE(is_map_colour(319, 100));
    EXPECT_TRUE(is_map_colour(2 * 16 - 1, 2 * 16));
}

// The frame starts by covering the whole buffer, so what the buffer held
// before never shows, in any state.
TEST_F(FrameTest, NothingTheBufferHeldBeforeShowsInAnyState)
{
    const int states[] = {title_screen_state, pre_game_state, playing_state, finished_round_state,
                          paused_state,       time_up_state,  choose_level_state};
    session.start_level("screen.lv2");
    for (int state : states) {
        game_state = state;
        menu_focus = 1;
        compose();  // first glyphs and pictures made
        std::vector<int> frames[2];
        const int before[2] = {makecol(1, 2, 3), makecol(250, 0, 250)};
        for (int k = 0; k < 2; k++) {
            clear_to_color(buffer, before[k]);
            compose();
            for (int y = 0; y < SCREEN_H; y++)
                for (int x = 0; x < SCREEN_W; x++) frames[k].push_back(getpixel(buffer, x, y));
        }
        EXPECT_TRUE(frames[0] == frames[1]) << "state " << state;
    }
}

TEST_F(FrameTest, TileLayersDrawOneOverTheOtherWithTheFrontLayerLast)
{
    session.start_level("screen.lv2");
    compose();
    EXPECT_TRUE(near(at(2 * 16 + 8, 2 * 16 + 8), {255, 0, 0}));  // layer 1 alone
    EXPECT_TRUE(near(at(3 * 16 + 8, 2 * 16 + 8), {0, 255, 0}));  // layer 2 over layer 1
    EXPECT_TRUE(near(at(4 * 16 + 8, 2 * 16 + 8), {0, 0, 255}));  // layer 3 over layer 2
}

TEST_F(FrameTest, TheTitleShowsTheFrontLayerAndTheTitlePictureTwoPixelsDown)
{
    ASSERT_EQ(game_state, title_screen_state);
    ASSERT_NE(title_graphic, nullptr);
    compose();
    EXPECT_TRUE(near(at(5, 230), {0, 0, 255}));  // the front layer is drawn in the title too

    int left = SCREEN_W / 2 - title_graphic->w / 2;
    auto title_pixels_shown = [&] {
        int shown = 0, opaque = 0;
        for (int y = 0; y < title_graphic->h; y++)
            for (int x = 0; x < title_graphic->w; x++) {
                int c = getpixel(title_graphic, x, y);
                if (c == bitmap_mask_color(title_graphic)) continue;
                opaque++;
                shown += getpixel(buffer, left + x, 2 + y) == c;
            }
        return std::make_pair(shown, opaque);
    };
    auto title = title_pixels_shown();
    EXPECT_GT(title.second, 100);
    EXPECT_EQ(title.first, title.second);

    open_the_chooser();  // the chooser takes the play branch: no title picture
    compose();
    auto chooser = title_pixels_shown();
    EXPECT_LT(chooser.first, chooser.second / 10);

    session.start_level("screen.lv2");
    compose();
    auto play = title_pixels_shown();
    EXPECT_LT(play.first, play.second / 10);
}

TEST_F(FrameTest, TheHelpLineLiesOverTheFrontLayer)
{
    session.start_level("screen.lv2");
    start_help_message("HELP HELP", makecol(255, 255, 0));
    compose();
    int yellow = 0;
    for (int y = 200; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) yellow += near(at(x, y), {255, 255, 0});
    EXPECT_GT(yellow, 20);
    clear_help_message();
    compose();
    EXPECT_TRUE(near(at(160, 230), {0, 0, 255}));  // without it the front layer shows there
}

TEST_F(FrameTest, TheChooserOverlayPutsItsPartsInTheirPlaces)
{
    BITMAP* banner = create_bitmap(40, 10);
    clear_to_color(banner, makecol(255, 255, 0));
    putpixel(banner, 0, 0, bitmap_mask_color(banner));  // masked: the map shows through
    choose_a_level = banner;
    BITMAP* shot = create_bitmap(60, 40);
    clear_to_color(shot, makecol(0, 255, 255));
    level_list_item_class item;
    item.level_name = "Alpha";
    item.snapshot = shot;  // the list owns it now
    level_list.push_back(item);
    open_the_chooser();
    compose();

    // The half-transparent black square of 160 x 160 at (80, 40).
    EXPECT_TRUE(is_shaded(80, 40));
    EXPECT_TRUE(is_shaded(239, 199));
    EXPECT_TRUE(is_shaded(100, 50));
    EXPECT_TRUE(is_map_colour(79, 100));
    EXPECT_TRUE(is_map_colour(240, 100));
    EXPECT_TRUE(is_map_colour(100, 39));
    EXPECT_TRUE(is_map_colour(100, 200));

    // The banner centred at y 20, masked.
    EXPECT_TRUE(is_map_colour(140, 20));
    EXPECT_TRUE(near(at(141, 20), {255, 255, 0}));
    EXPECT_TRUE(near(at(179, 29), {255, 255, 0}));
    EXPECT_TRUE(is_map_colour(139, 25));
    EXPECT_TRUE(is_map_colour(180, 25));
    EXPECT_TRUE(is_map_colour(150, 30));

    // The snapshot centred at y 80.
    EXPECT_TRUE(near(at(130, 80), {0, 255, 255}));
    EXPECT_TRUE(near(at(189, 119), {0, 255, 255}));
    EXPECT_TRUE(is_shaded(129, 100));
    EXPECT_TRUE(is_shaded(190, 100));
    EXPECT_TRUE(is_shaded(150, 120));

    // The name in white, centred, its line's top at y 61 (a third of the width).
    ink_struct name = white_ink(81, 41, 238, 79);
    ASSERT_TRUE(name.any());
    EXPECT_GE(name.top, 61);
    EXPECT_LE(name.top, 66);
    EXPECT_NEAR((name.left + name.right) / 2.0, 160, 2);
}

TEST_F(FrameTest, AnEmptyChooserSaysNoLevelsFoundAndShowsNoPicture)
{
    ASSERT_TRUE(level_list.empty());
    open_the_chooser();  // and no banner picture either
    compose();
    EXPECT_TRUE(is_shaded(80, 40));
    EXPECT_TRUE(is_map_colour(160, 25));  // no banner
    ink_struct name = white_ink(81, 41, 238, 199);
    ASSERT_TRUE(name.any());
    EXPECT_GE(name.top, 61);
    EXPECT_LT(name.bottom, 80);  // nothing of a picture below it
    EXPECT_NEAR((name.left + name.right) / 2.0, 160, 2);
    // Wider than a short word: the whole line is there.
    alfont_set_font_size(new_font, 16);
    EXPECT_NEAR(name.right - name.left + 1, alfont_text_length(new_font, "No levels found"), 3);
}

TEST_F(FrameTest, ALevelNameIsShownAsItStands)
{
    level_list_item_class item;
    item.level_name = "";
    item.snapshot = nullptr;
    level_list.push_back(item);
    open_the_chooser();
    compose();
    BITMAP* expected = create_bitmap(SCREEN_W, SCREEN_H);
    blit(buffer, expected, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    alfont_textprintf_centre_aa(expected, new_font, 160, 61, makecol(255, 255, 255), "%s", "50%d off");

    level_list[0].level_name = "50%d off";
    compose();
    int differ = 0;
    for (int y = 0; y < SCREEN_H; y++)
        for (int x = 0; x < SCREEN_W; x++) differ += getpixel(buffer, x, y) != getpixel(expected, x, y);
    EXPECT_EQ(differ, 0);
    destroy_bitmap(expected);
}

struct layout_row_struct {
    int screen_w, screen_h, banner_w, snapshot_w;
    chooser_overlay_layout_struct want;
};

TEST(ChooserOverlayLayout, FollowsTheScreenSize)
{
    const layout_row_struct rows[] = {
        {320, 240, 100, 60, {80, 40, 160, 160, 110, 20, 160, 61, 130, 80}},
        {320, 240, 101, 61, {80, 40, 160, 160, 110, 20, 160, 61, 130, 80}},  // halves truncated
        {640, 480, 100, 60, {80, 40, 480, 400, 270, 20, 320, 168, 290, 80}},
    };
    for (const layout_row_struct& r : rows) {
        chooser_overlay_layout_struct l = chooser_overlay_layout(r.screen_w, r.screen_h, r.banner_w, r.snapshot_w);
        EXPECT_EQ(l.shade_x, r.want.shade_x);
        EXPECT_EQ(l.shade_y, r.want.shade_y);
        EXPECT_EQ(l.shade_w, r.want.shade_w);
        EXPECT_EQ(l.shade_h, r.want.shade_h);
        EXPECT_EQ(l.banner_x, r.want.banner_x);
        EXPECT_EQ(l.banner_y, r.want.banner_y);
        EXPECT_EQ(l.name_x, r.want.name_x);
        EXPECT_EQ(l.name_y, r.want.name_y);
        EXPECT_EQ(l.snapshot_x, r.want.snapshot_x);
        EXPECT_EQ(l.snapshot_y, r.want.snapshot_y);
    }
}

}  // namespace
