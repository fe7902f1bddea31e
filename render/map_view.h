// The map view: the tile pictures of current_map and the drawing of its layers.
#ifndef KELVORAN_RENDER_MAP_VIEW_H
#define KELVORAN_RENDER_MAP_VIEW_H

#include <allegro.h>

#include <vector>

// One loaded tile picture.
struct bitmap_struct {
    BITMAP* bitmap = nullptr;  // the picture, or the placeholder empty when its file failed
    int number = 0;            // tile number of the index entry it was loaded for
    bool owned = false;        // loaded here (false for the placeholder, which the datafile owns)
};

// Entry k holds the picture of current_map's tile-index entry k.
extern std::vector<bitmap_struct> map_graphics;

extern bool& F_draw_map_layer_1;  // 0: tile layer 1 is not drawn
extern bool& F_draw_map_layer_2;  // 0: tile layer 2 is not drawn
extern bool& F_draw_map_layer_3;  // 0: the front layer is not drawn
// called by reset_game_globals; every layer drawn, as the game starts
void reset_map_view_settings();

// called by the map reader after every map load; loads one picture per tile-index
// entry of current_map, showing a box and waiting for a key for each that fails
void load_map_graphics();
// called by load_map_graphics and at shutdown; empties map_graphics, releasing
// every picture loaded here (never the placeholder)
void destroy_map_graphics();
// called by the editor's pen box; draws map_graphics[position] masked at (x, y);
// returns 0, or 1 when position is outside the list
int draw_tile(BITMAP* dest, int position, int x, int y);
// draws tile layer 1..3 (clamped) of current_map into buffer seen from (cam_x, cam_y)
void draw_map_layer(int layer, int cam_x, int cam_y);
// called by draw_to_buffer; layers 1 and 2 at the camera object's position
void draw_map();
// called by draw_to_buffer; layer 3 at the camera object's position
void draw_map_front_layer();

// offered; sets the camera's position, locks and limits to 0
void clear_camera();
// offered; clamps the camera's position into the used area of current_map
void keep_camera_in_map();

#endif
