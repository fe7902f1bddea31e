// The datafile "dat/data_001.dat": the tile placeholder and three bitmap fonts.
#ifndef KELVORAN_SHELL_DATAFILE_H
#define KELVORAN_SHELL_DATAFILE_H

#include <allegro.h>

#include <string>
#include <vector>

extern DATAFILE* dat;       // owns the four objects below
extern BITMAP* empty;       // object 0: drawn for a tile picture that failed to load
extern FONT* font_med;      // object 1: award texts, the help line
extern FONT* font_small;    // object 4: notices, error boxes, the credit line
extern FONT* font_x_small;  // object 7: version, editor and debug texts

// Where the four objects stand in the datafile.
const int dat_empty = 0, dat_font_med = 1, dat_font_small = 4, dat_font_x_small = 7;

// called by initialize; checks and loads the datafile; returns 0, or 1 after
// a black screen naming its path when it is missing ("...: Datafile not
// found") or damaged ("...: Damaged Datafile")
int load_data();
// returns a datafile failure broken into lines of the built-in font that fit
// the screen, each broken after a '/' or a blank where there is one (a path
// is long); drawn from y SCREEN_H / 2 - 20 down, 10 pixels apart
std::vector<std::string> datafile_failure_lines(const std::string& text);
// called by cleanup; unloads the datafile and forgets its objects
void unload_data();
// returns f, or the library's built-in font when f is missing (a wrong datafile)
FONT* font_or_builtin(FONT* f);

#endif
