// The map maker: pens cycled on the keypad, cells painted with the mouse.
#ifndef KELVORAN_EDITOR_MAP_MAKER_H
#define KELVORAN_EDITOR_MAP_MAKER_H

// called by do_logic on every tick while edits are enabled and the map maker is on
void drawing_mode();

#endif
