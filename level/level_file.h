// Reading the level part of a level file: "[params]", [door N], "[enemies]"
// and "[power_ups]", up to the first separator line.
#ifndef KELVORAN_LEVEL_LEVEL_FILE_H
#define KELVORAN_LEVEL_LEVEL_FILE_H

#include "level/level.h"
#include "level/lines.h"

// called by level_class::load and the fuzz target; clears level, then reads
// the level part of an open file into it (placements are appended)
void read_level_part(level_class& level, level_file_class& file);

#endif
