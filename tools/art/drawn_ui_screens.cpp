#include "tools/art/drawn_ui_screens.h"

#include <cmath>

#include "tools/art/drawn_ui_hud.h"
#include "tools/art/drawn_ui_letters.h"

static const int black = 0x000000, white = 0xffffff;

static BITMAP* title()
{
    ui_letter_style_struct s;
    s.scale = 5;
    s.gap = 2;
    s.depth = 5;
    s.outline = 2;
    // Two colours alternate letter by letter across the eight letters.
    s.top_colours = {ui_rgb(255, 250, 140), ui_rgb(255, 230, 120)};
    s.bottom_colours = {ui_rgb(255, 110, 10), ui_rgb(250, 70, 30)};
    ui_canvas_class word = ui_word_art("KELVORAN", s);
    // The shadow is a copy of the word's shape in one dark colour, placed 4 pixels down and right.
    // The canvas grows by 4 each way to hold it.
    ui_canvas_class shadow = word;
    for (int& p : shadow.px)
        if (p != ui_empty) p = ui_rgb(40, 30, 90);
    ui_canvas_class c(word.w + 4, word.h + 4);
    ui_paste(c, shadow, 4, 4);
    ui_paste(c, word, 0, 0);
    return ui_to_bitmap(c);
}

// Every title menu item is a button of one size, so the focus frame and the
// column stay tidy; the text is centred in white on the button's colour.
static const int menu_w = 130, menu_h = 20;

static BITMAP* menu_item(const char* text, int colour)
{
    ui_canvas_class c(menu_w, menu_h);
    ui_round_rect(c, 0, 0, menu_w - 1, menu_h - 1, 4, black);
    // t runs from 0 on row 1 to 1 on row 18, blending from a lighter to a darker shade of the
    // button colour.
    for (int y = 1; y < menu_h - 1; y++) {
        float t = (float)(y - 1) / (menu_h - 3);
        int row = ui_mix(ui_shade(colour, 0.35f), ui_shade(colour, -0.3f), t);
        // Only pixels whose four neighbours are all filled are recoloured, which leaves a
        // one-pixel black border along the straight edges and the cut corners.
        for (int x = 1; x < menu_w - 1; x++)
            if (c.filled(x, y) && c.filled(x - 1, y) && c.filled(x + 1, y) && c.filled(x, y - 1) && c.filled(x, y + 1))
                c.set(x, y, row);
    }
    // A light highlight line on row 2, kept 4 pixels in from each side to clear the corners.
    ui_rect(c, 4, 2, menu_w - 5, 2, ui_shade(colour, 0.7f));
    ui_letter_style_struct s;
    s.scale = 1;
    s.outline = 1;
    s.shine = false;
    s.top_colours = {white};
    s.bottom_colours = {ui_rgb(230, 240, 255)};
    ui_canvas_class word = ui_word_art(text, s);
    // Scale-1 word art is 9 pixels tall, so it starts on row 5. "LOAD A SAVED GAME" is 109 pixels
    // wide with its outline, which leaves 10 pixels on each side.
    ui_paste(c, word, (menu_w - word.w) / 2, (menu_h - word.h) / 2);
    return ui_to_bitmap(c);
}

static BITMAP* new_game() { return menu_item("NEW GAME", ui_rgb(60, 190, 60)); }
static BITMAP* load_game() { return menu_item("LOAD A SAVED GAME", ui_rgb(50, 130, 230)); }
static BITMAP* options() { return menu_item("OPTIONS", ui_rgb(160, 80, 220)); }
static BITMAP* exit_item() { return menu_item("EXIT", ui_rgb(225, 50, 50)); }

// A disc on a two-coloured ribbon, 32x40, with an embossed star.
static BITMAP* medal(int metal)
{
    ui_canvas_class c(32, 40);
    const int red = ui_rgb(230, 40, 50), blue = ui_rgb(40, 90, 220);
    // Both ribbon strips are 7 pixels wide and move one pixel inward every three rows. From row 15
    // they overlap, and blue, painted second, lies over red.
    for (int y = 0; y < 22; y++) {
        ui_rect(c, 5 + y / 3, y, 11 + y / 3, y, red);
        ui_rect(c, 20 - y / 3, y, 26 - y / 3, y, blue);
    }
    // Painted in order: a dark rim, the metal disc, a light patch up and to the left, then a
    // slightly darker centre on which the star stands.
    ui_ellipse(c, 15.5f, 27.5f, 11.0f, 11.0f, ui_shade(metal, -0.35f));
    ui_ellipse(c, 15.0f, 27.0f, 9.8f, 9.8f, metal);
    ui_ellipse(c, 14.0f, 25.5f, 6.0f, 5.0f, ui_shade(metal, 0.3f));
    ui_ellipse(c, 15.5f, 27.5f, 7.5f, 7.5f, ui_shade(metal, -0.15f));
    // a five-pointed star in the light colour, drawn as thick lines
    const float cx = 15.5f, cy = 28.0f, r = 6.0f;
    float px[5], py[5];
    for (int i = 0; i < 5; i++) {
        // The first point is at -90 degrees, straight up, and the others follow every 72 degrees.
        float a = -1.5708f + i * 2.0f * 3.14159f / 5.0f;
        px[i] = cx + r * std::cos(a);
        py[i] = cy + r * std::sin(a);
    }
    // Joining each point to the one two further on draws the pentagram. The centre dot fills the
    // pentagon where the lines cross.
    for (int i = 0; i < 5; i++)
        ui_line(c, px[i], py[i], px[(i + 2) % 5], py[(i + 2) % 5], 1, ui_shade(metal, 0.6f));
    ui_ellipse(c, cx, cy, 2.0f, 2.0f, ui_shade(metal, 0.6f));
    // The black outline uses four neighbours only, so the corners of the ribbon and disc stay
    // unfilled.
    ui_outline(c, 1, black, false);
    return ui_to_bitmap(c);
}

static BITMAP* medal_gold() { return medal(ui_rgb(250, 200, 30)); }
static BITMAP* medal_silver() { return medal(ui_rgb(200, 205, 215)); }
static BITMAP* medal_bronze() { return medal(ui_rgb(210, 125, 60)); }

// No medal: a bear's head behind a red no-entry ring.
static BITMAP* no_bears()
{
    ui_canvas_class c(32, 32);
    // At scale 2 the 16x16 head fills the whole 32x32 canvas, and the sign is painted over it.
    ui_bear_head(c, 0, 0, 2, ui_rgb(150, 92, 44), ui_rgb(232, 198, 142));
    const int red = ui_rgb(230, 30, 30);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            float dx = x - 15.5f, dy = y - 15.5f, d = std::sqrt(dx * dx + dy * dy);
            // The ring spans radii 12 to 15.5 around the canvas centre.
            bool ring = d >= 12.0f && d <= 15.5f;
            // Pixels with dx equal to dy lie on the diagonal from top left to bottom right. The
            // bar is that diagonal, about 5 pixels thick, and stops inside the ring.
            bool bar = std::fabs(dx - dy) <= 2.6f && d < 13.0f;
            if (ring || bar) c.set(x, y, red);
            // The black edges are painted after the red: outside the ring, inside the ring except
            // where the bar meets it, and along both sides of the bar.
            bool edge = (d > 15.5f && d <= 16.6f) || (d >= 11.0f && d < 12.0f && std::fabs(dx - dy) > 2.6f) ||
                        (std::fabs(dx - dy) > 2.6f && std::fabs(dx - dy) <= 3.6f && d < 12.0f);
            if (edge) c.set(x, y, black);
        }
    return ui_to_bitmap(c);
}

// The chooser shows level snapshots 128x96 (two fifths of the screen);
// this one stands in when a level has none.
static BITMAP* image_not_available()
{
    ui_canvas_class c(128, 96);
    ui_rect(c, 0, 0, 127, 95, black);
    ui_rect(c, 1, 1, 126, 94, ui_rgb(240, 240, 250));
    // Diagonal bands, each 6 pixels wide, alternate between two blues inside the light border.
    for (int y = 4; y < 92; y++)
        for (int x = 4; x < 124; x++)
            c.set(x, y, ((x + y) / 6) % 2 ? ui_rgb(70, 80, 120) : ui_rgb(60, 68, 105));
    ui_rect(c, 3, 3, 124, 3, black);
    ui_rect(c, 3, 92, 124, 92, black);
    ui_rect(c, 3, 3, 3, 92, black);
    ui_rect(c, 124, 3, 124, 92, black);
    ui_letter_style_struct big;
    big.scale = 5;
    big.depth = 2;
    big.outline = 1;
    big.top_colours = {ui_rgb(255, 250, 150)};
    big.bottom_colours = {ui_rgb(255, 160, 20)};
    ui_canvas_class q = ui_word_art("?", big);
    // The question mark is 32 by 39 pixels, so it lands at x 48 and covers rows 14 to 52.
    ui_paste(c, q, (128 - q.w) / 2, 14);
    ui_letter_style_struct small;
    small.scale = 1;
    small.outline = 1;
    small.shine = false;
    small.top_colours = {white};
    // No bottom colour is given, so the bottom falls back to the top colour and the caption is
    // flat white on rows 70 to 78.
    ui_canvas_class t = ui_word_art("NO SNAPSHOT", small);
    ui_paste(c, t, (128 - t.w) / 2, 70);
    return ui_to_bitmap(c);
}

std::vector<drawn_picture_struct> ui_screen_pictures()
{
    return {
        {"images/ops/no_bears3.bmp", no_bears},
        {"images/ops/medal_gold.bmp", medal_gold},
        {"images/ops/medal_silver.bmp", medal_silver},
        {"images/ops/medal_bronze.bmp", medal_bronze},
        {"images/ops/title.bmp", title},
        {"images/ops/options.bmp", options},
        {"images/ops/new_game.bmp", new_game},
        {"images/ops/load_a_saved_game.bmp", load_game},
        {"images/ops/exit.bmp", exit_item},
        {"images/levels/image_not_available.bmp", image_not_available},
    };
}
