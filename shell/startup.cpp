// Bringing the game up and taking it down in a fixed order.
#include "shell/startup.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/i_keywait.h"
#include "platform/i_system.h"
#include "platform/i_ttf.h"
#include "level/map.h"
#include "shell/assets.h"
#include "shell/datafile.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "shell/notices.h"
#include "shell/paths.h"

// The window's close button ends the game as Shift+Esc does.
static void close_button_pressed()
{
    request_close();
    abort_game = true;
}
END_OF_FUNCTION(close_button_pressed)

// Full screen first; X11 rarely switches a modern monitor to 320x240, so a
// window of that size is the next best before giving up.
static int set_game_mode()
{
    set_window_title("Kelvoran");
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, 320, 240, 0, 0) == 0) return 0;
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 320, 240, 0, 0) == 0) return 0;
    return -1;
}

// Two video pages when the driver has them; X11 gives at most one, and then
// the game draws into a memory buffer instead, as the refresh fallback does.
static void make_back_pages()
{
    page1 = create_video_bitmap(SCREEN_W, SCREEN_H);
    page2 = page1 ? create_video_bitmap(SCREEN_W, SCREEN_H) : nullptr;
    if (page1 && page2) {
        buffer = page2;
        return;
    }
    if (page1) destroy_bitmap(page1);
    page1 = nullptr;
    page_flipping_on = false;
    buffer = create_bitmap(SCREEN_W, SCREEN_H);
}

void release_video_pages()
{
    if (buffer && (buffer == page1 || buffer == page2)) buffer = nullptr;
    if (page1) destroy_bitmap(page1);
    if (page2) destroy_bitmap(page2);
    page1 = page2 = nullptr;
}

void switch_to_text_mode()
{
    // The mode switch frees every video bitmap: the pages are released first,
    // so nothing is left pointing at them for shutdown to release again.
    release_video_pages();
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
}

int initialize_graphics()
{
    text_mode(-1);
    set_color_depth(16);
    if (set_game_mode() != 0) {
        switch_to_text_mode();
        allegro_message("Error setting video mode\n%s\n", allegro_error);
        return 1;
    }
    LOCK_FUNCTION(close_button_pressed);
    set_close_button_callback(close_button_pressed);
    if (page_flipping_on)
        make_back_pages();
    else
        buffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (!buffer) {
        allegro_message("unable to allocate video memory.");
        return 1;
    }
    clear_to_color(buffer, makecol(0, 0, 0));
    return 0;
}

static void say_double_buffering(int rate)
{
    write_notice(font_small, 10, SCREEN_H - 73, makecol(223, 64, 0),
                 "refresh rate @ %d - switched to double buffering", rate);
}

int test_refresh_rate()
{
    request_refresh_rate(72);
    int rate = get_refresh_rate();
    // Page flipping already off (the driver gave no second page): the game
    // draws into a memory buffer whatever the rate, and the line says so.
    if (!page_flipping_on) {
        say_double_buffering(rate);
        return 0;
    }
    if (rate == 72) {
        write_notice(font_small, 10, SCREEN_H - 73, makecol(64, 223, 0),
                     "refresh rate @ %d - page flipping available", rate);
        return 0;
    }
    page_flipping_on = false;
    release_video_pages();
    buffer = create_bitmap(SCREEN_W, SCREEN_H);
    if (!buffer) {
        allegro_message("unable to allocate video memory.");
        return 1;
    }
    clear_to_color(buffer, makecol(0, 0, 0));
    say_double_buffering(rate);
    write_notice(font_small, 10, SCREEN_H - 58, makecol(223, 128, 23),
                 "  for best performance, please change your");
    write_notice(font_small, 10, SCREEN_H - 44, makecol(223, 128, 23),
                 "  monitor's refresh rate to 72Hz.");
    clear_keybuf();
    wait_for_key();
    clear_keybuf();
    show_loading_notice();
    return 0;
}

// With no sound device the library's autodetection settles on its silent
// driver, so a machine without sound plays on in silence.
int initialize_sound()
{
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0) {
        allegro_message("Error initialising sound system\n%s\n", allegro_error);
        return 1;
    }
    return 0;
}

int initialize_input_devices()
{
    if (install_joystick(JOY_TYPE_AUTODETECT) != 0) {
        switch_to_text_mode();
        allegro_message("Error initialising joystick\n%s\n", allegro_error);
        return 1;
    }
    if (num_joysticks == 0) {
        joystick_available = false;
        write_notice(font_small, 10, SCREEN_H - 60, makecol(223, 64, 0), "no joystick was found");
    } else {
        joystick_available = true;
    }
    keyboard_available = install_keyboard() == 0;
    if (!keyboard_available) allegro_message("Cannot find keyboard\n");
    mouse_available = install_mouse() >= 0;
    if (!keyboard_available && !mouse_available && !joystick_available) {
        switch_to_text_mode();
        allegro_message("No form of input available");
        return 1;
    }
    return 0;
}

static void draw_loading_picture(BITMAP* where)
{
    BITMAP* pic = _load_bitmap("images/ops/loading.bmp");
    if (!pic) return;
    if (where) masked_blit(pic, where, 0, 0, 10, SCREEN_H - pic->h - 10, pic->w, pic->h);
    destroy_bitmap(pic);
}

void show_loading_notice()
{
    draw_loading_picture(buffer);
    if (buffer) present_buffer();
}

void show_loading_notice__to_screen() { draw_loading_picture(screen); }

int initialize()
{
    // Without a display (no X server) the library cannot start, and every
    // later call would crash: say so and end.
    if (start_allegro(SYSTEM_AUTODETECT) != 0) {
        allegro_message("Error initialising Allegro\n%s\n", allegro_error);
        return 1;
    }
    install_timer();
    srand(time(0));
    if (alfont_init() != 0) return 1;
    alfont_text_mode(-1);
    if (initialize_graphics() != 0) return 1;
    show_loading_notice();
    if (load_data() != 0) {
        abort_game = true;
        return 1;
    }
    if (test_refresh_rate() != 0) return 1;
    if (initialize_sound() != 0) {
        allegro_message("unable to initialze sound");
        return 1;
    }
    if (initialize_timers() != 0) {
        allegro_message("unable to set timers");
        return 1;
    }
    if (initialize_input_devices() != 0) {
        allegro_message("unable to set input devices");
        return 1;
    }
    return 0;
}

void cleanup()
{
    // buffer is one of the pages with page flipping: never released twice.
    bool buffer_is_own = buffer && buffer != page1 && buffer != page2;
    if (page1) destroy_bitmap(page1);
    if (page2) destroy_bitmap(page2);
    if (buffer_is_own) destroy_bitmap(buffer);
    page1 = page2 = buffer = nullptr;
    unload_data();
}

void shutdown_game()
{
    cleanup();
    destroy_game();
    // The map's background pictures go while the library still runs; its
    // exit handler comes before the map's own destructor.
    current_map.clear();
    alfont_exit();
}
