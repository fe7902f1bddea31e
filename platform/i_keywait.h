// The one blocking wait for a key.  Tests answer it instead of a keyboard.
#ifndef KELVORAN_PLATFORM_I_KEYWAIT_H
#define KELVORAN_PLATFORM_I_KEYWAIT_H

typedef int (*key_wait_answer_fn)();

// called by every box and notice that waits; returns the key read (readkey
// form) once that key is up again, so that it never acts behind the box
int wait_for_key();
// called by tests; every later wait returns what fn returns at once (nullptr: the keyboard)
void set_key_wait_answer(key_wait_answer_fn fn);
// returns how many waits have happened since the program started
int key_waits_so_far();
// called by the window's close button; ends a wait and asks the game to quit
void request_close();
// returns true once the window's close button was pressed
bool close_requested();

#endif
