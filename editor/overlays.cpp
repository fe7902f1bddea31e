// The debug and editor overlays; they join with the map maker.
#include "editor/overlays.h"

void draw_map_maker_and_debug_stuff() {}
