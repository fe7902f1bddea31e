/*
 * Paints the heads-up display pieces on canvases and converts each one to a bitmap. The plates,
 * the hearts bar and the bear's-head life icon stand alone. The clock is split into a body,
 * coloured face overlays and a separate hand, and all of them share one turning point. The bear's
 * head is also drawn at larger scales by other picture makers.
 */
#include "tools/art/drawn_ui_hud.h"

// The plates are drawn with the multiply blender, so they darken what lies
// under them: a dark fill with a lighter rim and cut corners.
static ui_canvas_class plate(int w, int h)
{
    ui_canvas_class c(w, h);
    // Layers overwrite each other: the light rim fills the whole plate, and the dark fill is inset
    // by one pixel with a smaller cut. This leaves a one-pixel light edge.
    ui_round_rect(c, 0, 0, w - 1, h - 1, 3, ui_rgb(130, 130, 175));
    ui_round_rect(c, 1, 1, w - 2, h - 2, 2, ui_rgb(36, 36, 64));
    // A lighter line on the first row inside the rim, kept 3 pixels in from each side so it stays
    // clear of the cut corners.
    ui_rect(c, 3, 1, w - 4, 1, ui_rgb(70, 70, 110));
    return c;
}

static BITMAP* stat_bground() { return ui_to_bitmap(plate(50, 15)); }
static BITMAP* stat_bground_hearts() { return ui_to_bitmap(plate(65, 15)); }
static BITMAP* time_bground() { return ui_to_bitmap(plate(90, 20)); }

// Six hearts, one for each five points of energy, so the bar shrinks a
// heart per hit of five.
static BITMAP* stat_hearts()
{
    // Each heart is 9 cells wide and 8 rows tall. Dots stay empty and become the mask colour.
    static const std::vector<const char*> heart = {
        ".kkk.kkk.", "kwwrkrrrk", "kwrrrrrrk", "krrrrrrdk",
        ".krrrrrdk", "..krrrdk.", "...krdk..", "....kk...",
    };
    const std::vector<std::pair<char, int>> palette = {
        {'k', ui_rgb(0, 0, 0)}, {'r', ui_rgb(240, 40, 60)}, {'w', ui_rgb(255, 180, 180)}, {'d', ui_rgb(170, 10, 40)}};
    ui_canvas_class c(59, 15);
    // The hearts start every 10 pixels, so the sixth spans x 50..58, the canvas's last column.
    // Rows 4..11 hold the hearts.
    for (int i = 0; i < 6; i++) ui_grid(c, i * 10, 4, heart, palette);
    return ui_to_bitmap(c);
}

void ui_bear_head(ui_canvas_class& c, int x, int y, int s, int fur, int muzzle)
{
    // The head is painted at scale 1 on its own 16x16 canvas so that the outline is one source
    // pixel thick whatever the scale.
    ui_canvas_class h(16, 16);
    const int ear_in = ui_shade(muzzle, -0.15f), dark = ui_shade(fur, -0.35f), light = ui_shade(fur, 0.25f);
    ui_ellipse(h, 3.5f, 3.5f, 2.6f, 2.6f, fur);
    ui_ellipse(h, 11.5f, 3.5f, 2.6f, 2.6f, fur);
    ui_ellipse(h, 3.5f, 3.5f, 1.2f, 1.2f, ear_in);
    ui_ellipse(h, 11.5f, 3.5f, 1.2f, 1.2f, ear_in);
    ui_ellipse(h, 7.5f, 8.5f, 6.4f, 5.8f, fur);
    ui_rect(h, 3, 13, 12, 13, dark);
    ui_rect(h, 5, 4, 7, 4, light);
    ui_ellipse(h, 7.5f, 10.5f, 3.0f, 2.2f, muzzle);
    ui_rect(h, 5, 7, 5, 8, ui_rgb(0, 0, 0));
    ui_rect(h, 10, 7, 10, 8, ui_rgb(0, 0, 0));
    ui_rect(h, 5, 7, 5, 7, ui_rgb(255, 255, 255));
    ui_rect(h, 10, 7, 10, 7, ui_rgb(255, 255, 255));
    ui_rect(h, 7, 9, 8, 10, ui_rgb(30, 20, 20));
    ui_rect(h, 7, 12, 8, 12, ui_rgb(120, 40, 40));
    // The outline uses four neighbours only, so diagonal corners are not filled in.
    ui_outline(h, 1, ui_rgb(0, 0, 0), false);
    // Each filled source pixel becomes an s by s block. At s = 2 the head fills 32x32. Blocks past
    // the target's edge are clipped by set.
    for (int yy = 0; yy < 16; yy++)
        for (int xx = 0; xx < 16; xx++)
            if (h.filled(xx, yy)) ui_rect(c, x + xx * s, y + yy * s, x + xx * s + s - 1, y + yy * s + s - 1, h.get(xx, yy));
}

static BITMAP* life_icon()
{
    ui_canvas_class c(16, 16);
    ui_bear_head(c, 0, 0, 1, ui_rgb(150, 92, 44), ui_rgb(232, 198, 142));
    return ui_to_bitmap(c);
}

// The clock is 20x20 with its face centred on the point between pixels 9
// and 10; the 10x10 hand is drawn 5 pixels in and turns about the same point.
static void clock_face(ui_canvas_class& c, int face, int tick)
{
    ui_ellipse(c, 9.5f, 10.0f, 6.3f, 6.3f, face);
    ui_rect(c, 9, 4, 10, 5, tick);
    ui_rect(c, 9, 15, 10, 15, tick);
    ui_rect(c, 4, 9, 4, 10, tick);
    ui_rect(c, 15, 9, 15, 10, tick);
}

static BITMAP* clock_body()
{
    // Later shapes overwrite earlier ones: black ears with gold centres, a black rim, the red
    // body, a lighter patch, a darker inner disc and then the face.
    ui_canvas_class c(20, 20);
    const int black = ui_rgb(0, 0, 0), gold = ui_rgb(255, 205, 40);
    ui_ellipse(c, 3.0f, 3.0f, 3.0f, 3.0f, black);
    ui_ellipse(c, 16.0f, 3.0f, 3.0f, 3.0f, black);
    ui_ellipse(c, 3.0f, 3.0f, 1.9f, 1.9f, gold);
    ui_ellipse(c, 16.0f, 3.0f, 1.9f, 1.9f, gold);
    ui_ellipse(c, 9.5f, 10.0f, 9.6f, 9.6f, black);
    ui_ellipse(c, 9.5f, 10.0f, 8.5f, 8.5f, ui_rgb(225, 45, 45));
    ui_ellipse(c, 8.5f, 9.0f, 6.0f, 6.0f, ui_rgb(255, 120, 110));
    ui_ellipse(c, 9.5f, 10.0f, 7.4f, 7.4f, ui_rgb(150, 20, 30));
    clock_face(c, ui_rgb(255, 252, 235), ui_rgb(60, 60, 80));
    return ui_to_bitmap(c);
}

static BITMAP* face_overlay(int colour)
{
    ui_canvas_class c(20, 20);
    // The overlay has only the face and its ticks, with the ticks at half the face's brightness.
    // Everything else stays mask so the clock body shows through.
    clock_face(c, colour, ui_shade(colour, -0.5f));
    return ui_to_bitmap(c);
}

static BITMAP* clock_face_red() { return face_overlay(ui_rgb(255, 70, 60)); }
static BITMAP* clock_face_green() { return face_overlay(ui_rgb(90, 235, 90)); }
static BITMAP* clock_face_yellow() { return face_overlay(ui_rgb(255, 230, 50)); }

// The hand points straight up at angle 0; the hub sits on the turning point.
static BITMAP* dial()
{
    ui_canvas_class c(10, 10);
    // The red hub overwrites the stem's bottom two rows, so the hub covers pixels 4..5 in both
    // directions.
    ui_rect(c, 4, 0, 5, 5, ui_rgb(30, 30, 40));
    ui_rect(c, 4, 4, 5, 5, ui_rgb(220, 30, 30));
    return ui_to_bitmap(c);
}

std::vector<drawn_picture_struct> ui_hud_pictures()
{
    return {
        {"images/ops/time_bground.bmp", time_bground},
        {"images/ops/life_icon.bmp", life_icon},
        {"images/ops/stat_hearts.bmp", stat_hearts},
        {"images/ops/stat_bground.bmp", stat_bground},
        {"images/ops/stat_bground_hearts.bmp", stat_bground_hearts},
        {"images/ops/clock.bmp", clock_body},
        {"images/ops/dial.bmp", dial},
        {"images/ops/clock_face_red.bmp", clock_face_red},
        {"images/ops/clock_face_green.bmp", clock_face_green},
        {"images/ops/clock_face_yellow.bmp", clock_face_yellow},
    };
}
