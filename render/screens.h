// The title, pause and score screens.
#ifndef KELVORAN_RENDER_SCREENS_H
#define KELVORAN_RENDER_SCREENS_H

// called by the frame in the title state; version text, title menu and credit line
void draw_menus();
// called by the frame while paused; the shade, banner and the three lines
void draw_pause_menu();
// called by the frame last; the round's score lines, only in the finished state
void draw_finished_round_scores();

#endif
