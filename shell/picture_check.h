// Pictures are read by the library only after their header has been checked:
// a header that claims a size no picture of the game can have, or more pixels
// than the file holds, would make the library's reader run out of bounds.
#ifndef KELVORAN_SHELL_PICTURE_CHECK_H
#define KELVORAN_SHELL_PICTURE_CHECK_H

#include <allegro.h>

#include <string>

// The widest and highest picture the game reads (screens are 320 x 240).
const int largest_picture_side = 4096;

// returns true when the file at this full path is a BMP whose header the
// library reads safely: 1 to largest_picture_side pixels each way (rows
// bottom to top), a depth the library knows, uncompressed pixels (or colour
// masks), a palette of at most 256 colours, and at least as many bytes as the
// header says its pixels take
bool bmp_file_is_sound(const std::string& path);
// returns the picture at this full path, or nullptr; a name ending in ".bmp"
// (any case) is read by the library's load_bmp only when its header is sound,
// other kinds go to the library's load_bitmap as they are
BITMAP* load_checked_picture(const std::string& path);

#endif
