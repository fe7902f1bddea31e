// The debug and map-maker overlays.
#ifndef KELVORAN_EDITOR_OVERLAYS_H
#define KELVORAN_EDITOR_OVERLAYS_H

// called by the frame outside the title; draws nothing unless the debug view,
// the map maker or the boundary overlay setting is on
void draw_map_maker_and_debug_stuff();

#endif
