/*
 * Makes a level's snapshot. start_view_position centres a screen-sized view on a freshly
 * initialised bear standing at the map's spawn, kept inside the map. draw_start_view points the
 * global frame buffer and camera at that view while it draws the backgrounds and the three tile
 * layers, then restores both. shrink_picture area-averages the picture down to the chooser's size.
 */
#include "tools/levels/snapshot.h"

#include <cmath>
#include <vector>

#include "level/map.h"
#include "render/backgrounds.h"
#include "render/map_view.h"
#include "shell/loop.h"
#include "world/camera.h"
#include "world/player.h"

// The upper bound is applied first, so a map smaller than the view gives 0: a 200 pixel map with a
// 320 pixel view caps v at -120, which then becomes 0.
static int clamp_view(int v, int map_pixels, int view)
{
    if (v > map_pixels - view) v = map_pixels - view;
    return v < 0 ? 0 : v;
}

void start_view_position(int& x, int& y)
{
    // Made only for its width and height after init, so the view centres on the bear's middle
    // rather than its corner.
    character_class bear;
    bear.init();
    x = clamp_view(current_map.spawn_x + bear.width / 2 - snapshot_view_w / 2, current_map.width * tile_size,
                   snapshot_view_w);
    y = clamp_view(current_map.spawn_y + bear.height / 2 - snapshot_view_h / 2, current_map.height * tile_size,
                   snapshot_view_h);
}

BITMAP* draw_start_view()
{
    BITMAP* view = create_bitmap(snapshot_view_w, snapshot_view_h);
    if (!view) return nullptr;
    int x, y;
    start_view_position(x, y);
    BITMAP* kept = buffer;
    buffer = view;  // the map view draws into the frame's buffer
    clear_to_color(buffer, current_map.bg_color);
    // The backgrounds follow the published camera position, as in play.
    float kept_x = camera_x, kept_y = camera_y;
    camera_x = (float)x;
    camera_y = (float)y;
    draw_map_backgrounds();
    camera_x = kept_x;
    camera_y = kept_y;
    // The camera has already been put back here; the tile layers take the view position directly.
    draw_map_layer(1, x, y);
    draw_map_layer(2, x, y);
    draw_map_layer(3, x, y);
    buffer = kept;
    return view;
}

BITMAP* shrink_picture(BITMAP* source, int w, int h)
{
    BITMAP* out = create_bitmap(w, h);
    if (!out) return nullptr;
    // With 320 to 128, fx is 2.5: output pixel 0 covers source x from 0 to 2.5, so source columns
    // 0 and 1 count fully and column 2 counts by half.
    double fx = (double)source->w / w, fy = (double)source->h / h;
    for (int dy = 0; dy < h; dy++) {
        double y0 = dy * fy, y1 = (dy + 1) * fy;
        for (int dx = 0; dx < w; dx++) {
            double x0 = dx * fx, x1 = (dx + 1) * fx;
            double r = 0, g = 0, b = 0, weight = 0;
            for (int sy = (int)y0; sy < (int)std::ceil(y1) && sy < source->h; sy++) {
                double wy = std::fmin(y1, sy + 1) - std::fmax(y0, sy);
                for (int sx = (int)x0; sx < (int)std::ceil(x1) && sx < source->w; sx++) {
                    double wx = std::fmin(x1, sx + 1) - std::fmax(x0, sx);
                    int c = getpixel(source, sx, sy);
                    r += wx * wy * getr(c);
                    g += wx * wy * getg(c);
                    b += wx * wy * getb(c);
                    weight += wx * wy;
                }
            }
            putpixel(out, dx, dy,
                     makecol((int)std::lround(r / weight), (int)std::lround(g / weight), (int)std::lround(b / weight)));
        }
    }
    return out;
}
