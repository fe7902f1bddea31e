// Files next to the executable.
#ifndef KELVORAN_SHELL_PATHS_H
#define KELVORAN_SHELL_PATHS_H

#include <allegro.h>

#include <string>

extern const char* arg_string;  // the executable's own path, set once at start-up
extern char buf[256];           // shared scratch: the level-file line being read

// returns the full path of a name relative to the executable's folder, of any
// length: the executable's folder (up to its last '/') followed by the name
std::string full_filename(const char* name);
// returns true when name, taken inside a folder, stays in it: not absolute,
// and its ".." steps never climb above the folder ("a/../b.bmp" stays)
bool name_stays_in_folder(const char* name);
// returns the full path of a name taken from a file (a level's tile, background
// or levelshot picture) inside folder, relative to the executable's folder
// ("images/tiles"); "" when the name leaves the folder
std::string file_in_folder(const char* folder, const char* name);
// returns the picture at that relative path, or nullptr
BITMAP* _load_bitmap(const char* name);
// returns the picture named inside folder (see file_in_folder), or nullptr
// when it cannot be loaded or the name leaves the folder
BITMAP* load_bitmap_in_folder(const char* folder, const char* name);

#endif
