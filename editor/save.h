// Saving the level being played, with the map maker's paint, to its own file.
#ifndef KELVORAN_EDITOR_SAVE_H
#define KELVORAN_EDITOR_SAVE_H

#include <string>

// The help lines after F4: saved, and the level writer's own failure message.
extern const char* const level_saved_text;      // "Level saved"
extern const char* const level_not_saved_text;  // "unable to save map"

// returns "levels and maps/" + level_to_start, the file the level came from
std::string edited_level_file();

// called by drawing_mode on a press of F4; writes the level through the level
// writer (the old file is replaced only by a whole new one) and starts the help
// line "Level saved", or the writer's message on a failure; returns the writer's result
int save_edited_level();

#endif
