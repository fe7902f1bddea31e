// The frame: for now the help line over the cleared sky; the map, actors,
// HUD and screens take their places in this order as they land.
#include "render/frame.h"

#include "shell/notices.h"

bool hide_hud = false;
bool no_kills_left = false;

void draw_to_buffer()
{
    draw_help_message();
}
