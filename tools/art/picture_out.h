// Turning picture sources into bitmaps and writing them as 24-bit BMPs.
#ifndef KELVORAN_TOOLS_ART_PICTURE_OUT_H
#define KELVORAN_TOOLS_ART_PICTURE_OUT_H

#include <allegro.h>

#include <string>

#include "tools/art/pic_format.h"

// called by the tool for each .pic; returns a new 24-bit bitmap of the grid, scaled
BITMAP* bitmap_of_pic(const pic_source_struct& pic);
// called by the tool for every output; makes the folders and saves a 24-bit BMP;
// returns true on success, prints the reason and returns false otherwise
bool save_picture(BITMAP* bmp, const std::string& out_dir, const std::string& relative);
// returns the whole file as a string, or false when it cannot be read
bool read_text_file(const std::string& path, std::string& text);

#endif
