// The map maker: pens cycled on the keypad, cells painted with the mouse,
// and F4 saving the level with the painted map.
#ifndef KELVORAN_EDITOR_MAP_MAKER_H
#define KELVORAN_EDITOR_MAP_MAKER_H

#include <cstdint>

// What the mouse paints.
const uint16_t paint_nothing = 9995;
const uint16_t paint_boundrys = 9996;
const uint16_t paint_layer_3 = 9997;
const uint16_t paint_layer_2 = 9998;
const uint16_t paint_layer_1 = 9999;

// The highest boundary pen: the face codes, no boundary and the ladder.
const unsigned last_boundry_pen = 17;

extern uint16_t& drawing_destination;  // one of the paint_ values, 9996; set at build time
extern int& drawing_pen_int1;         // painted by the left button, the selected pen
extern int& drawing_pen_int2;         // painted by the right button, 0 (clears)
extern unsigned& pen_from_tile_index;  // selected tile pen: a position in current_map's tile index
extern unsigned& pen_of_boundry;      // selected boundary pen, 0..17
// Press edges of the keypad's plus and minus and of F4: true while the key is up.
extern bool &release_plus, &release_minus, &release_f4;
// called by reset_game_globals; the destination, pens and edges as the game starts with them
void reset_map_maker_state();

// called by do_logic on every tick while edits are enabled and the map maker is on;
// steps the pens, paints the cell under the pointer, saves the level on a press of F4
void drawing_mode();

// called by the map maker and its overlay; returns the column / row of the
// cell under the mouse pointer, seen through the camera object's position
int pointer_cell_column();
int pointer_cell_row();

#endif
