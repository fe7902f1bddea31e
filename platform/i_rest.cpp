// Timed waits of the game flow, with an instant mode for tests.
#include "platform/i_rest.h"

#include <allegro.h>

static bool instant = false;
static long asked_ms = 0;
static rest_answer_fn answer = nullptr;

void set_rests_instant(bool on) { instant = on; }
void set_rest_answer(rest_answer_fn fn) { answer = fn; }
long rested_ms_so_far() { return asked_ms; }

void game_rest(int ms)
{
    if (ms <= 0) return;
    asked_ms += ms;
    if (answer) answer(ms);
    else if (!instant) rest(ms);
}
