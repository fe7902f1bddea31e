// Not drawn yet: these join with the screens and sprites.
#include "render/backgrounds.h"

void draw_map_backgrounds() {}
