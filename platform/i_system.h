// What the operating system tells about the running program.
#ifndef KELVORAN_PLATFORM_I_SYSTEM_H
#define KELVORAN_PLATFORM_I_SYSTEM_H

// returns the executable's full path (from /proc/self/exe), or argv0 when the
// system cannot tell; the text stays valid for the whole run
const char* executable_path(const char* argv0);

// called by start-up, the build's tools, the headless tests, their checkers
// and the fuzz targets, so that all read and open names alike: starts the
// library with the given system driver, reading every text as plain bytes;
// returns 0, or non-zero when the library cannot start
int start_allegro(int system_id);

#endif
