// Blocking key waits.  Real runs read the keyboard; a closed window also ends
// the wait, so the close button never leaves the game hanging on a box.
#include "platform/i_keywait.h"

#include <allegro.h>

static key_wait_answer_fn answer = nullptr;
static int waits = 0;
static volatile bool closing = false;

void set_key_wait_answer(key_wait_answer_fn fn) { answer = fn; }
int key_waits_so_far() { return waits; }
void request_close() { closing = true; }
bool close_requested() { return closing; }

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
    return readkey();
}
