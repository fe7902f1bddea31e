// The HUD with solid stand-in pictures: the slide-in, the hearts bar, the
// clock's hand and faces, the lives and keys counters and the time shown.
#include <cmath>

#include "level/level.h"
#include "render/hud.h"
#include "shell/logic.h"
#include "shell/round.h"
#include "tests/render/screen_probe.h"
#include "world/player.h"

namespace {

const colour_struct hearts_c = {230, 20, 60};
const colour_struct hand_c = {20, 20, 200};
const colour_struct body_c = {200, 200, 200};
const colour_struct yellow_face_c = {255, 230, 50};
const colour_struct green_face_c = {90, 235, 90};
const colour_struct red_face_c = {255, 70, 60};
const colour_struct icon_c = {150, 92, 44};
const colour_struct key_c = {250, 220, 0};
const colour_struct white_c = {255, 255, 255};

// Where the hand points, 256 units a full turn from straight up, clockwise.
enum direction_type { up, right, down, left };

class HudTest : public ScreenProbeTest {
protected:
    void SetUp() override
    {
        ScreenProbeTest::SetUp();
        stat_bground_hearts = solid(65, 15, {90, 90, 150});
        stat_hearts = solid(60, 15, hearts_c);
        time_bground = solid(90, 20, {90, 90, 150});
        stat_bground = solid(50, 15, {90, 90, 150});
        clock_icon = solid(20, 20, body_c);
        clock_face_overlay_y = solid(20, 20, yellow_face_c);
        clock_face_overlay_g = solid(20, 20, green_face_c);
        clock_face_overlay_r = solid(20, 20, red_face_c);
        life_icon = solid(16, 16, icon_c);
        power_up_key = solid(8, 16, key_c);
        // The hand: a 2-pixel bar from the top edge to the centre, the rest masked.
        clock_dial = solid(10, 10, {255, 0, 255});
        rectfill(clock_dial, 4, 0, 5, 4, makecol(hand_c.r, hand_c.g, hand_c.b));
        player.init();
        game_state = playing_state;
        time_left_in_round = 5000;
        current_level.time_limit = 10000;
    }
    void TearDown() override
    {
        stat_bground_hearts = stat_hearts = time_bground = stat_bground = clock_icon = nullptr;
        clock_face_overlay_y = clock_face_overlay_g = clock_face_overlay_r = life_icon = power_up_key = nullptr;
        clock_dial = nullptr;
        ScreenProbeTest::TearDown();
    }
    int shift_of(float offset) { return (int)-offset; }
    // returns the hand's pixels on one side of the turning point (cx, cy)
    int hand_pixels(int cx, int cy, direction_type d)
    {
        switch (d) {
        case up: return count_in(cx - 1, cy - 5, cx, cy - 2, hand_c);
        case right: return count_in(cx + 1, cy - 1, cx + 4, cy, hand_c);
        case down: return count_in(cx - 1, cy + 1, cx, cy + 4, hand_c);
        default: return count_in(cx - 5, cy - 1, cx - 2, cy, hand_c);
        }
    }
};

// The three plates after a number of countdown ticks since the reset: the
// shifts they are drawn with (timer group, hearts plate, lives plate).
TEST_F(HudTest, SlideInShiftsAtChosenTicks)
{
    struct case_struct {
        int ticks, timer, hearts, lives;
    } cases[] = {
        {0, -320, -320, -320}, {1, -310, -320, -320}, {2, -300, -320, -320}, {12, -212, -320, -320},
        {13, -204, -310, -320}, {21, -146, -236, -320}, {22, -139, -228, -310}, {40, -47, -102, -159},
        {63, -4, -15, -39},    {64, -4, -13, -36},     {65, -4, -11, -33},    {76, -4, -2, -8},
        {77, -4, -2, -7},      {85, -4, -2, -2},       {500, -4, -2, -2},
    };
    for (const case_struct& c : cases) {
        reset_stats_for_scroll_on();
        for (int k = 0; k < c.ticks; k++) update_stat_scroll_on();
        EXPECT_EQ(shift_of(smooth_stats_counter), c.timer) << c.ticks;
        EXPECT_EQ(shift_of(smooth_stats_counter2), c.hearts) << c.ticks;
        EXPECT_EQ(shift_of(smooth_stats_counter3), c.lives) << c.ticks;
    }
}

// The speed runs out just short of the layout position: the timer group
// rests at 4.48, the two others at 2.40, and later countdowns leave them there.
TEST_F(HudTest, SlideInComesToRestShortOfTheLayout)
{
    reset_stats_for_scroll_on();
    EXPECT_EQ(smooth_stats_counter2_delay, 12);
    EXPECT_EQ(smooth_stats_counter3_delay, 21);
    for (int k = 0; k < 86; k++) update_stat_scroll_on();
    EXPECT_NEAR(smooth_stats_counter, 4.48f, 1e-3f);
    EXPECT_NEAR(smooth_stats_counter2, 2.40f, 1e-3f);
    EXPECT_NEAR(smooth_stats_counter3, 2.40f, 1e-3f);
    EXPECT_EQ(smooth_stats_counter_helper, 0.0f);
    EXPECT_EQ(smooth_stats_counter_helper2, 0.0f);
    EXPECT_EQ(smooth_stats_counter_helper3, 0.0f);
    float rest = smooth_stats_counter;
    for (int k = 0; k < 300; k++) update_stat_scroll_on();
    EXPECT_EQ(smooth_stats_counter, rest);
}

TEST_F(HudTest, PlatesStayPutBeforeTheFirstReset)
{
    for (int k = 0; k < 50; k++) update_stat_scroll_on();
    EXPECT_EQ(smooth_stats_counter, 0.0f);
    EXPECT_EQ(smooth_stats_counter2, 0.0f);
    EXPECT_EQ(smooth_stats_counter3, 0.0f);
}

// The hearts plate's left edge, drawn at 70 + shift, at chosen ticks.
TEST_F(HudTest, HeartsPlateIsDrawnAtItsSlideShift)
{
    struct case_struct {
        int ticks, plate_left;  // 0: not on the screen
    } cases[] = {{0, 0}, {50, 70 - 54}, {60, 70 - 22}, {100, 68}};
    for (const case_struct& c : cases) {
        reset_stats_for_scroll_on();
        for (int k = 0; k < c.ticks; k++) update_stat_scroll_on();
        clear_to(buffer, backdrop_colour);
        draw_player_stats_aa_fblend_no_timers();
        if (c.plate_left == 0) {
            EXPECT_EQ(count_in(0, 0, 319, 239, backdrop_colour), 320 * 240) << c.ticks;
            continue;
        }
        EXPECT_FALSE(at(c.plate_left, 12) == backdrop_colour) << c.ticks;
        EXPECT_TRUE(at(c.plate_left - 1, 12) == backdrop_colour) << c.ticks;
        EXPECT_EQ(at(c.plate_left + 3, 12), hearts_c) << c.ticks;  // the bar, 3 pixels in
    }
}

// The bar is the left part of the picture: 60 pixels x energy / 30, for every energy.
TEST_F(HudTest, HeartsBarForEachEnergy)
{
    for (int e = 0; e <= 30; e++) {
        player.energy = (float)e;
        clear_to(buffer, backdrop_colour);
        draw_player_stats_energy_hearts(0.0f);
        EXPECT_EQ(count_in(0, 12, 319, 12, hearts_c), 2 * e) << e;
        if (e > 0) {
            EXPECT_EQ(at(73, 12), hearts_c) << e;
            EXPECT_EQ(at(73 + 2 * e - 1, 23), hearts_c) << e;
        }
    }
    player.energy = 15.5f;  // 31 pixels, truncated
    clear_to(buffer, backdrop_colour);
    draw_player_stats_energy_hearts(0.0f);
    EXPECT_EQ(count_in(0, 12, 319, 12, hearts_c), 31);
    player.max_energy = 0;  // nothing to divide by: no bar
    clear_to(buffer, backdrop_colour);
    draw_player_stats_energy_hearts(0.0f);
    EXPECT_EQ(count_in(0, 0, 319, 239, hearts_c), 0);
}

TEST_F(HudTest, ClockHandAtChosenTimes)
{
    struct case_struct {
        int time_left, limit;
        direction_type points;
    } cases[] = {
        {1000, 1000, up},  {750, 1000, left}, {500, 1000, down}, {250, 1000, right}, {0, 1000, up},
        {-250, 1000, left}, {4500, 6000, left}, {123, 0, up},     // no limit: run out
        {-999999, 1, up},  // far over time: still a whole number of turns
    };
    for (const case_struct& c : cases) {
        clear_to(buffer, backdrop_colour);
        draw_clock(100, 100, c.time_left, c.limit);
        for (direction_type d : {up, right, down, left}) {
            if (d == c.points)
                EXPECT_GT(hand_pixels(110, 110, d), 4) << c.time_left << "/" << c.limit << " dir " << d;
            else
                EXPECT_EQ(hand_pixels(110, 110, d), 0) << c.time_left << "/" << c.limit << " dir " << d;
        }
    }
    EXPECT_EQ(dial_angle(500, 0), 0);
    EXPECT_EQ(dial_angle(-20, 0), 0);
    EXPECT_EQ(dial_angle(999999, 999999), 256);
}

// While the timer plate slides in from the left the clock stands at negative
// positions; its hand is drawn there as anywhere else.
TEST_F(HudTest, ClockHandLeftOfTheScreenEdge)
{
    draw_clock(-8, 100, 1000, 1000);
    EXPECT_GT(hand_pixels(2, 110, up), 4);
    EXPECT_EQ(hand_pixels(2, 110, down), 0);
    clear_to(buffer, backdrop_colour);
    draw_clock(-8, 100, 250, 1000);
    EXPECT_GT(hand_pixels(2, 110, right), 4);
}

// A level without a time limit shows the same clock as one whose time has run out.
TEST_F(HudTest, ClockWithoutATimeLimitIsDrawnRunOut)
{
    draw_clock(50, 50, 700, 0);
    BITMAP* no_limit = copy_of(buffer);
    clear_to(buffer, backdrop_colour);
    draw_clock(50, 50, 0, 1000);
    EXPECT_EQ(differing(buffer, no_limit), 0);
}

TEST(ClockFaces, Alphas)
{
    struct countdown_struct {
        int counter, alpha;
    } countdown[] = {{161, -1}, {300, -1}, {160, 255}, {120, 127}, {81, 3}, {80, 255}, {40, 127}, {1, 3}, {0, 0}};
    for (const countdown_struct& c : countdown) EXPECT_EQ(countdown_face_alpha(c.counter), c.alpha) << c.counter;
    struct go_struct {
        int counter, alpha;
    } go[] = {{60, 255}, {31, 255}, {30, 255}, {15, 127}, {1, 8}};
    for (const go_struct& c : go) EXPECT_EQ(go_face_alpha(c.counter), c.alpha) << c.counter;
    struct red_struct {
        int t;
        bool shown;
    } red[] = {{5000, false}, {1001, false}, {1000, false}, {999, true}, {575, true}, {574, false}, {501, false},
               {500, false},  {475, true},   {474, false},  {251, false}, {250, false}, {12, true},  {11, false},
               {1, false},    {0, true},     {-100, true}};
    for (const red_struct& c : red) EXPECT_EQ(red_face_shown(c.t), c.shown) << c.t;
}

// The faces as drawn over the clock body, probed beside the hand.
TEST_F(HudTest, ClockFacesAsDrawn)
{
    struct case_struct {
        int state, countdown, go, time_left;
        colour_struct seen;
    } cases[] = {
        {pre_game_state, 161, 0, 5000, body_c},
        {pre_game_state, 160, 0, 5000, yellow_face_c},
        {pre_game_state, 80, 0, 5000, yellow_face_c},
        {pre_game_state, 120, 0, 5000, mixed(yellow_face_c, body_c, 127)},
        {playing_state, 0, 31, 5000, green_face_c},
        {playing_state, 0, 30, 5000, green_face_c},
        {playing_state, 0, 15, 5000, mixed(green_face_c, body_c, 127)},
        {playing_state, 0, 0, 1000, body_c},
        {playing_state, 0, 0, 999, red_face_c},
        {playing_state, 0, 0, 0, red_face_c},
        {playing_state, 0, 5, 0, mixed(green_face_c, body_c, 42)},  // the go face comes first
    };
    for (const case_struct& c : cases) {
        game_state = c.state;
        pre_game_counter = c.countdown;
        go_banner_counter = c.go;
        time_left_in_round = c.time_left;
        clear_to(buffer, backdrop_colour);
        draw_clock(100, 100, 500, 1000);
        EXPECT_TRUE(near(at(102, 102), c.seen)) << c.state << " " << c.countdown << " " << c.go << " " << c.time_left
                                                << ": " << at(102, 102) << " not " << c.seen;
    }
}

TEST_F(HudTest, LivesIconMovesLeftForTwoDigits)
{
    struct case_struct {
        int lives, icon_left;
    } cases[] = {{3, 20}, {9, 20}, {10, 16}, {99, 16}};
    for (const case_struct& c : cases) {
        player_lives = c.lives;
        clear_to(buffer, backdrop_colour);
        draw_player_stats_lives__half_aa(0.0f);
        EXPECT_EQ(at(c.icon_left, 7), icon_c) << c.lives;
        EXPECT_FALSE(at(c.icon_left - 1, 7) == icon_c) << c.lives;
        EXPECT_EQ(at(c.icon_left + 15, 22), icon_c) << c.lives;
        // The count stays centred on 16 + 30 whatever its width.
        int first = -1, last = -1;
        for (int x = 0; x < 120; x++)
            if (count_in(x, 0, x, 40, white_c) > 0) {
                if (first < 0) first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << c.lives;
        EXPECT_NEAR((first + last) / 2.0, 46.0, 2.0) << c.lives;
    }
}

TEST_F(HudTest, KeysCounterOnlyWithAKey)
{
    draw_player_stats_keys__half_aa(0.0f);
    EXPECT_EQ(count_in(0, 0, 319, 239, backdrop_colour), 320 * 240);
    struct case_struct {
        int keys, icon_left;
    } cases[] = {{1, 264}, {9, 264}, {10, 260}};
    for (const case_struct& c : cases) {
        player.keys = c.keys;
        clear_to(buffer, backdrop_colour);
        draw_player_stats_keys__half_aa(0.0f);
        EXPECT_FALSE(at(256, 12) == backdrop_colour) << c.keys;  // the plate
        EXPECT_TRUE(at(255, 12) == backdrop_colour) << c.keys;
        EXPECT_EQ(at(c.icon_left, 7), key_c) << c.keys;
        EXPECT_FALSE(at(c.icon_left - 1, 7) == key_c) << c.keys;
        EXPECT_GT(count_in(270, 0, 300, 40, white_c), 5) << c.keys;  // "x1" centred on 282
    }
}

// The timer group shows the running clock while playing, the limit once it
// has run out, and the finishing time in every other state, pause included.
TEST_F(HudTest, TimerShowsTheTimeOfTheState)
{
    auto timer_picture = [&](int state, int clock, int completed, unsigned limit) {
        game_state = state;
        ten_mili_seconds = clock;
        time_when_completed = completed;
        current_level.time_limit = limit;
        clear_to(buffer, backdrop_colour);
        draw_player_stats_timer__half_aa(0.0f);
        return copy_of(buffer);
    };
    // time_left_in_round stays 5000 and the limit is kept apart from the hand: only the digits differ.
    BITMAP* playing = timer_picture(playing_state, 1234, 0, 10000);
    EXPECT_EQ(differing(timer_picture(paused_state, 0, 1234, 10000), playing), 0);
    EXPECT_EQ(differing(timer_picture(finished_round_state, 999, 1234, 10000), playing), 0);
    EXPECT_GT(differing(timer_picture(paused_state, 1234, 0, 10000), playing), 0);
    BITMAP* time_up = timer_picture(time_up_state, 0, 0, 1234);
    BITMAP* shown = timer_picture(finished_round_state, 0, 1234, 1234);
    EXPECT_EQ(differing(time_up, shown), 0);
}

// Without the timer group the middle of the top edge is left alone; with it,
// the plate and time are there; both leave new_font at size 14.
TEST_F(HudTest, HudWithAndWithoutTheTimerGroup)
{
    alfont_set_font_size(new_font, 14);
    int height_14 = alfont_text_height(new_font);
    alfont_set_font_size(new_font, 30);
    draw_player_stats_aa_fblend_no_timers();
    EXPECT_EQ(count_in(140, 0, 250, 30, backdrop_colour), 111 * 31);
    EXPECT_EQ(alfont_text_height(new_font), height_14);
    alfont_set_font_size(new_font, 30);
    draw_player_stats_aa_fblend();
    EXPECT_LT(count_in(140, 0, 250, 30, backdrop_colour), 111 * 31 / 2);
    EXPECT_EQ(at(136, 8), body_c);  // the clock at 160 - 20 - 4, 2
    EXPECT_EQ(alfont_text_height(new_font), height_14);
}

// The variants draw without any picture at all (a broken installation).
TEST_F(HudTest, EveryVariantSurvivesMissingPictures)
{
    stat_bground_hearts = stat_hearts = time_bground = stat_bground = clock_icon = nullptr;
    clock_face_overlay_y = clock_face_overlay_g = clock_face_overlay_r = life_icon = power_up_key = nullptr;
    clock_dial = nullptr;
    player.keys = 2;
    for (void (*draw)() : {draw_player_stats_aa_fblend, draw_player_stats_aa_fblend_no_timers, draw_player_stats_aa,
                           draw_player_stats})
        draw();
    EXPECT_GT(count_in(0, 0, 319, 40, white_c), 0);  // the texts are still drawn
}

// The energy segments of the older HUD: one per five energy, lit in the
// colour of the energy's share.
TEST_F(HudTest, EnergySegmentsOfTheOlderHud)
{
    struct case_struct {
        float energy;
        int lit;
        colour_struct lit_c;
    } cases[] = {{30, 6, {255, 255, 255}}, {20, 4, {0, 255, 255}}, {12, 2, {0, 255, 0}}, {5, 1, {255, 0, 0}}};
    for (const case_struct& c : cases) {
        player.energy = c.energy;
        clear_to(buffer, backdrop_colour);
        draw_player_stats_energy(0.0f);
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(at(76 + 7 * i, 15), (i < c.lit ? c.lit_c : colour_struct{96, 0, 0})) << c.energy << " " << i;
    }
}

}  // namespace
