// Awards and banners with solid stand-in pictures: what is on the screen for
// chosen values of the counters and flags that time them.
#include <cstdlib>
#include <string>

#include "level/level.h"
#include "render/awards.h"
#include "shell/logic.h"
#include "shell/round.h"
#include "tests/render/screen_probe.h"
#include "world/camera.h"
#include "world/effects.h"

namespace {

const colour_struct gold_c = {250, 200, 0}, silver_c = {190, 190, 200}, bronze_c = {170, 100, 40};
const colour_struct no_bears_c = {100, 60, 30}, one_up_c = {0, 200, 60};
const colour_struct ready_c = {200, 0, 200}, go_c = {0, 220, 0}, congrats_c = {0, 120, 255}, time_up_c = {255, 120, 0};
const colour_struct yellow_c = {255, 255, 0}, orange_c = {255, 128, 0}, white_c = {255, 255, 255};

int packed(colour_struct c) { return makecol(c.r, c.g, c.b); }

class AwardsTest : public ScreenProbeTest {
protected:
    void SetUp() override
    {
        ScreenProbeTest::SetUp();
        medal_gold = solid(32, 40, gold_c);
        medal_silver = solid(32, 40, silver_c);
        medal_bronze = solid(32, 40, bronze_c);
        no_bears = solid(32, 32, no_bears_c);
        one_up = solid(16, 16, one_up_c);
        ready_banner = solid(136, 35, ready_c);
        go_banner = solid(100, 50, go_c);
        congradulations = solid(307, 27, congrats_c);
        time_up = solid(188, 35, time_up_c);
        game_state = playing_state;
    }
    void TearDown() override
    {
        medal_gold = medal_silver = medal_bronze = no_bears = one_up = nullptr;
        ready_banner = go_banner = congradulations = time_up = nullptr;
        ScreenProbeTest::TearDown();
    }
    bool unchanged() const { return count_in(0, 0, 319, 239, backdrop_colour) == 320 * 240; }
};

// "%d-fer!" twelve times: four jittered dark copies, six red ones around the
// face, then the face twice.
BITMAP* expected_fer(BITMAP* e, const std::string& text, int r1, int r2, int r3, int r4, colour_struct face)
{
    const int y = 50;
    const colour_struct dark = {210, 0, 0}, darker = {120, 0, 0}, red = {255, 0, 0};
    struct copy_struct {
        int x, y;
        colour_struct c;
    } copies[] = {{20 - r1, y + r2, dark}, {21 + r2, y - r1, darker}, {20 + r3, y - r4, dark}, {21 - r4, y + r3, dark},
                  {20, y + 1, red},        {20, y - 1, red},         {22, y, red},            {22, y - 1, red},
                  {19, y + 1, red},        {19, y, red},             {20, y, face},           {21, y, face}};
    for (const copy_struct& c : copies) textout_ex(e, font, text.c_str(), c.x, c.y, packed(c.c), -1);
    return e;
}

TEST_F(AwardsTest, MultiKillAwardNeedsThreeAtOnce)
{
    struct case_struct {
        int award_counter, kills;
        bool shown;
    } cases[] = {{250, 2, false}, {200, 0, false}, {250, 3, true}, {1, 7, true}, {0, 3, false}};
    ten_mili_seconds = 7;  // no jitter refresh, yellow face
    for (const case_struct& c : cases) {
        award_counter = c.award_counter;
        simultanious_kill = c.kills;
        this_rand_num1 = 1, this_rand_num2 = 2, this_rand_num3 = 3, this_rand_num4 = 0;
        clear_to(buffer, backdrop_colour);
        draw_rewards_aa_no_flash();
        if (!c.shown) {
            EXPECT_TRUE(unchanged()) << c.award_counter << " " << c.kills;
            continue;
        }
        BITMAP* e = expected_fer(solid(320, 240, backdrop_colour), std::to_string(c.kills) + "-fer!", 1, 2, 3, 0,
                                 yellow_c);
        EXPECT_EQ(differing(buffer, e), 0) << c.kills;
    }
}

// The jitter is drawn afresh in 6 of every 10 hundredths, in the order r1..r4,
// and kept otherwise; the face turns orange for 7 of every 15.
TEST_F(AwardsTest, MultiKillJitterAndFlash)
{
    award_counter = 100;
    simultanious_kill = 4;
    this_rand_num1 = this_rand_num2 = this_rand_num3 = this_rand_num4 = 1;
    ten_mili_seconds = 8;  // 8 mod 10 is above 5: kept; 8 mod 15 is above 7: orange
    draw_fers();
    EXPECT_EQ(this_rand_num1 + this_rand_num2 + this_rand_num3 + this_rand_num4, 4);
    EXPECT_EQ(differing(buffer, expected_fer(solid(320, 240, backdrop_colour), "4-fer!", 1, 1, 1, 1, orange_c)), 0);

    std::srand(99);
    int want[4] = {std::rand() % 3, std::rand() % 3, std::rand() % 4, std::rand() % 4};
    std::srand(99);
    ten_mili_seconds = 25;  // 25 mod 10 is 5: refreshed
    clear_to(buffer, backdrop_colour);
    draw_fers();
    EXPECT_EQ(this_rand_num1, want[0]);
    EXPECT_EQ(this_rand_num2, want[1]);
    EXPECT_EQ(this_rand_num3, want[2]);
    EXPECT_EQ(this_rand_num4, want[3]);
    colour_struct face = 25 % 15 <= 7 ? yellow_c : orange_c;
    EXPECT_EQ(differing(buffer, expected_fer(solid(320, 240, backdrop_colour), "4-fer!", want[0], want[1], want[2],
                                             want[3], face)),
              0);
}

// The setting as the game ships: no all-killed text and no medal, ever.
TEST_F(AwardsTest, NoKilledEmAllAwardByDefault)
{
    ASSERT_TRUE(no_killed_em_all);
    time_to_kill_all_the_bears = 500;
    killed_em_all_counter = 300;
    draw_rewards_aa_no_flash();
    EXPECT_TRUE(unchanged());
}

// With the award on: the kill-all time coloured by the level's medal times,
// compared as unsigned numbers, first match wins; the medal at (260, 0) or
// the no-medal bear 3 pixels lower.
TEST_F(AwardsTest, KillAllTimeAndMedalByTheLevelTimes)
{
    no_killed_em_all = false;
    killed_em_all_counter = 300;
    ten_mili_seconds = 10;  // gold and silver in their base faces
    const colour_struct gold_face = {255, 235, 15}, silver_face = {180, 180, 180}, bronze_face = {172, 133, 28};
    struct case_struct {
        unsigned gold, silver, bronze;
        int t;
        colour_struct medal, time_face;
        int medal_top;
    } cases[] = {
        {1000, 2000, 3000, 1000, gold_c, gold_face, 0},       {1000, 2000, 3000, 0, gold_c, gold_face, 0},
        {1000, 2000, 3000, 1001, silver_c, silver_face, 0},   {1000, 2000, 3000, 2000, silver_c, silver_face, 0},
        {1000, 2000, 3000, 2001, bronze_c, bronze_face, 0},   {1000, 2000, 3000, 3001, no_bears_c, white_c, 3},
        {999999, 999999, 999999, 999999, gold_c, gold_face, 0},  // a level without medal times
        {3000, 2000, 1000, 2500, gold_c, gold_face, 0},          // first match wins
    };
    for (const case_struct& c : cases) {
        current_level.gold_time = c.gold;
        current_level.silver_time = c.silver;
        current_level.bronze_time = c.bronze;
        time_to_kill_all_the_bears = c.t;
        clear_to(buffer, backdrop_colour);
        draw_rewards_aa_no_flash();
        EXPECT_EQ(at(261, c.medal_top), c.medal) << c.t;
        if (c.medal_top > 0) EXPECT_EQ(at(261, c.medal_top - 1), backdrop_colour) << c.t;
        EXPECT_GT(count_in(20, 70, 90, 90, c.time_face), 10) << c.t;
        EXPECT_GT(count_in(15, 60, 150, 75, colour_struct{200, 80, 255}), 10) << c.t;  // "killed 'em all!"
    }
}

// The text lasts as long as its counter; the medal stays until the next level.
TEST_F(AwardsTest, MedalOutlastsTheKillAllText)
{
    no_killed_em_all = false;
    time_to_kill_all_the_bears = 10;
    killed_em_all_counter = 0;
    draw_rewards_aa_no_flash();
    EXPECT_EQ(at(261, 1), gold_c);
    EXPECT_EQ(count_in(0, 0, 250, 239, colour_struct{200, 80, 255}), 0);
    time_to_kill_all_the_bears = -1;  // a new level: no kill-all time yet
    clear_to(buffer, backdrop_colour);
    draw_rewards_aa_no_flash();
    EXPECT_TRUE(unchanged());
}

TEST_F(AwardsTest, ChainAwardFromFive)
{
    const colour_struct chain_c = {255, 217, 0};
    struct case_struct {
        int counter, chain;
        bool shown;
    } cases[] = {{150, 4, false}, {150, 5, true}, {1, 12, true}, {0, 5, false}, {150, 2, false}};
    for (const case_struct& c : cases) {
        chain_award_counter = c.counter;
        chain_award = c.chain;
        clear_to(buffer, backdrop_colour);
        draw_rewards_aa_no_flash();
        EXPECT_EQ(count_in(18, 80, 200, 110, chain_c) > 0, c.shown) << c.counter << " " << c.chain;
    }
}

// The older compositions show every chain, flashing.
TEST_F(AwardsTest, OlderCompositionsShowEveryChain)
{
    chain_award_counter = 10;
    chain_award = 2;
    ten_mili_seconds = 3;
    draw_rewards();
    EXPECT_GT(count_in(18, 80, 200, 110, yellow_c), 0);
    clear_to(buffer, backdrop_colour);
    ten_mili_seconds = 6;
    draw_rewards_aa();
    EXPECT_GT(count_in(18, 80, 200, 110, orange_c), 0);
}

// The banners at chosen values of their counters and flags, each probed
// where no other banner reaches.
TEST_F(AwardsTest, BannersAtTheirTimes)
{
    struct case_struct {
        int countdown, state;
        bool congrats;
        int ten_mili_seconds, go;
        bool ready_seen, congrats_seen, time_up_seen, go_seen;
    } cases[] = {
        {160, pre_game_state, false, 0, 0, false, false, false, false},
        {159, pre_game_state, false, 0, 0, true, false, false, false},
        {1, pre_game_state, false, 0, 0, true, false, false, false},
        {0, playing_state, false, 0, 0, false, false, false, false},
        {100, choose_level_state, false, 0, 0, false, false, false, false},
        {100, title_screen_state, false, 0, 0, true, false, false, false},
        {0, finished_round_state, true, 30, 0, false, true, false, false},
        {0, finished_round_state, true, 31, 0, false, false, false, false},
        {0, finished_round_state, true, 39, 0, false, false, false, false},
        {0, finished_round_state, true, 70, 0, false, true, false, false},
        {0, time_up_state, false, 0, 0, false, false, true, false},
        {0, playing_state, false, 0, 60, false, false, false, true},
        {0, playing_state, false, 0, 1, false, false, false, true},
        {20, pre_game_state, false, 0, 5, true, false, false, true},
    };
    for (const case_struct& c : cases) {
        pre_game_counter = c.countdown;
        game_state = c.state;
        F_show_congrats_banner = c.congrats;
        ten_mili_seconds = c.ten_mili_seconds;
        go_banner_counter = c.go;
        clear_to(buffer, backdrop_colour);
        draw_banners();
        SCOPED_TRACE(testing::Message() << c.countdown << " " << c.state << " " << c.congrats << " "
                                        << c.ten_mili_seconds << " " << c.go);
        EXPECT_EQ(at(95, 130) == ready_c, c.ready_seen);      // ready: 92..227 x 103..137
        EXPECT_EQ(at(10, 60) == congrats_c, c.congrats_seen);  // congratulations: 7..313 x 53..79
        EXPECT_EQ(at(70, 85) == time_up_c, c.time_up_seen);    // time up: 66..253 x 80..114
        EXPECT_EQ(at(115, 140) == go_c, c.go_seen);            // go: 110..209 x 95..144
    }
}

// The banners' corners: centred, the congratulations' bottom edge and the
// time-up's top edge a third of the way down.
TEST_F(AwardsTest, BannerPlaces)
{
    F_show_congrats_banner = true;
    game_state = time_up_state;
    draw_banners();
    EXPECT_EQ(at(7, 79), congrats_c);
    EXPECT_EQ(at(6, 79), backdrop_colour);
    EXPECT_EQ(at(7, 52), backdrop_colour);
    EXPECT_EQ(at(66, 80), time_up_c);
    EXPECT_EQ(at(253, 114), time_up_c);
    EXPECT_EQ(at(254, 114), backdrop_colour);
    clear_to(buffer, backdrop_colour);
    game_state = playing_state;
    F_show_congrats_banner = false;
    pre_game_counter = 50;
    draw_banners();
    EXPECT_EQ(at(92, 103), ready_c);
    EXPECT_EQ(at(227, 137), ready_c);
    EXPECT_EQ(at(91, 103), backdrop_colour);
    EXPECT_EQ(at(228, 138), backdrop_colour);
}

// Floating numbers are centred on their position seen from the camera; a
// one-up stands with its bottom centre there; a finished one is not drawn.
TEST_F(AwardsTest, FloatingNumbersAndOneUps)
{
    camera.x = 100.7f;
    camera.y = 50.2f;
    num_of_bears_left_class n;
    n.x = 260.9f;
    n.y = 150.4f;
    n.counter = 10;
    n.number = 7;
    bears_left_notif.push_back(n);
    n.counter = 0;
    n.x = 130;
    bears_left_notif.push_back(n);  // finished
    draw_one_up_class u;
    u.x = 300.f;
    u.y = 200.f;
    u.counter = 5;
    draw_one_ups.push_back(u);
    u.counter = 0;
    u.x = 150.f;
    draw_one_ups.push_back(u);  // finished
    draw_kills_left_and_one_ups();

    // The one-up: 16x16 with its top-left at (300 - 100.7 - 8, 200 - 50.2 - 16) truncated: (191, 133).
    EXPECT_EQ(at(191, 133), one_up_c);
    EXPECT_EQ(at(206, 148), one_up_c);
    EXPECT_EQ(at(190, 133), backdrop_colour);
    EXPECT_EQ(at(191, 132), backdrop_colour);
    EXPECT_EQ(count_in(0, 0, 319, 239, one_up_c), 256);

    // The number 7 centred on (160, 100), and nothing of the finished one at (29, 100).
    int first = -1, last = -1;
    for (int x = 0; x < 320; x++)
        if (count_in(x, 95, x, 125, white_c) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GE(first, 0);
    EXPECT_NEAR((first + last) / 2.0, 160.0, 1.5);
    EXPECT_GT(first, 140);
}

TEST_F(AwardsTest, AwardsSurviveMissingPictures)
{
    medal_gold = medal_silver = medal_bronze = no_bears = one_up = nullptr;
    ready_banner = go_banner = congradulations = time_up = nullptr;
    no_killed_em_all = false;
    time_to_kill_all_the_bears = 5;
    killed_em_all_counter = 1;
    pre_game_counter = 50;
    go_banner_counter = 10;
    game_state = time_up_state;
    F_show_congrats_banner = true;
    draw_one_ups.push_back(draw_one_up_class());
    draw_one_ups.back().counter = 4;
    draw_rewards_aa_no_flash();
    draw_banners();
    draw_kills_left_and_one_ups();
    draw_rewards();
    draw_rewards_aa();
    SUCCEED();
}

}  // namespace
