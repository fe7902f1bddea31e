// Keyboard and joystick polled into eight virtual buttons.
#include "shell/input.h"

#include <allegro.h>

#include "shell/loop.h"
#include "shell/paths.h"

namespace {

// The buttons, their edges and the devices as the game starts with them;
// reset_input_state puts them back.
struct input_state_struct {
    bool button_a = false;
    bool button_b = false;
    bool button_x = false;
    bool button_y = false;
    bool button_up = false;
    bool button_down = false;
    bool button_left = false;
    bool button_right = false;
    // The edges start true, so a button already down on the first tick that checks it is taken as
    // a new press.
    bool release_a = true;
    bool release_b = true;
    bool release_x = true;
    bool release_up = true;
    // All three devices start unavailable, and check_user_input skips any device still false here.
    bool keyboard_available = false;
    bool mouse_available = false;
    bool joystick_available = false;
};

input_state_struct input_state;

}  // namespace

// Other modules use these references as plain globals, while reset_input_state restores every one
// of them with a single struct assignment.
bool& button_a = input_state.button_a;
bool& button_b = input_state.button_b;
bool& button_x = input_state.button_x;
bool& button_y = input_state.button_y;
bool& button_up = input_state.button_up;
bool& button_down = input_state.button_down;
bool& button_left = input_state.button_left;
bool& button_right = input_state.button_right;
bool& release_a = input_state.release_a;
bool& release_b = input_state.release_b;
bool& release_x = input_state.release_x;
bool& release_up = input_state.release_up;
bool& keyboard_available = input_state.keyboard_available;
bool& mouse_available = input_state.mouse_available;
bool& joystick_available = input_state.joystick_available;

void reset_input_state() { input_state = input_state_struct(); }



const int key_for_button_a = KEY_A;          // 1
const int key_for_button_b = KEY_SPACE;      // 75
const int key_for_button_x = KEY_X;          // 24
const int key_for_button_y = KEY_LCONTROL;   // 105 in the 4.0 table, 117 in 4.4
const int key_for_button_up = KEY_UP;        // 84
const int key_for_button_down = KEY_DOWN;    // 85
const int key_for_button_left = KEY_LEFT;    // 82
const int key_for_button_right = KEY_RIGHT;  // 83

static PALETTE screenshot_palette;
static BITMAP* screenshot = nullptr;

bool key_shift() { return key[KEY_LSHIFT] || key[KEY_RSHIFT]; }

// This only ever sets buttons to true, and clear_input clears them after each tick, so a key down
// at any poll between ticks counts for the next tick. Enter and 4 also give A, 2 gives B, 3 gives
// X and 1 gives Y; Shift+Esc ends the loop at the next pass.
void check_keyboard()
{
    if (key[key_for_button_up]) button_up = true;
    if (key[key_for_button_down]) button_down = true;
    if (key[key_for_button_left]) button_left = true;
    if (key[key_for_button_right]) button_right = true;
    if (key[key_for_button_a] || key[KEY_ENTER] || key[KEY_4]) button_a = true;
    if (key[key_for_button_b] || key[KEY_2]) button_b = true;
    if (key[key_for_button_x] || key[KEY_3]) button_x = true;
    if (key[key_for_button_y] || key[KEY_1]) button_y = true;
    if (key_shift() && key[KEY_ESC]) abort_game = true;
}

void check_joystick()
{
    poll_joystick();
    // Joystick buttons 0 to 3 stand for y, x, b and a.
    bool* by_index[4] = {&button_y, &button_x, &button_b, &button_a};
    const JOYSTICK_INFO& stick0 = joy[0];
    // The loop stops at the stick's own button count, so a pad with two buttons only ever sets Y
    // and X.
    for (int i = 0; i < stick0.num_buttons && i < 4; i++)
        if (stick0.button[i].b) *by_index[i] = true;
    // Axis 0 is taken as horizontal and axis 1 as vertical; the library's d1 and d2 flags give
    // left or up and right or down.
    if (stick0.num_sticks > 0) {
        const JOYSTICK_STICK_INFO& s = stick0.stick[0];
        if (s.num_axis > 0 && s.axis[0].d1) button_left = true;
        if (s.num_axis > 0 && s.axis[0].d2) button_right = true;
        if (s.num_axis > 1 && s.axis[1].d1) button_up = true;
        if (s.num_axis > 1 && s.axis[1].d2) button_down = true;
    }
}

void take_screenshot_if_asked()
{
    // A capture is taken for F12 or for the virtual A button, which the keyboard and joystick
    // checks have just set.
    if (!button_a && !key[KEY_F12]) return;
    take_screenshot();
}

void take_screenshot()
{
    // The sub-bitmap shares the screen's pixels, so the file holds what is on screen now, with the
    // palette read just before. It is destroyed straight away, and each capture overwrites the
    // same file.
    if (!screen) return;
    get_palette(screenshot_palette);
    screenshot = create_sub_bitmap(screen, 0, 0, SCREEN_W, SCREEN_H);
    if (!screenshot) return;
    save_bitmap(full_filename("screenshot.bmp").c_str(), screenshot, screenshot_palette);
    destroy_bitmap(screenshot);
    screenshot = nullptr;
}

void check_user_input()
{
    // Some keyboard drivers need polling before key[] is current, so the poll comes first and
    // check_keyboard reads this pass's state.
    if (keyboard_needs_poll()) poll_keyboard();
    if (keyboard_available) check_keyboard();
    if (joystick_available) check_joystick();
    if (mouse_available) poll_mouse();
    take_screenshot_if_asked();
}

void clear_input()
{
    // The release edges are left alone, so a held button stays consumed until it goes up.
    button_a = button_b = button_x = button_y = false;
    button_up = button_down = button_left = button_right = false;
}

void draw_mouse_cursor(int color)
{
    // This draws into buffer, not the screen, so the cross shows with the next present_buffer;
    // each arm reaches four pixels from the mouse.
    vline(buffer, mouse_x, mouse_y - 4, mouse_y + 4, color);
    hline(buffer, mouse_x - 4, mouse_y, mouse_x + 4, color);
}
