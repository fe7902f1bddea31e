#include "tools/art/drawn_ui_hills.h"

#include <cmath>

#include "tools/art/drawn_ui_kit.h"

static const int hills_w = 320, hills_h = 160;
static const float two_pi = 6.2831853f;

// Crest heights built from waves whose periods divide the width, so the
// right edge meets the left edge of the next copy.
static float far_crest(int x)
{
    float t = two_pi * x / hills_w;
    return 52 + 14 * std::sin(2 * t) + 8 * std::sin(3 * t + 1.0f) + 3 * std::sin(7 * t);
}

static float near_crest(int x)
{
    float t = two_pi * x / hills_w;
    return 96 + 16 * std::sin(t + 2.0f) + 9 * std::sin(4 * t + 0.5f);
}

// One hill row: a rim a shade darker, a light band under the crest, then a
// body with soft diagonal stripes that fade toward the bottom.
static void hill_row(ui_canvas_class& c, float (*crest)(int), int body, int light, int rim, int stripe)
{
    for (int x = 0; x < c.w; x++) {
        int top = (int)std::lround(crest(x));
        for (int y = top; y < c.h; y++) {
            int d = y - top, colour = body;
            if (d == 0) colour = rim;
            else if (d <= 3) colour = light;
            else if (((x + y) / 3) % 8 == 0 && d > 6) colour = stripe;
            c.set(x, y, colour);
        }
    }
}

static BITMAP* hill_3()
{
    ui_canvas_class c(hills_w, hills_h);
    hill_row(c, far_crest, ui_rgb(150, 205, 170), ui_rgb(185, 230, 195), ui_rgb(95, 150, 125), ui_rgb(140, 195, 160));
    hill_row(c, near_crest, ui_rgb(95, 185, 85), ui_rgb(140, 220, 110), ui_rgb(45, 120, 55), ui_rgb(85, 170, 78));
    return ui_to_bitmap(c);
}

std::vector<drawn_picture_struct> ui_background_pictures()
{
    return {{"images/backgrounds/hill_3.bmp", hill_3}};
}
