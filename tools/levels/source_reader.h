// Reading a level source's text: its sections, settings, legend lines and
// grids.  Whether the grids' characters and the doors make sense is checked
// when the level is built (source_build.h).
#ifndef KELVORAN_TOOLS_LEVELS_SOURCE_READER_H
#define KELVORAN_TOOLS_LEVELS_SOURCE_READER_H

#include <string>

#include "tools/levels/level_source.h"

// The most columns and rows a map's grid may have.
const int source_max_columns = map_grid_width;
const int source_max_rows = map_grid_height;

// called by the tool and the tests; reads the text of a level source named
// file into level; returns false with the first error found
bool read_level_source(const std::string& text, const std::string& file, source_level_struct& level,
                       source_error_struct& error);

// called by the tool; true and the whole file in text when it can be read
bool read_whole_file(const std::string& path, std::string& text);

#endif
