// Virtual buttons over the keyboard and the joystick.
#ifndef KELVORAN_SHELL_INPUT_H
#define KELVORAN_SHELL_INPUT_H

// True when their input was down at any poll since the last logic tick.
extern bool &button_a, &button_b, &button_x, &button_y;
extern bool &button_up, &button_down, &button_left, &button_right;

// Press edges: true while the button is up; a consumer acting on a press sets it false.
extern bool &release_a, &release_b, &release_x, &release_up;

// Which input devices start-up installed.
extern bool &keyboard_available, &mouse_available, &joystick_available;
// called by reset_game_globals; the buttons, their edges and the devices as the game starts with them
void reset_input_state();

// Key bindings (the library's key codes).
extern const int key_for_button_a, key_for_button_b, key_for_button_x, key_for_button_y;
extern const int key_for_button_up, key_for_button_down, key_for_button_left, key_for_button_right;

// called by game_loop_pass every pass; reads devices into the buttons, quits, screenshots
void check_user_input();
// called by check_user_input; the keyboard part (only ever sets buttons)
void check_keyboard();
// called by check_user_input; the joystick part (only ever sets buttons)
void check_joystick();
// called by check_user_input; writes "screenshot.bmp" while F12 or button A is down
void take_screenshot_if_asked();
// called by take_screenshot_if_asked and the error boxes' key wait; writes the
// screen as "screenshot.bmp" next to the executable
void take_screenshot();
// called by game_loop_pass after each tick; all eight buttons false
void clear_input();
// returns true while either Shift key is down
bool key_shift();
// called by the editor overlay; a 9x9 cross at the mouse in the given colour
void draw_mouse_cursor(int color);

#endif
