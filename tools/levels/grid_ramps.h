// Ramps drawn in a grid: runs of ramp cells that make one straight slope.
#ifndef KELVORAN_TOOLS_LEVELS_GRID_RAMPS_H
#define KELVORAN_TOOLS_LEVELS_GRID_RAMPS_H

#include <string>
#include <vector>

#include "level/ramp.h"

// Ramp kinds of a grid's cells (tools/levels/level_source.h), kinds[row][column].
typedef std::vector<std::vector<int>> ramp_grid_type;

// Where and why the ramp cells of a grid do not make ramps.
struct ramp_fault_struct {
    int column = 0, row = 0;
    std::string reason;
};

// called by the build and the reverse; finds the ramps drawn in kinds: every
// group of touching cells of one kind is one ramp whose rows hold the same
// number of cells, each row beginning where the row below it ends.  Ids count
// up from first_id in the order the ramps' first cells are met (rows top to
// bottom, columns left to right).  Returns false with the first ramp that is
// not a straight slope.
bool ramps_of_grid(const ramp_grid_type& kinds, int first_id, std::vector<ramp_class>& ramps,
                   ramp_fault_struct& fault);

// called by the reverse; marks the cells of ramp in kinds; returns false
// (kinds partly marked) when the ramp cannot be drawn: it leaves the grid,
// meets a marked cell, or its width is not a whole number of cells per row
bool draw_ramp_cells(const ramp_class& ramp, ramp_grid_type& kinds);

#endif
