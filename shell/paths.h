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
// returns the picture at that relative path, or nullptr
BITMAP* _load_bitmap(const char* name);

#endif
