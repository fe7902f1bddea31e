#include "tests/support/headless.h"

#include <cerrno>
#include <cstdlib>

#include "platform/i_keywait.h"
#include "platform/i_system.h"
#include "shell/loop.h"
#include "shell/paths.h"

// SCREEN_W and SCREEN_H read the driver's size; a driver record with only a
// size gives the tests a 320x240 screen without a graphics mode.
static GFX_DRIVER fake_driver;
static std::string exe_in_build_dir;

static int answer_escape() { return KEY_ESC << 8; }

std::string build_dir() { return KELVORAN_BUILD_DIR; }

void headless_start(int depth)
{
    start_allegro(SYSTEM_NONE);
    set_color_depth(depth);
    fake_driver = GFX_DRIVER();
    fake_driver.w = 320;
    fake_driver.h = 240;
    gfx_driver = &fake_driver;
    screen = create_bitmap(320, 240);
    clear_to_color(screen, 0);
    buffer = create_bitmap(320, 240);
    page_flipping_on = false;
    set_key_wait_answer(answer_escape);
    exe_in_build_dir = build_dir() + "/kelvoran";
    arg_string = exe_in_build_dir.c_str();
}

void headless_stop()
{
    if (buffer && buffer != screen) destroy_bitmap(buffer);
    buffer = nullptr;
    if (screen) destroy_bitmap(screen);
    screen = nullptr;
    gfx_driver = nullptr;
    set_key_wait_answer(nullptr);
    allegro_exit();
}

rgb_value pixel_rgb(BITMAP* bmp, int x, int y)
{
    int c = getpixel(bmp, x, y);
    int d = bitmap_color_depth(bmp);
    return rgb_value{getr_depth(d, c), getg_depth(d, c), getb_depth(d, c)};
}
