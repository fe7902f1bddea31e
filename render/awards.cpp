// Not drawn yet: these join with the screens and sprites.
#include "render/awards.h"

void draw_rewards_aa_no_flash() {}
void draw_banners() {}
void draw_kills_left_and_one_ups() {}
