// The plain way to draw a tile layer: every cell of the used area, each
// number searched in the tile index from the front.  The map view must give
// exactly this picture; tests compare against it and the benchmark times it.
#ifndef KELVORAN_TESTS_RENDER_PLAIN_MAP_WALK_H
#define KELVORAN_TESTS_RENDER_PLAIN_MAP_WALK_H

#include <allegro.h>

#include "level/map.h"
#include "render/map_view.h"
#include "shell/datafile.h"

inline void plain_draw_map_layer(BITMAP* dest, int layer, int cam_x, int cam_y)
{
    int slot = (layer < 1 ? 1 : (layer > 3 ? 3 : layer)) - 1;
    const std::vector<tile_refrence_struct>& index = current_map.tile_index;
    for (int y = 0; y < current_map.height; y++)
        for (int x = 0; x < current_map.width; x++) {
            int t = current_map.tiles[x][y].layer[slot];
            if (t == 0) continue;
            BITMAP* picture = empty;
            for (size_t k = 0; k < index.size(); k++)
                if (index[k].number == t) {
                    picture = map_graphics[k].bitmap;
                    break;
                }
            if (picture) draw_sprite(dest, picture, 16 * x - cam_x, 16 * y - cam_y);
        }
}

#endif
