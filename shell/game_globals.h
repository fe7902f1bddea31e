// The game's globals back to the values the game starts with.
#ifndef KELVORAN_SHELL_GAME_GLOBALS_H
#define KELVORAN_SHELL_GAME_GLOBALS_H

// called by the tests before each case (their fixtures and the session
// driver), with the library up; the tick, the round, the menus, the input,
// the help line, the HUD, awards, fades and frame settings, the editor, the
// bear, the camera, the effect lists, the score, current_level and
// current_map as a fresh start of the program has them.  What start-up loads
// (datafile, catalogue, level list) and the screen (pages, buffer,
// page_flipping_on) are left as they are.
void reset_game_globals();

#endif
