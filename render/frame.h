// Composition of one frame.
#ifndef KELVORAN_RENDER_FRAME_H
#define KELVORAN_RENDER_FRAME_H

// called by update_buffer; draws the whole picture of the game into buffer
void draw_to_buffer();

#endif
