// Boundary codes and the cell queries on current_map.
#ifndef KELVORAN_LEVEL_TILES_H
#define KELVORAN_LEVEL_TILES_H

// Boundary codes.  0..16 are combinations of solid faces.
const int empty_block = 0;             // no face, no trigger
const int ladder_block = 17;           // climbable, no face
const int exit_block = 100;            // ends the round
const int free_camera_block = 99999;   // unlocks the camera and drops its limits
const int camera_block = 100000;       // 100000..199999: camera zone code - 100000
const int camera_block_last = 199999;
const int door_block = 800000;         // 800001..800999: door code - 800000
const int door_block_last = 800999;

// returns true when code selects a camera zone
inline bool is_camera_block(int code) { return code >= camera_block && code <= camera_block_last; }
// returns true when code is a door cell
inline bool is_door_block(int code) { return code > door_block && code <= door_block_last; }

// called by collision, triggers and the editor; returns the code of the cell
// holding pixel (x, y), 0 outside the grid
int block_type_at(int x, int y);
// offered; returns the same as block_type_at
int graphic_block_type_at(int x, int y);

// returns the first pixel of the column / row, or the first pixel past it
int block_left_edge(int column);
int block_right_edge(int column);
int block_top_edge(int row);
int block_bottom_edge(int row);

// called by collision; returns true when the code has that solid face
bool is_platform_block(int code);    // top face: stands on it
bool is_ceiling_block(int code);     // bottom face: stops moving up
bool is_right_wall_block(int code);  // left face: stops moving right
bool is_left_wall_block(int code);   // right face: stops moving left
// offered; returns true for the platform codes but the all-solid 11
bool is_passable_platform_block(int code);

// called by the editor; stores a tile number (cut to 16 bits) in layer 1..3;
// returns 0, or 1 and changes nothing outside the grid or the layers
int set_tile(int layer, int column, int row, int value);
// called by the editor; stores a boundary code; returns 0, or 1 outside the grid
int set_boundry_block(int column, int row, int code);
// offered; fills the clamped rectangle (ends included); returns 0, or 1 when it is empty
int fill_with_boundry(int x1, int y1, int x2, int y2, int code);

// returns the used width / height of current_map in cells
int get_map_width();
int get_map_height();
// called by the player and the death step; true when a top edge at y (pixels)
// lies below current_map's last row, where nothing can stop a fall
bool is_below_the_map(float y);

// empty hooks nothing calls
void make_door_for_map_to_map();
void make_door_for_map_to_map2();

#endif
