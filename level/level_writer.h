// Writing a level and all its maps back to a ".lv2" level file.
#ifndef KELVORAN_LEVEL_LEVEL_WRITER_H
#define KELVORAN_LEVEL_LEVEL_WRITER_H

#include <cstdio>
#include <string>

#include "level/level.h"
#include "level/map.h"

// The maker's addresses in the file's comment lines.
extern const char* const level_file_web_address;
extern const char* const level_file_email_address;

// called by the map maker's save (F4) and the level tool; writes current_level,
// current_map as its map current_map_index and every other map block of the
// level's own file ("levels and maps/" + level_to_start), read again, to file
// (relative to the executable's folder): never fewer blocks than that file
// holds, whatever number_of_maps says, and number_of_maps as it is. The file
// is written under a temporary name beside it and put in its place only when
// whole, so it may be the level's own file and a failure leaves the old file
// as it was. Returns 0 after the saved notice and its
// key, 1 (after the file error box) when it could not be written whole.
int save_lv2_file(const char* file);

// called by save_lv2_file, the benchmark and the tests' level fixtures; the comment lines and the level part
void write_level_part(FILE* out, const level_class& level);
// called by save_lv2_file, the benchmark and the tests' level fixtures; the two separator lines and block k of map
void write_map_block(FILE* out, const map_class& map, int k);
// called by the writer and the level tool; returns a real in the shortest of the general forms that reads back the same
// (six significant digits when they are enough, nine otherwise)
std::string real_text(float v);

#endif
