// Blocking key waits.  Real runs read the keyboard and end once the key that
// answered is up again; a closed window also ends the wait, so the close
// button never leaves the game hanging on a box.
#include "platform/i_keywait.h"

#include <allegro.h>

static key_wait_answer_fn answer = nullptr;
static int waits = 0;
static volatile bool closing = false;

void set_key_wait_answer(key_wait_answer_fn fn) { answer = fn; }
int key_waits_so_far() { return waits; }
void request_close() { closing = true; }
bool close_requested() { return closing; }

// A hand holds the key that answers a box for a moment (some 100 ms), and
// the screen behind the box reads held keys as its buttons: Enter held on
// would choose the title menu's item and write screenshots.  The wait ends
// only once the answering key is up again, so it acts on nothing else.
static void wait_until_released(int scancode)
{
    if (scancode <= 0 || scancode >= KEY_MAX) return;
    for (;;) {
        if (keyboard_needs_poll()) poll_keyboard();
        if (!key[scancode] || closing) return;
        rest(5);
    }
}

int wait_for_key()
{
    waits++;
    if (answer) return answer();
    // A box shown before start-up installs the keyboard (a missing datafile)
    // still waits for a real key; with no keyboard at all nothing could answer.
    if (!keyboard_driver && install_keyboard() != 0) return 0;
    while (!keypressed()) {
        if (closing) return 0;
        rest(5);
    }
    int k = readkey();
    wait_until_released(k >> 8);
    return k;
}
