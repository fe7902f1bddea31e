// Reading one map block of a level file: the [map N] block with its params,
// tile index, grids, camera zones, ramps and backgrounds.
#ifndef KELVORAN_LEVEL_MAP_FILE_H
#define KELVORAN_LEVEL_MAP_FILE_H

#include <string>
#include <vector>

#include "level/lines.h"
#include "level/map.h"

// called by map_class::load, the fuzz target and the benchmark; clears map,
// then reads block map_number of an open level file into it (no pictures of
// tiles are loaded); returns false when the file has no such block.
// A "width: " above 400 or a "height: " above 300 is cut to the grid and the
// surplus values of each grid row are read and dropped; a width or height of
// 0 or less reads no grid values.  A [background N] header that would add a
// background past map_backgrounds_max is refused with its lines; their
// number goes to refused_backgrounds when it is given.  What the block showed
// of itself goes to declared when it is given: the size it declared, before
// the cut; whether a grid ended before its values (cut short by a header, the
// separator, the end of the file or a value that is no whole number: the rest
// of the block is not read); which of its grids it held before it ended (at
// the separator, the end of the file or the next block's header: a block
// without a separator runs on into the next one, whose grids are not its
// own); and whether the file ended inside its settings before any grid.
const int map_grid_count = 5;  // [layer1] [layer2] [layer3] [boundrys] [environment], as the writer orders them
struct declared_size_struct {
    int width = 20;
    int height = 15;
    bool grid_cut_short = false;
    unsigned grids_met = 0;  // bit k: grid k (in the order above) was met in the block's own lines
    bool settings_cut = false;  // the file ended inside its [params], with no grid met
};
bool read_map_block(map_class& map, level_file_class& file, int map_number,
                    int* refused_backgrounds = nullptr, declared_size_struct* declared = nullptr);

// called by map_class::load and the level tool's reverse; returns, for a
// block read with this outcome, what the player is told of it: "" for a whole
// block, else a line for each fault (a size past the grid or below one cell, a
// grid cut short, a file that ends in the settings, the grid a block that held
// the first grids in the writer's order ended before), each naming map_number
std::string damaged_block_text(int map_number, const declared_size_struct& declared);

// The file message of a block whose backgrounds past the limit were refused.
extern const char* const too_many_backgrounds_text;

// returns the block header of map number n, "[map n]"
std::string map_block_header(int n);

// called by the writer; reads an open level file to its end and returns, in
// ascending order and once each, every map number N of 1 or more whose block
// read_map_block would find (a line that is exactly "[map N]")
std::vector<int> map_block_numbers(level_file_class& file);

// called by the doors; the used width and height in cells of block
// map_number as the reader reads it (the empty map's when the file has no
// such block), no picture loaded; returns false, with nothing said, when the
// file cannot be opened
bool read_map_size(const std::string& file_name, int map_number, int& width, int& height);

// called by the level start and the doors; reads block map_number of the
// level file into current_map, puts the player on its spawn point with no
// speed and off any ramp, and gives the camera its start and limits;
// returns 0, or 1 (nothing moved) when the file cannot be opened
int load_map_from_level(int map_number, const std::string& file_name);
// offered; the same with map number 1
int old_load_map(const std::string& file_name);
// offered; a fixed set-up of current_map: 180 x 20 cells, spawn (32, 144),
// time limit 12000, and the camera's y and y lock at 80
void old_map_3_remake();

#endif
