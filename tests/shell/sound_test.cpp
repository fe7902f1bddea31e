#include "shell/sound.h"

#include <gtest/gtest.h>

#include <cstdlib>

static void reset_splat_rule()
{
    last_played = second_to_last_played = current_played = 0;
}

TEST(SplatPick, NeverRepeatsEitherOfTheLastTwo)
{
    for (unsigned seed = 1; seed <= 20; seed++) {
        srand(seed);
        reset_splat_rule();
        int before1 = 0, before2 = 0;
        for (int i = 0; i < 200; i++) {
            int n = pick_splat_sound(5);
            ASSERT_GE(n, 0);
            ASSERT_LT(n, 5);
            ASSERT_NE(n, before1);
            ASSERT_NE(n, before2);
            before2 = before1;
            before1 = n;
        }
    }
}

TEST(SplatPick, FirstKillNeverPlaysEntryZero)
{
    for (unsigned seed = 1; seed <= 50; seed++) {
        srand(seed);
        reset_splat_rule();
        EXPECT_NE(pick_splat_sound(5), 0);
    }
}

TEST(SplatPick, ThreeEntriesFormAFixedRotation)
{
    srand(7);
    reset_splat_rule();
    int first = pick_splat_sound(3);
    int second = pick_splat_sound(3);
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);
    int cycle[3] = {0, first, second};
    for (int i = 0; i < 9; i++) EXPECT_EQ(pick_splat_sound(3), cycle[i % 3]);
}

TEST(SplatPick, FewerEntriesNeverHang)
{
    reset_splat_rule();
    int a = pick_splat_sound(2), b = pick_splat_sound(2), c = pick_splat_sound(2);
    EXPECT_NE(a, 0);  // avoids the last one played
    EXPECT_NE(b, a);
    EXPECT_NE(c, b);
    reset_splat_rule();
    for (int i = 0; i < 5; i++) EXPECT_EQ(pick_splat_sound(1), 0);
}
