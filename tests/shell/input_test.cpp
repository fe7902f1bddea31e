/*
 * Tests how keyboard polling sets the virtual buttons, with a headless library setup. A pressed
 * scancode raises its button, a tap seen by one poll stays up until clear_input, only Esc with a
 * Shift sets abort_game, and F12 or button A writes a screenshot. Every test starts with no keys
 * held and no buttons set.
 */
#include "shell/input.h"

#include <cstdio>

#include "shell/loop.h"
#include "shell/paths.h"
#include "tests/support/headless.h"

class InputTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // key is shared global state, so a scancode left set by an earlier test would raise its
        // button in this test's first check_keyboard.
        for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
        clear_input();
        abort_game = false;
    }
};

TEST_F(InputTest, KeysSetTheirVirtualButtons)
{
    // Several scancodes share a button: A, Enter and 4 all raise button_a.
    struct { int scancode; bool* button; } rows[] = {
        {KEY_A, &button_a},     {KEY_ENTER, &button_a},   {KEY_4, &button_a},
        {KEY_SPACE, &button_b}, {KEY_2, &button_b},       {KEY_X, &button_x},
        {KEY_3, &button_x},     {KEY_LCONTROL, &button_y}, {KEY_1, &button_y},
        {KEY_UP, &button_up},   {KEY_DOWN, &button_down}, {KEY_LEFT, &button_left},
        {KEY_RIGHT, &button_right},
    };
    bool* all[] = {&button_a, &button_b, &button_x, &button_y,
                   &button_up, &button_down, &button_left, &button_right};
    for (auto r : rows) {
        // Each row starts with the buttons cleared, so only this row's key can have set one.
        clear_input();
        key[r.scancode] = 1;
        check_keyboard();
        key[r.scancode] = 0;
        // A button must be set exactly when it is the row's button, so a key that raises two
        // buttons fails too.
        for (bool* b : all) EXPECT_EQ(*b, b == r.button) << "scancode " << r.scancode;
    }
    // The bindings are the library's names: Allegro 4.4 numbers the
    // modifier keys differently from the 4.0 table (left Ctrl 117, not 105).
    EXPECT_EQ(key_for_button_a, KEY_A);
    EXPECT_EQ(key_for_button_b, KEY_SPACE);
    EXPECT_EQ(key_for_button_x, KEY_X);
    EXPECT_EQ(key_for_button_y, KEY_LCONTROL);
    EXPECT_EQ(key_for_button_up, KEY_UP);
    EXPECT_EQ(key_for_button_down, KEY_DOWN);
    EXPECT_EQ(key_for_button_left, KEY_LEFT);
    EXPECT_EQ(key_for_button_right, KEY_RIGHT);
}

TEST_F(InputTest, ATapSeenByOnePollLastsUntilTheTickClearsIt)
{
    key[KEY_SPACE] = 1;
    check_keyboard();
    key[KEY_SPACE] = 0;
    // The poll with Space released leaves button_b set: a poll only raises buttons, and
    // clear_input is what drops them.
    check_keyboard();
    EXPECT_TRUE(button_b);
    clear_input();
    EXPECT_FALSE(button_b);
}

TEST_F(InputTest, OnlyShiftEscQuits)
{
    key[KEY_ESC] = 1;
    check_keyboard();
    EXPECT_FALSE(abort_game);
    // Esc stays held through both rounds, so each Shift is checked together with it.
    for (int shift : {KEY_LSHIFT, KEY_RSHIFT}) {
        abort_game = false;
        key[shift] = 1;
        check_keyboard();
        EXPECT_TRUE(abort_game);
        key[shift] = 0;
    }
}

TEST_F(InputTest, F12WritesTheScreenshotOnEveryPass)
{
    std::string path = full_filename("screenshot.bmp");
    remove(path.c_str());
    clear_to_color(screen, makecol(212, 242, 250));
    key[KEY_F12] = 1;
    take_screenshot_if_asked();
    BITMAP* shot = load_bitmap(path.c_str(), nullptr);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 240);
    destroy_bitmap(shot);
    remove(path.c_str());

    key[KEY_F12] = 0;
    take_screenshot_if_asked();
    // The earlier shot was removed, so a missing file proves this pass with nothing held wrote
    // none.
    EXPECT_EQ(fopen(path.c_str(), "rb"), nullptr);

    button_a = true;  // A, or anything bound to it, shoots too
    take_screenshot_if_asked();
    FILE* f = fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    remove(path.c_str());
}
