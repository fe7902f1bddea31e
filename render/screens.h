// The title, pause and score screens.
#ifndef KELVORAN_RENDER_SCREENS_H
#define KELVORAN_RENDER_SCREENS_H

extern const char* const version_number;  // "Beta v.23", bottom right of the title and pause screens

// called by the frame in the title state; version text, title menu and credit line
void draw_menus();
// called by the frame while paused; the shade, banner and the three lines
void draw_pause_menu();
// called by the frame last; the round's score lines, only in the finished state
void draw_finished_round_scores();

// returns a pause-menu line's colour: yellow when focus is index, else white
int pmit(int focus, int index);
// returns the credit line under the title menu: the game's makers and web address
const char* credit_line_text();

#endif
