// The reverse of the build: a level source made from the game's level and
// map models, as read from a ".lv2" file (for a level changed in the map
// maker), and the text of a source in the form the shipped sources keep.
#ifndef KELVORAN_TOOLS_LEVELS_SOURCE_WRITER_H
#define KELVORAN_TOOLS_LEVELS_SOURCE_WRITER_H

#include <string>
#include <vector>

#include "level/level.h"
#include "level/map.h"
#include "tools/levels/legend.h"
#include "tools/levels/level_source.h"

// Columns per grid band in a written source.
const int source_band_width = 80;

// called by the tool and the tests; makes the source of a level and its maps
// (maps[k] is map k + 1). Cells take the characters of the shared legend, then
// those of base_own (the level's own entries of an earlier source, kept in their
// order when used); other cells get new entries with characters no legend uses.
// Ramps are drawn in the grid when the grid gives them back exactly, enemies and
// power-ups when they stand where a grid character puts them and in grid order;
// the rest are written as setting lines. Returns false with the reason when the
// level holds what a source cannot say.
bool source_of_level(const level_class& level, const std::vector<const map_class*>& maps, const legend_class& shared,
                     const std::vector<legend_entry_struct>& base_own, source_level_struct& source,
                     std::string& error);

// called by the tool and the tests; the whole text of a source: settings that
// differ from their defaults, in a fixed order, and grids in bands of
// source_band_width columns
std::string source_text(const source_level_struct& source);

// The first line of every written source.
extern const char* const source_first_line;

#endif
