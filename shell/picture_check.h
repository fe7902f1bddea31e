// Pictures are read by the library only after their header has been checked:
// a header that claims a size no picture of the game can have, or more pixels
// than the file holds, would make the library's reader run out of bounds.
#ifndef KELVORAN_SHELL_PICTURE_CHECK_H
#define KELVORAN_SHELL_PICTURE_CHECK_H

#include <allegro.h>

#include <string>

// The widest and highest picture the game reads (screens are 320 x 240).
const int largest_picture_side = 4096;

// returns true when the file at this full path is a BMP the library reads
// whole and as the file means it: an OS/2 or a Windows (40-byte) header, 1
// to largest_picture_side pixels each way (rows bottom to top), uncompressed
// pixels of 1, 4, 8, 16, 24 or 32 bits, run-length codes of 8 or 4 bits that
// stay inside the picture, or colour masks of 5-5-5 or 5-6-5 at 16 bits or
// 8-8-8 at 32 with the pixels right after them; a palette of at most 256
// colours, and every byte the library reads in the file
bool bmp_file_is_intact(const std::string& path);
// returns true when the file at this full path is a TGA the library reads
// whole and as the file means it: 1 to largest_picture_side pixels each way,
// rows bottom to top or top to bottom (never right to left or interleaved),
// colour-mapped (8 bits, a map of 1 to 256 entries of 16, 24 or 32 bits from
// entry 0, every pixel naming one of them), true-colour (15, 16, 24 or 32
// bits) or grey (8 bits), raw or in run-length packets each within its row,
// with all its pixels in the file
bool tga_file_is_intact(const std::string& path);
// returns the picture at this full path, or nullptr; a name ending in ".bmp"
// or ".tga" (any case) is read by the library's reader of that kind only when
// the file is intact (colours its palette leaves out read as black); names
// of other endings are not read (as a missing picture): the game ships only
// BMP files
BITMAP* load_checked_picture(const std::string& path);

#endif
