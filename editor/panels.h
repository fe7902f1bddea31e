// The text panels of the debug view and the map maker.
#ifndef KELVORAN_EDITOR_PANELS_H
#define KELVORAN_EDITOR_PANELS_H

// called by the overlay entry in the map maker; the pen box at the bottom
// right: the pen's picture, its value and the paint destination
void draw_pen_info();
// called by the overlay entry in the debug view; camera, player, level, its
// map list and doors, the enemy count, ground and ramp state
void draw_debug_info();
// offered; the current map's title, size, spawn, camera start and time limit
// with its tile index below, top-left at (x, y)
void draw_map_info(int x, int y);
// offered; each tile-index entry's picture with its number and file name, red
// when the picture failed to load
void draw_tile_index(int x, int y);

#endif
