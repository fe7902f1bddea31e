// Not drawn yet: these join with the screens and sprites.
#include "render/screens.h"

void draw_menus() {}
void draw_pause_menu() {}
void draw_finished_round_scores() {}
