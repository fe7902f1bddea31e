// The datafile's structure is walked before the library's reader sees it: a
// cut file or one of garbage after the right magic would make that reader
// free twice, call through a null pointer or ask for gigabytes.
#ifndef KELVORAN_SHELL_DATAFILE_CHECK_H
#define KELVORAN_SHELL_DATAFILE_CHECK_H

#include <cstddef>
#include <string>

enum class datafile_state { missing, damaged, sound };

// returns missing when the file at this full path cannot be opened; sound
// when it is a datafile (packed whole or not) whose every object, property
// and size lies within the file and which ends right after its last object,
// with its bitmaps, monochrome fonts, data and nested datafiles whole; else
// damaged.  Objects packed one by one and other kinds of object are damaged:
// the game's datafile has neither.
datafile_state check_datafile(const std::string& path);
// returns sound or damaged for the bytes of a datafile after its pack magic,
// unpacked ("ALL.", the object count, the objects)
datafile_state check_unpacked_datafile(const unsigned char* bytes, size_t size);

#endif
