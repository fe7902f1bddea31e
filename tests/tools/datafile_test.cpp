// The datafile the asset tool builds, loaded the way the game loads it.
#include <string>

#include "shell/datafile.h"
#include "shell/loop.h"
#include "shell/paths.h"
#include "tests/support/headless.h"

namespace {

class DatafileTest : public HeadlessTest {
protected:
    void TearDown() override
    {
        unload_data();
        HeadlessTest::TearDown();
    }
};

bool row_band_has_colour(BITMAP* bmp, int y0, int y1, rgb_value want)
{
    for (int y = y0; y <= y1; y++)
        for (int x = 0; x < bmp->w; x++) {
            rgb_value c = pixel_rgb(bmp, x, y);
            if (c.r == want.r && c.g == want.g && c.b == want.b) return true;
        }
    return false;
}

TEST_F(DatafileTest, BuiltDatafileHoldsThePlaceholderAndThreeFonts)
{
    ASSERT_EQ(load_data(), 0);
    ASSERT_NE(dat, nullptr);
    EXPECT_EQ(dat[dat_empty].type, DAT_BITMAP);
    EXPECT_EQ(dat[dat_font_med].type, DAT_FONT);
    EXPECT_EQ(dat[dat_font_small].type, DAT_FONT);
    EXPECT_EQ(dat[dat_font_x_small].type, DAT_FONT);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->w, 16);
    EXPECT_EQ(empty->h, 16);
    ASSERT_NE(font_med, nullptr);
    ASSERT_NE(font_small, nullptr);
    ASSERT_NE(font_x_small, nullptr);
}

struct font_case_struct {
    const char* name;
    FONT** font;
    int min_height, max_height;
};

TEST_F(DatafileTest, FontsHaveTheirHeightsAndDrawInTheColourAsked)
{
    ASSERT_EQ(load_data(), 0);
    const font_case_struct cases[] = {
        {"font_med", &font_med, 10, 12},
        {"font_small", &font_small, 7, 9},
        {"font_x_small", &font_x_small, 5, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(*c.font, nullptr);
        int h = text_height(*c.font);
        EXPECT_GE(h, c.min_height);
        EXPECT_LE(h, c.max_height);
        // every printable character has a width, and a word is wider than one letter
        for (int ch = 32; ch <= 126; ch++) {
            char s[2] = {(char)ch, 0};
            EXPECT_GT(text_length(*c.font, s), 0) << "character " << ch;
        }
        EXPECT_GT(text_length(*c.font, "Loading"), text_length(*c.font, "L"));
        // a monochrome font takes the colour of the call
        clear_to_color(buffer, makecol(0, 0, 0));
        textout_ex(buffer, *c.font, "Kelvoran 0:59", 0, 0, makecol(255, 0, 0), -1);
        EXPECT_TRUE(row_band_has_colour(buffer, 0, h - 1, rgb_value{255, 0, 0}));
    }
}

TEST_F(DatafileTest, DatafileWithoutTheSmallFontIsReportedAndSurvived)
{
    std::string exe = build_dir() + "/test_data/no_small_font/kelvoran";
    arg_string = exe.c_str();
    ASSERT_EQ(load_data(), 0);  // start-up goes on
    EXPECT_NE(empty, nullptr);
    EXPECT_NE(font_med, nullptr);
    EXPECT_EQ(font_small, nullptr);
    // ": Wrong Datafile" in white in the built-in font at y SCREEN_H / 2 - 20
    int y = SCREEN_H / 2 - 20;
    EXPECT_TRUE(row_band_has_colour(screen, y, y + 7, rgb_value{255, 255, 255}));
    EXPECT_FALSE(row_band_has_colour(screen, 0, y - 1, rgb_value{255, 255, 255}));
    // later text in the small font falls back to the built-in one
    EXPECT_EQ(font_or_builtin(font_small), font);
    textout_ex(buffer, font_or_builtin(font_small), "ok", 0, 0, makecol(255, 255, 255), -1);
}

TEST_F(DatafileTest, MissingDatafileIsReported)
{
    std::string exe = build_dir() + "/test_data/no_such_folder/kelvoran";
    arg_string = exe.c_str();
    EXPECT_EQ(load_data(), 1);
    EXPECT_EQ(dat, nullptr);
    int y = SCREEN_H / 2 - 20;
    EXPECT_TRUE(row_band_has_colour(screen, y, y + 7, rgb_value{255, 255, 255}));
}

}  // namespace
