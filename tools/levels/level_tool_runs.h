// The level tool's two runs, kept apart from its command line so the tests
// can run them.
#ifndef KELVORAN_TOOLS_LEVELS_LEVEL_TOOL_RUNS_H
#define KELVORAN_TOOLS_LEVELS_LEVEL_TOOL_RUNS_H

#include <string>

// called by the tool's "build"; reads folder's shared.legend and every *.level
// source, checks them all, and only then writes each "levels and maps/NAME.lv2"
// and its snapshot into build_folder (whose images/ the levels' pictures come
// from), then level_work/levels.stamp; prints the time it took. Faults go to
// stderr as "file:line:column: reason". Returns 0, or 1 with nothing written
// when a source is bad. A playable level's title must fit the chooser's panel
// in the game's font (build_folder's fonts/arialbd.ttf, made before the levels).
// Allegro must be installed, at 32 bits, and the TrueType layer started.
int build_level_folder(const std::string& folder, const std::string& build_folder);

// called by the tool's "reverse"; writes the source of level_file to out, with
// the legend characters of the earlier source when one is named (else "");
// returns 0, or 1 after a message on stderr with nothing written (out is the
// level file itself, or level_file is no level file: it has no map block, or
// is a level source, lacks a block the game plays, or holds what a source
// cannot say). The maps the game plays are reversed: those its "number of
// maps" counts, at least map 1; a block past them, left out, and a map size
// the game cuts to the grid are told on stderr.
int reverse_level_file(const std::string& folder, const std::string& level_file, const std::string& out,
                       const std::string& earlier);

#endif
