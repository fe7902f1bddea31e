// The map maker's input; it joins with the overlays.
#include "editor/map_maker.h"

void drawing_mode() {}
