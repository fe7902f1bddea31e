// Files next to the executable.
#ifndef KELVORAN_SHELL_PATHS_H
#define KELVORAN_SHELL_PATHS_H

#include <allegro.h>

extern const char* arg_string;  // the executable's own path, set once at start-up
extern char buf[256];           // shared scratch: paths and level-file lines

// returns buf holding the full path of a name relative to the executable's
// folder, cut to 255 characters; valid until the next path call or line read
char* full_filename(const char* name);
// returns the picture at that relative path, or nullptr; builds its path in buf
BITMAP* _load_bitmap(const char* name);

#endif
