// The fades, watched step by step: how many steps reach the screen, at
// which alphas, what each step shows and what is left at the end.
#include <vector>

#include "render/fades.h"
#include "tests/render/screen_probe.h"

namespace {

struct step_seen_struct {
    int alpha;
    colour_struct centre;  // the screen's pixel (160, 120) as the step is shown
};

std::vector<step_seen_struct> steps;

void record_step(int alpha)
{
    rgb_value v = pixel_rgb(screen, 160, 120);
    steps.push_back({alpha, {v.r, v.g, v.b}});
}

const colour_struct black_c = {0, 0, 0};

class FadesTest : public ScreenProbeTest {
protected:
    void SetUp() override
    {
        ScreenProbeTest::SetUp();
        steps.clear();
        set_fade_step_watcher(record_step);
        screen_is_black = false;
    }
    void TearDown() override
    {
        set_fade_step_watcher(nullptr);
        ScreenProbeTest::TearDown();
    }
    std::vector<int> alphas() const
    {
        std::vector<int> a;
        for (const step_seen_struct& s : steps) a.push_back(s.alpha);
        return a;
    }
    static std::vector<int> run(int from, int to_inclusive, int by)
    {
        std::vector<int> a;
        for (int v = from; by > 0 ? v <= to_inclusive : v >= to_inclusive; v += by) a.push_back(v);
        return a;
    }
};

TEST(FadeSettings, LevelsStartWithoutAFadeByDefault) { EXPECT_TRUE(no_fades_no_rests); }

// The level-start fade: alphas 0, step, ... up to 255, a step of 0 or less
// taken as 16; it always ends on the full frame.
TEST_F(FadesTest, FadeInStepCounts)
{
    struct case_struct {
        int step;
        size_t count;
        int last_alpha;
    } cases[] = {{5, 52, 255}, {0, 16, 240}, {-3, 16, 240}, {16, 16, 240}, {300, 1, 0}, {255, 2, 255}, {1, 256, 255}};
    for (const case_struct& c : cases) {
        steps.clear();
        screen_is_black = true;
        clear_to(screen, {9, 9, 9});
        highcolor_fade_in__(c.step);
        ASSERT_EQ(steps.size(), c.count) << c.step;
        EXPECT_EQ(alphas().front(), 0) << c.step;
        EXPECT_EQ(alphas().back(), c.last_alpha) << c.step;
        EXPECT_EQ(steps.front().centre, black_c) << c.step;  // the first step is black
        for (size_t k = 1; k < steps.size(); k++) {
            EXPECT_EQ(steps[k].alpha - steps[k - 1].alpha, c.step <= 0 ? 16 : c.step);
            EXPECT_GE(steps[k].centre.g, steps[k - 1].centre.g) << c.step << " step " << k;
        }
        EXPECT_EQ(differing(screen, buffer), 0) << c.step;  // the frame, in full
        EXPECT_FALSE(screen_is_black);
    }
}

// A picture fades in with its mask-colour pixels left black, then is shown as it is.
TEST_F(FadesTest, PictureFadeInKeepsMaskPixelsBlack)
{
    BITMAP* p = solid(320, 240, {200, 100, 50});
    rectfill(p, 150, 110, 170, 130, makecol(255, 0, 255));
    highcolor_fade_in(p, 64);
    EXPECT_EQ(alphas(), run(0, 255, 64));
    for (const step_seen_struct& s : steps) EXPECT_EQ(s.centre, black_c) << s.alpha;
    EXPECT_EQ(at(screen, 160, 120), (colour_struct{255, 0, 255}));
    EXPECT_EQ(at(screen, 10, 10), (colour_struct{200, 100, 50}));
    EXPECT_FALSE(screen_is_black);
}

// The fade-out darkens the screen from 255 - step while above 0, then
// leaves it black and frames black until a fade-in.
TEST_F(FadesTest, FadeOutEndsBlack)
{
    clear_to(screen, {100, 200, 60});
    highcolor_fade_out(16);
    EXPECT_EQ(alphas(), run(239, 1, -16));
    EXPECT_TRUE(near(steps.front().centre, mixed({100, 200, 60}, black_c, 239)));
    EXPECT_EQ(count_in(screen, 0, 0, 319, 239, black_c), 320 * 240);
    EXPECT_TRUE(screen_is_black);
    steps.clear();
    highcolor_fade_out(0);
    EXPECT_EQ(alphas(), run(239, 1, -16));
}

// The two fades of a copy of the screen that end on black, with and without the retrace wait.
TEST_F(FadesTest, ScreenFadeInsEndBlack)
{
    for (void (*fade)(int) : {highcolor_fade_in____, fade_in_flip}) {
        steps.clear();
        clear_to(screen, {100, 200, 60});
        screen_is_black = true;
        fade(100);
        EXPECT_EQ(alphas(), run(0, 255, 100));
        EXPECT_TRUE(near(steps.back().centre, mixed({100, 200, 60}, black_c, 200)));
        EXPECT_EQ(count_in(screen, 0, 0, 319, 239, black_c), 320 * 240);
        EXPECT_FALSE(screen_is_black);
    }
}

// The veil fades darken the starting frame afresh at every step, through
// the frame presentation.
TEST_F(FadesTest, VeilFadeOutAndIn)
{
    const colour_struct frame_c = {120, 60, 240};
    clear_to(buffer, frame_c);
    stop_and_fade_out(51);
    EXPECT_EQ(alphas(), run(0, 255, 51));
    for (const step_seen_struct& s : steps)
        EXPECT_TRUE(near(s.centre, mixed(black_c, frame_c, s.alpha))) << s.alpha << ": " << s.centre;
    EXPECT_EQ(at(screen, 160, 120), black_c);
    EXPECT_TRUE(screen_is_black);

    steps.clear();
    stop_and_fade_in(51);
    EXPECT_EQ(alphas(), run(255, 0, -51));
    EXPECT_EQ(steps.front().centre, black_c);
    EXPECT_EQ(differing(screen, buffer), 0);  // the newly composed frame, unveiled
    colour_struct composed = at(screen, 160, 120);
    for (const step_seen_struct& s : steps)
        EXPECT_TRUE(near(s.centre, mixed(black_c, composed, s.alpha))) << s.alpha << ": " << s.centre;
    EXPECT_FALSE(screen_is_black);
}

// A veil step of 0 or less would never arrive: such a fade shows its last step alone.
TEST_F(FadesTest, VeilFadesWithoutAStepGoStraightToTheirEnd)
{
    const colour_struct frame_c = {120, 60, 240};
    clear_to(buffer, frame_c);
    stop_and_fade_out(0);
    EXPECT_EQ(alphas(), std::vector<int>{255});
    EXPECT_EQ(at(screen, 160, 120), black_c);
    steps.clear();
    stop_and_fade_in(-4);
    EXPECT_EQ(alphas(), std::vector<int>{0});
    EXPECT_EQ(differing(screen, buffer), 0);
}

}  // namespace
