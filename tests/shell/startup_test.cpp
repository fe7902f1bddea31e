#include "shell/startup.h"

#include <string>

#include "platform/i_keywait.h"
#include "shell/datafile.h"
#include "shell/loop.h"
#include "shell/paths.h"
#include "tests/support/headless.h"

class StartupTest : public HeadlessTest {};

static int count_colour(BITMAP* b, int colour)
{
    int n = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) n += getpixel(b, x, y) == colour;
    return n;
}

// The headless driver cannot tell its refresh rate (0), like X11.
TEST_F(StartupTest, UnknownRefreshRateSwitchesToAMemoryBufferAndWaitsOnce)
{
    destroy_bitmap(buffer);
    page_flipping_on = true;
    page1 = create_bitmap(320, 240);
    page2 = create_bitmap(320, 240);
    buffer = page2;
    int waits = key_waits_so_far();
    EXPECT_EQ(test_refresh_rate(), 0);
    EXPECT_FALSE(page_flipping_on);
    EXPECT_EQ(page1, nullptr);
    EXPECT_EQ(page2, nullptr);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
}

// Page flipping already off (X11 gives one video page): the line tells the
// truth, the memory buffer is kept, and no key is waited for.
TEST_F(StartupTest, WithoutPageFlippingTheMemoryBufferLineIsShown)
{
    load_data();
    BITMAP* before = buffer;
    clear_to_color(buffer, 0);
    int waits = key_waits_so_far();
    EXPECT_EQ(test_refresh_rate(), 0);
    EXPECT_EQ(buffer, before);
    EXPECT_EQ(key_waits_so_far(), waits);
    EXPECT_GT(count_colour(buffer, makecol(223, 64, 0)), 30);
    EXPECT_EQ(count_colour(buffer, makecol(64, 223, 0)), 0);
    unload_data();
}

// The mode switches that end in text mode free the video pages: they are
// released first and forgotten, so shutdown releases nothing twice.
TEST_F(StartupTest, ReleasingTheVideoPagesForgetsThemAndTheBufferOnThem)
{
    destroy_bitmap(buffer);
    page1 = create_bitmap(320, 240);
    page2 = create_bitmap(320, 240);
    buffer = page2;
    release_video_pages();
    EXPECT_EQ(page1, nullptr);
    EXPECT_EQ(page2, nullptr);
    EXPECT_EQ(buffer, nullptr);
    cleanup();  // nothing left to release (the sanitizer run checks the double free)

    BITMAP* own = create_bitmap(320, 240);
    buffer = own;  // a memory buffer of its own survives the switch
    release_video_pages();
    EXPECT_EQ(buffer, own);
    cleanup();
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(StartupTest, MissingDatafileShowsItsLineAndFails)
{
    std::string nowhere = "/nonexistent-kelvoran/kelvoran";
    arg_string = nowhere.c_str();
    int waits = key_waits_so_far();
    EXPECT_EQ(load_data(), 1);
    EXPECT_EQ(dat, nullptr);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    // White text on a black screen.
    EXPECT_GT(count_colour(screen, makecol(255, 255, 255)), 30);
    EXPECT_EQ(count_colour(screen, makecol(255, 255, 255)) + count_colour(screen, 0), 320 * 240);
}

TEST_F(StartupTest, CleanupReleasesEachBitmapOnceAndForgetsThem)
{
    destroy_bitmap(buffer);
    page1 = create_bitmap(320, 240);
    page2 = create_bitmap(320, 240);
    buffer = page1;  // with page flipping buffer is a page: not released twice
    cleanup();
    EXPECT_EQ(page1, nullptr);
    EXPECT_EQ(page2, nullptr);
    EXPECT_EQ(buffer, nullptr);
    cleanup();  // a second cleanup finds nothing to release
}
