// The boundary-code overlay: every cell's code as lines and boxes, and the ramps.
#ifndef KELVORAN_EDITOR_BOUNDARY_OVERLAY_H
#define KELVORAN_EDITOR_BOUNDARY_OVERLAY_H

#include <allegro.h>

// called by the overlays and the pen box; draws the picture of one boundary code
// in the 16x16 cell whose top-left pixel is (x, y): its solid faces as sides in
// color, ladder rungs, the camera release's diagonals, zone and door boxes with their numbers
void draw_boundry_block(BITMAP* dest, int x, int y, int code, int color);

// offered (the culled overlay's tests and benchmark compare with it); draws every
// cell of current_map's used area, row by row, at (16 * column - x_offset,
// 16 * row - y_offset) in yellow, off-screen cells included
void draw_map_boundrys(BITMAP* dest, int x_offset, int y_offset);

// called by the overlay entry; the same picture as draw_map_boundrys, drawing
// only the cells whose pictures can reach dest's clip rectangle
void draw_map_boundrys_in_view(BITMAP* dest, int x_offset, int y_offset);

// called by the overlay entry; every ramp of current_map into buffer, seen from
// the published camera_x, camera_y: its line, its end points and its id twice
void draw_ramps();

#endif
