// Boundary codes: the cell under a pixel, cell edges, solid faces and the
// editor's cell writers, all on current_map.
#include "level/tiles.h"

#include "level/map.h"

// Bounds come from the full storage grid, not current_map's used width and height, so cells past
// the used size but inside the grid can still be read and written.
static bool in_grid(int column, int row)
{
    return column >= 0 && column < map_grid_width && row >= 0 && row < map_grid_height;
}

int block_type_at(int x, int y)
{
    // Division truncates toward zero, so pixels -15..-1 still fall in cell 0.
    int column = x / tile_size, row = y / tile_size;
    // Any cell off the grid, negative ones included, gives empty_block, which has no face, so
    // nothing beyond the grid can stop a body.
    if (!in_grid(column, row)) return empty_block;
    return (int)current_map.tiles[column][row].boundry;
}

int graphic_block_type_at(int x, int y) { return block_type_at(x, y); }

int block_left_edge(int column) { return column * tile_size; }
// Right and bottom edges are exclusive: each is the first pixel of the next column or row, equal
// to that column's block_left_edge.
int block_right_edge(int column) { return column * tile_size + tile_size; }
int block_top_edge(int row) { return row * tile_size; }
int block_bottom_edge(int row) { return row * tile_size + tile_size; }

// Faces of codes 0..17, one bit per face.
enum { face_platform = 1, face_ceiling = 2, face_right_wall = 4, face_left_wall = 8 };
static const unsigned char faces_of_code[18] = {
    0,                                                                 // 0
    face_platform,                                                     // 1
    face_left_wall,                                                    // 2
    face_ceiling,                                                      // 3
    face_right_wall,                                                   // 4
    face_platform | face_left_wall,                                    // 5
    face_ceiling | face_left_wall,                                     // 6
    face_ceiling | face_right_wall,                                    // 7
    face_platform | face_right_wall,                                   // 8
    face_platform | face_ceiling,                                      // 9
    face_right_wall | face_left_wall,                                  // 10
    face_platform | face_ceiling | face_right_wall | face_left_wall,   // 11
    0,                                                                 // 12
    face_ceiling | face_right_wall | face_left_wall,                   // 13
    face_platform | face_ceiling | face_right_wall,                    // 14
    face_platform | face_right_wall | face_left_wall,                  // 15
    face_platform | face_ceiling | face_left_wall,                     // 16
    0,                                                                 // 17 ladder
};

static bool has_face(int code, int face)
{
    // The range check comes before the lookup so large codes like camera_block never index past
    // the 18 entries. Negative codes fail it too.
    return code >= 0 && code <= 17 && (faces_of_code[code] & face) != 0;
}

bool is_platform_block(int code) { return has_face(code, face_platform); }
bool is_ceiling_block(int code) { return has_face(code, face_ceiling); }
bool is_right_wall_block(int code) { return has_face(code, face_right_wall); }
bool is_left_wall_block(int code) { return has_face(code, face_left_wall); }
// Code 11 has all four faces and is the only platform code refused here. For example, 5 (platform
// and left wall) passes, but 11 does not.
bool is_passable_platform_block(int code) { return code != 11 && is_platform_block(code); }

int set_tile(int layer, int column, int row, int value)
{
    // Callers number layers 1..3, but they are stored at indices 0..2. The cast keeps the low 16
    // bits, so a value of 70000 is stored as 4464.
    if (!in_grid(column, row) || layer < 1 || layer > 3) return 1;
    current_map.tiles[column][row].layer[layer - 1] = (uint16_t)value;
    return 0;
}

int set_boundry_block(int column, int row, int code)
{
    if (!in_grid(column, row)) return 1;
    current_map.tiles[column][row].boundry = (uint32_t)code;
    return 0;
}

static int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

int fill_with_boundry(int x1, int y1, int x2, int y2, int code)
{
    // Each corner is clamped before the order check, so a rectangle wholly off one side lands on
    // the edge cell. For example, x1 = -5 and x2 = -2 both become 0, and column 0 is filled.
    // Corners given in reverse order are refused, not swapped.
    x1 = clamp_int(x1, 0, map_grid_width - 1);
    x2 = clamp_int(x2, 0, map_grid_width - 1);
    y1 = clamp_int(y1, 0, map_grid_height - 1);
    y2 = clamp_int(y2, 0, map_grid_height - 1);
    if (x1 > x2 || y1 > y2) return 1;
    for (int column = x1; column <= x2; column++)
        for (int row = y1; row <= y2; row++) current_map.tiles[column][row].boundry = (uint32_t)code;
    return 0;
}

int get_map_width() { return current_map.width; }
int get_map_height() { return current_map.height; }

// The limit is the used height, not the grid's. With a height of 15 rows, any y of 15 * tile_size
// or more counts as below the map.
bool is_below_the_map(float y) { return y >= (float)(get_map_height() * tile_size); }

void make_door_for_map_to_map() {}
void make_door_for_map_to_map2() {}
