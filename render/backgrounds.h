// The current map's parallax backgrounds.
#ifndef KELVORAN_RENDER_BACKGROUNDS_H
#define KELVORAN_RENDER_BACKGROUNDS_H

#include <allegro.h>

// called by the frame while F_draw_backgrounds is set; every background of
// current_map into buffer, in list order
void draw_map_backgrounds();

// Each draws picture masked into dest with its unscrolled top-left at (x, y),
// moved against camera_x and camera_y by rate; a picture 0 wide or high is skipped.
// called by draw_map_backgrounds; picks one of the four below by the two flags
void draw_ms_background(BITMAP* dest, BITMAP* picture, int x, int y, float rate, bool loop_x, bool loop_y);
// one copy
void _draw_ms_background(BITMAP* dest, BITMAP* picture, int x, int y, float rate);
// copies side by side across the screen
void _draw_ms_background_loop_x(BITMAP* dest, BITMAP* picture, int x, int y, float rate);
// copies one above another down the screen
void _draw_ms_background_loop_y(BITMAP* dest, BITMAP* picture, int x, int y, float rate);
// copies over the whole screen
void _draw_ms_background_loop_x_y(BITMAP* dest, BITMAP* picture, int x, int y, float rate);

#endif
