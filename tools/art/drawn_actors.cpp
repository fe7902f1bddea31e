/*
 * Supplies the code-drawn actor pictures, an empty list here.
 */
#include "tools/art/drawn.h"

std::vector<drawn_picture_struct> drawn_actor_pictures() { return {}; }
