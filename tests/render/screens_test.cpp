// The title menu, the pause menu and the round scores with solid stand-in
// pictures: focus, frame, cross, shade, line colours and the score reveal.
#include <algorithm>
#include <string>
#include <vector>

#include "level/level.h"
#include "render/screens.h"
#include "render/text.h"
#include "shell/datafile.h"
#include "shell/logic.h"
#include "shell/menus.h"
#include "shell/round.h"
#include "shell/triggers.h"
#include "tests/render/screen_probe.h"

namespace {

const colour_struct item_c[4] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {200, 200, 40}};
const colour_struct yellow_c = {255, 255, 0}, red_c = {255, 0, 0}, white_c = {255, 255, 255}, black_c = {0, 0, 0};
const colour_struct score_c = {255, 229, 0}, banner_c = {120, 0, 160};

class ScreensTest : public ScreenProbeTest {
protected:
    void SetUp() override
    {
        ScreenProbeTest::SetUp();
        title_new_game = solid(100, 20, item_c[0]);
        title_load_game = solid(100, 20, item_c[1]);
        title_options = solid(100, 20, item_c[2]);
        title_exit = solid(100, 20, item_c[3]);
        paused_banner = solid(124, 28, banner_c);
        menu_number = title_menu_id;
        game_state = title_screen_state;
    }
    void TearDown() override
    {
        title_new_game = title_load_game = title_options = title_exit = paused_banner = nullptr;
        ScreenProbeTest::TearDown();
    }
    // Items of 100 x 20: left edges at 170, tops at 110, 135, 160 and 185.
    static int top_of(int item) { return 110 + (item - 1) * 25; }
};

// Each focus: that item opaque inside the yellow double frame, crossed in
// red for items 2 and 3, the others faint.
TEST_F(ScreensTest, TitleMenuFocusOnEachItem)
{
    hilight_transparency = 255;
    for (int focus = 1; focus <= 4; focus++) {
        menu_focus = focus;
        clear_to(buffer, backdrop_colour);
        draw_menus();
        SCOPED_TRACE(testing::Message() << "focus " << focus);
        for (int item = 1; item <= 4; item++) {
            colour_struct seen = at(220, top_of(item) + 1);  // clear of the cross's diagonals
            if (item == focus)
                EXPECT_EQ(seen, item_c[item - 1]) << item;
            else
                EXPECT_TRUE(near(seen, mixed(item_c[item - 1], backdrop_colour, 64))) << item << ": " << seen;
        }
        int t = top_of(focus);
        for (int inset : {2, 3}) {
            EXPECT_EQ(at(170 - inset, t + 10), yellow_c);
            EXPECT_EQ(at(270 + inset, t + 10), yellow_c);
            EXPECT_EQ(at(220, t - inset), yellow_c);
        }
        EXPECT_EQ(at(220, t + 21), yellow_c);  // bottom edges at T + h + 1 and T + h + 2
        EXPECT_EQ(at(220, t + 22), yellow_c);
        EXPECT_EQ(at(170 - 1, t + 10), backdrop_colour);
        EXPECT_EQ(at(170 - 4, t + 10), backdrop_colour);
        bool crossed = focus == 2 || focus == 3;
        EXPECT_EQ(at(172, t + 2) == red_c, crossed);
        EXPECT_EQ(at(268, t + 2) == red_c, crossed);
        EXPECT_EQ(at(172, t + 17) == red_c, crossed);
        EXPECT_EQ(count_in(170, t, 270, t + 19, red_c) > 100, crossed);
    }
}

// The frame of item 1 with 100 x 20 pictures spans (168, 108)-(272, 131) and (167, 107)-(273, 132).
TEST_F(ScreensTest, TitleFrameCorners)
{
    hilight_transparency = 255;
    menu_focus = 1;
    draw_menus();
    for (auto p : {std::make_pair(168, 108), std::make_pair(272, 131), std::make_pair(167, 107),
                   std::make_pair(273, 132), std::make_pair(168, 131), std::make_pair(273, 107)})
        EXPECT_EQ(at(p.first, p.second), yellow_c) << p.first << "," << p.second;
    EXPECT_EQ(at(166, 106), backdrop_colour);
    EXPECT_EQ(at(274, 133), backdrop_colour);
}

// The frame is yellow mixed over the picture by the pulsing alpha.
TEST_F(ScreensTest, TitleFrameFollowsTheHighlightAlpha)
{
    menu_focus = 4;
    for (int alpha : {64, 67, 128, 200, 255}) {
        hilight_transparency = alpha;
        clear_to(buffer, backdrop_colour);
        draw_menus();
        colour_struct seen = at(168, top_of(4) + 10);
        EXPECT_TRUE(near(seen, mixed(yellow_c, backdrop_colour, alpha))) << alpha << ": " << seen;
    }
}

TEST_F(ScreensTest, CreditLineNamesOurMakersAndAddress)
{
    EXPECT_STREQ(credit_line_text(), "By the Kelvoran developers - kelvoran.test");
}

// In the game's own small font the credit line fits the screen, centred on
// x 160 with its top at 223, outlined.
TEST_F(ScreensTest, CreditLineCentredUnderTheMenu)
{
    ASSERT_EQ(load_data(), 0);
    ASSERT_NE(font_small, nullptr);
    std::string credit = credit_line_text();
    int width = text_length(font_small, credit.c_str());
    EXPECT_LE(width, 310);
    menu_focus = 1;
    draw_menus();
    int first = -1, last = -1;
    for (int x = 0; x < 320; x++)
        if (count_in(x, 223, x, 223 + text_height(font_small) - 1, white_c) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GE(first, 0);
    EXPECT_NEAR((first + last) / 2.0, 160.0, 2.0);
    EXPECT_NEAR(last - first + 1, width, 2);
    EXPECT_EQ(count_in(0, 0, 319, 222, white_c), 0);
    EXPECT_GT(count_in(0, 222, 319, 223 + text_height(font_small), black_c), width);
    unload_data();
}

// The credit line and the version text share the bottom rows: in the game's
// own fonts, outlines included, the credit line ends left of the version text
// with a clear column between them.
TEST_F(ScreensTest, CreditLineKeepsClearOfTheVersionText)
{
    ASSERT_EQ(load_data(), 0);
    // The version text alone: another menu than the title menu.
    menu_number = choose_level_menu_id;
    draw_menus();
    std::vector<colour_struct> version_only;
    for (int y = 200; y < 240; y++)
        for (int x = 0; x < 320; x++) version_only.push_back(at(x, y));
    int version_left = 320, version_top = 240;
    for (int y = 200; y < 240; y++)
        for (int x = 0; x < 320; x++)
            if (!(at(x, y) == backdrop_colour)) {
                version_left = std::min(version_left, x);
                version_top = std::min(version_top, y);
            }
    ASSERT_LT(version_left, 320);
    // The title menu adds the credit line: what differs in those rows.
    clear_to(buffer, backdrop_colour);
    menu_number = title_menu_id;
    menu_focus = 1;
    draw_menus();
    int credit_left = 320, credit_right = -1, credit_bottom = -1;
    for (int y = 200; y < 240; y++)
        for (int x = 0; x < 320; x++)
            if (!(at(x, y) == version_only[(y - 200) * 320 + x])) {
                credit_left = std::min(credit_left, x);
                credit_right = std::max(credit_right, x);
                credit_bottom = std::max(credit_bottom, y);
            }
    ASSERT_GE(credit_right, 0);
    EXPECT_GE(credit_bottom, version_top) << "the two share rows, so they must stand apart";
    EXPECT_LT(credit_right + 1, version_left) << "the credit line reaches x " << credit_right
                                              << ", the version text begins at x " << version_left;
    EXPECT_GT(credit_left, 0);
    unload_data();
}

// The version text's face ends 5 pixels from the right edge and 3 from the bottom.
TEST_F(ScreensTest, VersionTextAtTheBottomRight)
{
    menu_number = choose_level_menu_id;  // another menu: the version text only
    draw_menus();
    int w = text_length(font, version_number), h = text_height(font);
    EXPECT_EQ(count_in(320 - w - 5, 240 - h - 3, 319 - 5, 239 - 3, white_c) > 10, true);
    EXPECT_EQ(count_in(0, 0, 319, 240 - h - 5, white_c), 0);
    EXPECT_EQ(count_in(316, 0, 319, 239, white_c), 0);
    EXPECT_EQ(count_in(100, 100, 300, 220, item_c[0]) + count_in(100, 100, 300, 220, yellow_c), 0);
    EXPECT_STREQ(version_number, "Beta v.23");
}

TEST(PauseLineColour, FocusedIsYellow)
{
    headless_start(32);
    EXPECT_EQ(pmit(2, 2), makecol(255, 255, 0));
    EXPECT_EQ(pmit(2, 1), makecol(255, 255, 255));
    EXPECT_EQ(pmit(0, 3), makecol(255, 255, 255));
    headless_stop();
}

// The pause menu: the picture under a half-black shade (the version text
// too), the banner at y 75, three black bars, the focused line yellow.
TEST_F(ScreensTest, PauseMenuShadeBannerAndLines)
{
    game_state = paused_state;
    menu_number = pause_menu_id;
    for (int focus = 1; focus <= 3; focus++) {
        menu_focus = focus;
        clear_to(buffer, backdrop_colour);
        draw_pause_menu();
        SCOPED_TRACE(testing::Message() << "focus " << focus);
        EXPECT_TRUE(near(at(5, 5), mixed(black_c, backdrop_colour, 127)));
        EXPECT_EQ(at(98, 75), banner_c);
        EXPECT_EQ(at(221, 102), banner_c);
        EXPECT_FALSE(at(97, 75) == banner_c);
        EXPECT_EQ(count_in(0, 0, 319, 239, white_c) > 0, true);
        EXPECT_EQ(count_in(250, 220, 319, 239, white_c), 0);  // the version text is shaded
        alfont_set_font_size(new_font, 12);
        int h = alfont_text_height(new_font);
        for (int item = 1; item <= 3; item++) {
            int y = 110 + (item - 1) * (h + 5);
            EXPECT_EQ(at(75, y), black_c) << item;
            EXPECT_EQ(at(245, y + h), black_c) << item;
            EXPECT_FALSE(at(74, y) == black_c) << item;
            int yellow = count_in(75, y, 245, y + h, yellow_c), white = count_in(75, y, 245, y + h, white_c);
            if (item == focus) {
                EXPECT_GT(yellow, 20) << item;
                EXPECT_EQ(white, 0) << item;
            } else {
                EXPECT_GT(white, 20) << item;
                EXPECT_EQ(yellow, 0) << item;
            }
        }
    }
}

// The score rows appear 63, 125 and 187 ticks after the round ends (the
// counter falls from 500), the third only with every enemy killed; the
// prompt comes at 0, 20 pixels under the last row.
TEST_F(ScreensTest, ScoreRowsAndPromptAtTheirTicks)
{
    game_state = finished_round_state;
    struct case_struct {
        int counter, enemies_left;
        bool rows[3];
        int prompt_y;  // 0: no prompt
    } cases[] = {
        {500, 2, {false, false, false}, 0}, {438, 2, {false, false, false}, 0}, {437, 2, {true, false, false}, 0},
        {376, 2, {true, false, false}, 0},  {375, 2, {true, true, false}, 0},   {314, 0, {true, true, false}, 0},
        {313, 0, {true, true, true}, 0},    {200, 2, {true, true, false}, 0},   {1, 0, {true, true, true}, 0},
        {0, 2, {true, true, false}, 160},   {0, 0, {true, true, true}, 180},    {-40, 2, {true, true, false}, 160},
    };
    time_to_kill_all_the_bears = 4321;  // every row with no enemy left had its kill-all time taken
    for (const case_struct& c : cases) {
        finished_round_counter = c.counter;
        num_of_enemies_left = c.enemies_left;
        clear_to(buffer, backdrop_colour);
        draw_finished_round_scores();
        SCOPED_TRACE(testing::Message() << c.counter << " " << c.enemies_left);
        for (int row = 0; row < 3; row++) {
            int y = 100 + 20 * row;
            EXPECT_EQ(count_in(0, y, 319, y + 17, score_c) > 20, c.rows[row]) << "row " << row;
        }
        for (int y : {160, 180}) EXPECT_EQ(count_in(0, y, 319, y + 17, white_c) > 20, c.prompt_y == y) << y;
    }
}

// A level without enemies has no enemy left and no kill-all time: two rows.
TEST_F(ScreensTest, NoKillAllRowWithoutAKillAllTime)
{
    game_state = finished_round_state;
    finished_round_counter = 0;
    num_of_enemies_left = 0;
    time_to_kill_all_the_bears = -1;
    draw_finished_round_scores();
    EXPECT_GT(count_in(0, 120, 319, 137, score_c), 20);
    EXPECT_EQ(count_in(0, 140, 319, 157, score_c), 0);
    EXPECT_GT(count_in(0, 160, 319, 177, white_c), 20) << "the prompt under the second row";
    EXPECT_EQ(count_in(0, 183, 319, 197, white_c), 0) << "none where a third row would put it";
}

// The rows' texts: labels ending at x 180, values from x 200, times unpadded.
TEST_F(ScreensTest, ScoreRowTexts)
{
    game_state = finished_round_state;
    finished_round_counter = 0;
    num_of_enemies_left = 0;
    time_when_completed = 6503;
    total_enemies_killed = 4;
    current_level.enemies.resize(6);
    time_to_kill_all_the_bears = 12000;
    draw_finished_round_scores();
    BITMAP* drawn = copy_of(buffer);
    clear_to(buffer, backdrop_colour);
    const int face = makecol(255, 229, 0);
    struct row_struct {
        const char* label;
        const char* value;
    } rows[] = {{"Finished time:", "1:5:3"}, {"Enemies killed:", "4/6"}, {"Time to Kill em all:", "2:0:0"}};
    int y = 100;
    for (const row_struct& r : rows) {
        write_outline_right_alfont_aa(180, y, new_font, 18, face, "%s", r.label);
        write_outline_alfont_aa(200, y, new_font, 18, face, "%s", r.value);
        y += 20;
    }
    write_outline_center_alfont_aa(160, 180, new_font, 18, makecol(255, 255, 255), "%s", "press pause button...");
    EXPECT_EQ(differing(buffer, drawn), 0);
}

TEST_F(ScreensTest, ScoresOnlyInTheFinishedState)
{
    finished_round_counter = 0;
    for (int state : {title_screen_state, pre_game_state, playing_state, paused_state, time_up_state,
                      choose_level_state}) {
        game_state = state;
        draw_finished_round_scores();
        EXPECT_EQ(count_in(0, 0, 319, 239, backdrop_colour), 320 * 240) << state;
    }
}

TEST_F(ScreensTest, ScreensSurviveMissingPictures)
{
    title_new_game = title_load_game = title_options = title_exit = paused_banner = nullptr;
    menu_focus = 2;
    draw_menus();
    EXPECT_GT(count_in(0, 222, 319, 231, white_c), 0);  // the credit line is still there
    draw_pause_menu();
}

}  // namespace
