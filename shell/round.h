// The level being played, by file name.
#ifndef KELVORAN_SHELL_ROUND_H
#define KELVORAN_SHELL_ROUND_H

#include <string>

// "title_screen_level.lv2": the level played behind the title menu, left out of the chooser.
extern std::string title_screen_level;
// Bare file name (in "levels and maps") of the level being played; set by the
// chooser and by the catalogue's return to the title, read by restarts, doors
// and the level writer.
extern std::string level_to_start;

#endif
