// SCREEN_W and SCREEN_H read the graphics driver's size: a driver record that
// holds only a size gives a screen size without a graphics mode.
#include "platform/i_nullscreen.h"

#include <allegro.h>

static GFX_DRIVER size_only_driver;

void null_screen_start(int w, int h)
{
    size_only_driver = GFX_DRIVER();
    size_only_driver.w = w;
    size_only_driver.h = h;
    gfx_driver = &size_only_driver;
    screen = create_bitmap(w, h);
    if (screen) clear_to_color(screen, 0);
}

void null_screen_stop()
{
    if (screen) destroy_bitmap(screen);
    screen = nullptr;
    gfx_driver = nullptr;
}
