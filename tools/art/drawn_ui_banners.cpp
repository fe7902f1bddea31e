/*
 * Builds the word banners by giving each one a letter style and a text to the word-art maker, then
 * turning the result into a bitmap. The list at the end pairs each maker with the file it is saved
 * to.
 */
#include "tools/art/drawn_ui_banners.h"

#include "tools/art/drawn_ui_letters.h"

// Sets the fields word banners vary and leaves gap and shine at their defaults (gap 1, shine on).
static ui_letter_style_struct style_of(int scale, int depth, int outline, std::vector<int> top,
                                       std::vector<int> bottom)
{
    ui_letter_style_struct s;
    s.scale = scale;
    s.depth = depth;
    s.outline = outline;
    s.top_colours = std::move(top);
    s.bottom_colours = std::move(bottom);
    return s;
}

static BITMAP* ready_banner()
{
    return ui_to_bitmap(ui_word_art("READY", style_of(4, 3, 2, {ui_rgb(255, 250, 120)}, {ui_rgb(255, 150, 0)})));
}

static BITMAP* go_banner()
{
    return ui_to_bitmap(ui_word_art("GO!", style_of(6, 4, 2, {ui_rgb(200, 255, 120)}, {ui_rgb(30, 190, 40)})));
}

static BITMAP* paused_banner()
{
    return ui_to_bitmap(ui_word_art("PAUSED", style_of(3, 3, 2, {ui_rgb(170, 235, 255)}, {ui_rgb(40, 120, 255)})));
}

// Every letter a colour of its own, round the rainbow.
static BITMAP* congratulations_banner()
{
    std::vector<int> top = {ui_rgb(255, 140, 140), ui_rgb(255, 200, 110), ui_rgb(255, 250, 130),
                            ui_rgb(170, 255, 140), ui_rgb(140, 220, 255), ui_rgb(220, 170, 255)};
    std::vector<int> bottom = {ui_rgb(230, 20, 30), ui_rgb(255, 120, 0), ui_rgb(240, 190, 0),
                               ui_rgb(30, 180, 40), ui_rgb(20, 110, 240), ui_rgb(150, 50, 220)};
    // Six colours over fifteen letters repeat, so the seventh letter takes the first colour again.
    // Setting gap to 1 matches the default.
    ui_letter_style_struct s = style_of(3, 2, 2, top, bottom);
    s.gap = 1;
    return ui_to_bitmap(ui_word_art("CONGRATULATIONS", s));
}

static BITMAP* time_up_banner()
{
    return ui_to_bitmap(ui_word_art("TIME UP!", style_of(4, 3, 2, {ui_rgb(255, 170, 150)}, {ui_rgb(215, 20, 20)})));
}

static BITMAP* choose_a_level_banner()
{
    return ui_to_bitmap(
        ui_word_art("CHOOSE A LEVEL", style_of(3, 2, 2, {ui_rgb(255, 250, 150)}, {ui_rgb(255, 160, 20)})));
}

// The paths are relative to the output folder and are used exactly as written.
std::vector<drawn_picture_struct> ui_banner_pictures()
{
    return {
        {"images/ops/ready_banner.bmp", ready_banner},
        {"images/ops/go_banner.bmp", go_banner},
        {"images/ops/paused_banner.bmp", paused_banner},
        {"images/ops/congradulations.bmp", congratulations_banner},
        {"images/ops/time_up.bmp", time_up_banner},
        {"images/ops/choose_a_level.bmp", choose_a_level_banner},
    };
}
