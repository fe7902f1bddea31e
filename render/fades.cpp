// Screen fades.  The library's translucency fades compose every step on a
// black step bitmap and copy it to the screen; the veil fades darken a held
// copy of the starting frame under a black rectangle and present it as a
// frame is presented.
#include "render/fades.h"

#include "platform/i_blend.h"
#include "render/frame.h"
#include "shell/loop.h"

namespace {

// The fades' setting as the game starts with it; reset_fade_settings puts it back.
struct fade_settings_struct {
    bool no_fades_no_rests = true;
};

fade_settings_struct fade_settings;

}  // namespace

bool& no_fades_no_rests = fade_settings.no_fades_no_rests;

void reset_fade_settings() { fade_settings = fade_settings_struct(); }

namespace {

void (*step_watcher)(int) = nullptr;

const int default_step = 16;

int step_or_default(int step) { return step <= 0 ? default_step : step; }

int black() { return makecol(0, 0, 0); }

void wait_for_retrace()
{
    if (gfx_driver) vsync();
}

void step_shown(int alpha)
{
    if (step_watcher) step_watcher(alpha);
}

// A new screen-sized bitmap holding what is on the screen now, or nullptr.
BITMAP* copy_of(BITMAP* picture)
{
    if (!picture) return nullptr;
    BITMAP* copy = create_bitmap(SCREEN_W, SCREEN_H);
    if (copy) {
        clear_to_color(copy, black());
        blit(picture, copy, 0, 0, 0, 0, picture->w, picture->h);
    }
    return copy;
}

// One translucency step: the picture over black at alpha, mask pixels left black.
void compose_step(BITMAP* step, BITMAP* picture, int alpha)
{
    clear_to_color(step, black());
    fblend_library_trans_sprite(picture, step, 0, 0, alpha);
}

void copy_step_to_screen(BITMAP* step, int alpha, bool retrace)
{
    if (retrace) wait_for_retrace();
    blit(step, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    step_shown(alpha);
}

// Alphas 0, step, 2 step, ... up to 255; picture must have the screen's depth.
// Nothing is shown when the step bitmap cannot be made.
void rise_from_black(BITMAP* picture, int step, bool retrace)
{
    BITMAP* step_bitmap = create_bitmap(SCREEN_W, SCREEN_H);
    if (!step_bitmap) return;
    step = step_or_default(step);
    for (int a = 0; a <= 255; a += step) {
        compose_step(step_bitmap, picture, a);
        copy_step_to_screen(step_bitmap, a, retrace);
    }
    destroy_bitmap(step_bitmap);
}

void clear_screen_to_black()
{
    clear_to_color(screen, black());
}

// The frame start under a black veil of alpha, presented as the main loop
// presents frames: into the other page with page flipping, else after the retrace.
void present_veiled(BITMAP* start, int alpha)
{
    if (page_flipping_on) buffer = (buffer == page1) ? page2 : page1;
    if (start) blit(start, buffer, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    else clear_to_color(buffer, black());
    fblend_rect_trans(buffer, 0, 0, SCREEN_W, SCREEN_H, black(), alpha);
    if (!page_flipping_on) wait_for_retrace();
    present_buffer();
    step_shown(alpha);
}

}  // namespace

void set_fade_step_watcher(void (*watch)(int alpha)) { step_watcher = watch; }

void highcolor_fade_in__(int step)
{
    if (!buffer || !screen) return;
    draw_to_buffer();
    // With page flipping the frame is on a video page, slow to read from: the
    // steps are mixed from a copy in memory.
    BITMAP* in_memory = is_memory_bitmap(buffer) ? nullptr : copy_of(buffer);
    rise_from_black(in_memory ? in_memory : buffer, step, true);
    if (in_memory) destroy_bitmap(in_memory);
    blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    screen_is_black = false;
}

void highcolor_fade_in(BITMAP* picture, int step)
{
    screen_is_black = false;
    if (!picture || !screen) return;
    // The translucent copy needs the screen's depth; a copy of the picture has it.
    BITMAP* same_depth = copy_of(picture);
    if (same_depth) {
        rise_from_black(same_depth, step, true);
        destroy_bitmap(same_depth);
    }
    blit(picture, screen, 0, 0, 0, 0, picture->w, picture->h);
}

void highcolor_fade_out(int step)
{
    if (!screen) return;
    BITMAP* start = copy_of(screen);
    BITMAP* step_bitmap = start ? create_bitmap(SCREEN_W, SCREEN_H) : nullptr;
    if (step_bitmap) {
        step = step_or_default(step);
        for (int a = 255 - step; a > 0; a -= step) {
            compose_step(step_bitmap, start, a);
            copy_step_to_screen(step_bitmap, a, true);
        }
        destroy_bitmap(step_bitmap);
    }
    if (start) destroy_bitmap(start);
    clear_screen_to_black();
    screen_is_black = true;
}

void highcolor_fade_in____(int step)
{
    if (!screen) return;
    BITMAP* start = copy_of(screen);
    if (start) {
        rise_from_black(start, step, true);
        destroy_bitmap(start);
    }
    clear_screen_to_black();
    screen_is_black = false;
}

void fade_in_flip(int step)
{
    // Memory bitmaps cannot be page-flipped to, so the steps are copied to
    // the screen as the other fades do, without waiting for the retrace.
    if (!screen) return;
    BITMAP* start = copy_of(screen);
    if (start) {
        rise_from_black(start, step, false);
        destroy_bitmap(start);
    }
    clear_screen_to_black();
    screen_is_black = false;
}

void stop_and_fade_out(int step)
{
    // A step of 0 or less would never reach the end: the fade then shows its last step alone.
    if (!buffer || !screen) return;
    BITMAP* start = copy_of(buffer);
    if (start && step > 0)
        for (int a = 0; a <= 255; a += step) present_veiled(start, a);
    else
        present_veiled(nullptr, 255);
    if (start) destroy_bitmap(start);
    screen_is_black = true;
}

void stop_and_fade_in(int step)
{
    if (!buffer || !screen) return;
    draw_to_buffer();
    BITMAP* start = copy_of(buffer);
    if (start && step > 0)
        for (int a = 255; a >= 0; a -= step) present_veiled(start, a);
    else if (start)
        present_veiled(start, 0);
    else {
        if (!page_flipping_on) wait_for_retrace();
        present_buffer();
    }
    if (start) destroy_bitmap(start);
    screen_is_black = false;
}
