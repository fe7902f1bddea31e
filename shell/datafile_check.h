// The datafile's structure is walked before the library's reader sees it: a
// cut file or one of garbage after the right magic would make that reader
// free twice, call through a null pointer or ask for gigabytes.
#ifndef KELVORAN_SHELL_DATAFILE_CHECK_H
#define KELVORAN_SHELL_DATAFILE_CHECK_H

#include <cstddef>
#include <string>

enum class datafile_state { missing, damaged, intact };

// returns missing when the file at this full path cannot be opened; intact
// when it is a datafile (packed whole or not) whose every object, property
// and size lies within the file and which ends right after its last object,
// with its bitmaps and compiled sprites, fonts (one-colour or colour),
// samples, MIDI objects and nested datafiles whole; else damaged.  A font is
// whole when the library draws and frees it soundly: its ranges all of one
// kind, each of characters 0 to 0x7ffffffe, each glyph 1 to
// largest_picture_side pixels each way.  Objects of other kinds are whole
// when their sizes are; run-length sprites, objects packed one by one and
// objects or properties typed as the end of a list (-1) are damaged: the
// game's datafile has none of them.  A packed file is unpacked here, not by
// the library, and is damaged when its stream copies a window byte it never
// set.
datafile_state check_datafile(const std::string& path);
// returns intact or damaged for the bytes of a datafile after its pack magic,
// unpacked ("ALL.", the object count, the objects)
datafile_state check_unpacked_datafile(const unsigned char* bytes, size_t size);

// returns the bytes a pixel takes by its stored depth, in bitmaps, compiled
// sprites and glyphs alike: the depths the library's datafile tool writes,
// 32 bits as three bytes of RGB, -32 (with alpha) as four; 0 for any other
// depth (the datafile tests build their files by it)
int stored_pixel_bytes(int depth);

#endif
