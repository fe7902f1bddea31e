#include "tools/art/drawn.h"

std::vector<drawn_picture_struct> drawn_ui_pictures() { return {}; }
