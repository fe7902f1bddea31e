// The level tool's files: a built level written through the game's own
// writer, a ".lv2" file read back into models, and whole-or-nothing saves.
#ifndef KELVORAN_TOOLS_LEVELS_LEVEL_OUTPUT_H
#define KELVORAN_TOOLS_LEVELS_LEVEL_OUTPUT_H

#include <allegro.h>

#include <memory>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/map.h"
#include "tools/levels/source_build.h"

// called by the tool; copies every field of a map into another, the
// background pictures loaded anew from "images/backgrounds/"
void copy_map(const map_class& from, map_class& to);

// called by the tool and the tests; writes built as "levels and maps/" + name
// next to the executable (arg_string) with save_lv2_file. The maps are written
// one at a time into name + ".part", the writer reading the earlier maps back
// from it, and the file takes its name only when whole; a part file an
// earlier run left is removed first, so none of its maps comes along. Leaves current_level
// and current_map holding the level and its last map. Returns false with the
// reason (the part file removed) when the writer fails or shows any box.
bool write_level_file(const built_level_struct& built, const std::string& name, std::string& error);

// called by the tool and the tests; reads a level file (a path as it stands)
// into level and maps 1 to N as the game plays them: N the file's "number of
// maps", at least 1 (a round begins on map 1 whatever the count), which is all
// a door of the game reaches; level.number_of_maps stays as the file says.
// Returns false with the reason when the file cannot be read, has no map
// block (not a level file), is a level source or lacks a block below N.
// Each block past N adds a line "path: [map K] is left out: ..." to notes
// when they are given, and so does a map whose declared width or height the
// game cuts to the grid ("path: map K: ...").
bool read_level_file(const std::string& path, level_class& level, std::vector<std::unique_ptr<map_class>>& maps,
                     std::string& error, std::vector<std::string>* notes = nullptr);

// called by the tool; saves a picture as a BMP under a temporary name and
// renames it to path once whole; returns false (nothing left) on failure
bool save_picture_whole(BITMAP* picture, const std::string& path);
// called by the tool; writes text to a temporary file renamed to path once whole
bool save_text_whole(const std::string& text, const std::string& path);

#endif
