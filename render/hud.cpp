// Not drawn yet: these join with the screens and sprites.
#include "render/hud.h"

void draw_player_stats_aa_fblend() {}
void draw_player_stats_aa_fblend_no_timers() {}
void reset_stats_for_scroll_on() {}
void update_stat_scroll_on() {}
