// The datafile "dat/data_001.dat": the tile placeholder and three bitmap fonts.
#ifndef KELVORAN_SHELL_DATAFILE_H
#define KELVORAN_SHELL_DATAFILE_H

#include <allegro.h>

extern DATAFILE* dat;       // owns the four objects below
extern BITMAP* empty;       // object 0: drawn for a tile picture that failed to load
extern FONT* font_med;      // object 1: award texts, the help line
extern FONT* font_small;    // object 4: notices, error boxes, the credit line
extern FONT* font_x_small;  // object 7: version, editor and debug texts

// Where the four objects stand in the datafile.
const int dat_empty = 0, dat_font_med = 1, dat_font_small = 4, dat_font_x_small = 7;

// called by initialize; loads the datafile; returns 0, or 1 when it is missing
int load_data();
// called by cleanup; unloads the datafile and forgets its objects
void unload_data();
// returns f, or the library's built-in font when f is missing (a wrong datafile)
FONT* font_or_builtin(FONT* f);

#endif
