#include "tools/art/drawn_ui_skyline.h"

#include <algorithm>
#include <cmath>

#include "tools/art/drawn_ui_kit.h"

static const float two_pi = 6.2831853f;

// Mountains: 320 x 180, see-through above the peaks.  Each peak is a tent
// measured by the distance round the picture's width, so the range wraps
// without a seam; light falls from the left.
static const int mountains_w = 320, mountains_h = 180;

struct peak_struct {
    float x, top, slope;  // centre column, crest row, rows dropped per column
};

static const peak_struct peaks[] = {
    {30, 34, 0.95f}, {95, 58, 0.8f}, {150, 22, 1.05f}, {215, 50, 0.85f}, {270, 30, 0.9f},
};

static float wrapped_distance(float a, float b)
{
    float d = std::fabs(a - b);
    return std::min(d, mountains_w - d);
}

// The peak whose slope forms the crest at column x.
static const peak_struct& crest_peak(int x)
{
    const peak_struct* best = &peaks[0];
    for (const peak_struct& p : peaks)
        if (p.top + p.slope * wrapped_distance((float)x, p.x) < best->top + best->slope * wrapped_distance((float)x, best->x))
            best = &p;
    return *best;
}

static float mountain_crest(int x)
{
    const peak_struct& p = crest_peak(x);
    float t = two_pi * x / mountains_w;
    return p.top + p.slope * wrapped_distance((float)x, p.x) + 2.0f * std::sin(9 * t) + 1.2f * std::sin(23 * t + 0.7f);
}

// Whether column x lies on the left face of its peak, the face the light falls on.
static bool faces_light(int x)
{
    float offset = x - crest_peak(x).x;
    if (offset > mountains_w / 2) offset -= mountains_w;
    if (offset < -mountains_w / 2) offset += mountains_w;
    return offset < 0;
}

static BITMAP* mountains_far()
{
    ui_canvas_class c(mountains_w, mountains_h);
    const int lit = ui_rgb(150, 162, 205), shaded = ui_rgb(112, 122, 170), rim = ui_rgb(92, 100, 150);
    const int snow = ui_rgb(244, 247, 255), snow_shade = ui_rgb(200, 210, 235), haze = ui_rgb(170, 185, 220);
    for (int x = 0; x < c.w; x++) {
        int top = std::max(0, (int)std::lround(mountain_crest(x)));
        bool lit_face = faces_light(x);
        float t = two_pi * x / mountains_w;
        int snow_line = (int)std::lround(62 + 5 * std::sin(5 * t) + 3 * std::sin(13 * t + 1.3f));
        for (int y = top; y < c.h; y++) {
            int colour = lit_face ? lit : shaded;
            if (y == top) colour = rim;
            else if (y < snow_line) colour = lit_face ? snow : snow_shade;
            // Haze gathers toward the foot of the range.
            if (y > 120) colour = ui_mix(colour, haze, std::min(1.0f, (y - 120) / 70.0f));
            c.set(x, y, colour);
        }
    }
    return ui_to_bitmap(c);
}

// Clouds: 320 x 90, puffs of white with a bluish underside; a puff that
// crosses an edge is drawn again a width away so the row wraps.
static const int clouds_w = 320, clouds_h = 90;

struct puff_struct {
    float x, y, rx, ry;
};

static const puff_struct clouds[][5] = {
    {{40, 30, 26, 12}, {62, 22, 18, 13}, {82, 31, 22, 10}, {24, 34, 14, 7}, {60, 36, 30, 7}},
    {{160, 58, 20, 9}, {176, 51, 14, 10}, {194, 59, 18, 8}, {150, 62, 12, 5}, {176, 63, 26, 6}},
    {{262, 24, 22, 10}, {285, 17, 17, 12}, {306, 26, 24, 10}, {330, 30, 14, 7}, {290, 31, 36, 6}},
};

static void puff(ui_canvas_class& c, const puff_struct& p, float dy, float grow, int colour)
{
    for (float shift : {-(float)clouds_w, 0.0f, (float)clouds_w})
        ui_ellipse(c, p.x + shift, p.y + dy, p.rx + grow, p.ry + grow, colour);
}

static BITMAP* clouds_row()
{
    ui_canvas_class c(clouds_w, clouds_h);
    const int edge = ui_rgb(196, 214, 238), under = ui_rgb(220, 230, 246), white = ui_rgb(255, 255, 255);
    for (const auto& cloud : clouds) {
        for (const puff_struct& p : cloud) puff(c, p, 0.0f, 1.0f, edge);
        for (const puff_struct& p : cloud) puff(c, p, 0.0f, 0.0f, under);
        for (const puff_struct& p : cloud) puff(c, p, -2.5f, -2.0f, white);
    }
    return ui_to_bitmap(c);
}

std::vector<drawn_picture_struct> ui_skyline_pictures()
{
    return {{"images/backgrounds/mountains_far.bmp", mountains_far}, {"images/backgrounds/clouds.bmp", clouds_row}};
}
