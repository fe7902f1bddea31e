// Composition of one frame.
#ifndef KELVORAN_RENDER_FRAME_H
#define KELVORAN_RENDER_FRAME_H

extern bool hide_hud;       // build setting, 1 (without time limits): no HUD
extern bool no_kills_left;  // build setting, 1: no floating enemies-left numbers and one-ups

// called by update_buffer; draws the whole picture of the game into buffer
void draw_to_buffer();

#endif
