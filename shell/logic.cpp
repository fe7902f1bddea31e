// One logic tick.  The state machine's steps join here as the world lands;
// for now a tick only ages the help line.
#include "shell/logic.h"

#include "shell/notices.h"

int game_state = title_screen_state;

void do_logic()
{
    update_help_message();
    if (game_state != paused_state) update_help_message();
}
