// Timed waits of the game flow, with an instant mode for tests.
#include "platform/i_rest.h"

#include <allegro.h>

static bool instant = false;
static long asked_ms = 0;

void set_rests_instant(bool on) { instant = on; }
long rested_ms_so_far() { return asked_ms; }

void game_rest(int ms)
{
    if (ms > 0) asked_ms += ms;
    if (!instant && ms > 0) rest(ms);
}
