// Building "dat/data_001.dat" with the library's dat archiver.
#ifndef KELVORAN_TOOLS_ART_DATAFILE_OUT_H
#define KELVORAN_TOOLS_ART_DATAFILE_OUT_H

#include <allegro.h>

#include <string>

#include "tools/art/font_format.h"

struct datafile_parts_struct {
    BITMAP* empty;              // object 0, the missing-tile placeholder
    const font_source_struct* font_med;      // object 1
    const font_source_struct* font_small;    // object 4
    const font_source_struct* font_x_small;  // object 7
};

// called by the tool; writes the parts to a scratch folder of the system's
// temporary folder, archives them there with the dat program and copies the
// archive to out_path; leave_out_small_font makes the broken file the tests
// use (object 4 is then not a font); returns true when the file loads back
// with its objects where the game expects them (or, broken, without object
// 4's font)
bool build_datafile(const std::string& dat_program, const std::string& out_path,
                    const datafile_parts_struct& parts, bool leave_out_small_font);

#endif
