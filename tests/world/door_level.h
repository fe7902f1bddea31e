// A small level file written by the game's own writer: a level part with
// doors and one block per map, each map built in code.  The door tests and
// the trigger tests read it back through the real readers.
#ifndef KELVORAN_TESTS_WORLD_DOOR_LEVEL_H
#define KELVORAN_TESTS_WORLD_DOOR_LEVEL_H

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/level_writer.h"
#include "level/map.h"
#include "level/tiles.h"

typedef std::function<void(map_class&)> map_builder_fn;

// Boundary code for the cells of columns c1..c2 and rows r1..r2 of map m.
inline void fixture_cells(map_class& m, int c1, int c2, int r1, int r2, int code)
{
    for (int c = c1; c <= c2; c++)
        for (int r = r1; r <= r2; r++) m.tiles[c][r].boundry = (uint32_t)code;
}

// A map of w x h cells with a platform row across it and the spawn point
// standing on it at x.
inline void fixture_floor_map(map_class& m, const char* title, int w, int h, int floor_row, int spawn_x)
{
    m.title = title;
    m.width = w;
    m.height = h;
    fixture_cells(m, 0, w - 1, floor_row, floor_row, 1);
    m.spawn_x = spawn_x;
    m.spawn_y = floor_row * 16 - 38;
}

// A door record with the defaults but its number, destination and spawn point.
inline door_struct fixture_door(int id, int new_map, int spawn_x, int spawn_y, int type = door_normal)
{
    door_struct d;
    d.id = id;
    d.new_map = new_map;
    d.spawn_x = spawn_x;
    d.spawn_y = spawn_y;
    d.type = type;
    return d;
}

// Writes file_path (a full path) from the level part and the maps, numbered
// from 1 in the order given; returns false when the file cannot be made.
inline bool write_fixture_level(const std::string& file_path, const level_class& level,
                                const std::vector<map_builder_fn>& maps)
{
    FILE* out = fopen(file_path.c_str(), "wb");
    if (!out) return false;
    write_level_part(out, level);
    auto m = std::make_unique<map_class>();
    for (size_t k = 0; k < maps.size(); k++) {
        m->clear();
        maps[k](*m);
        write_map_block(out, *m, (int)k + 1);
    }
    fclose(out);
    return true;
}

#endif
