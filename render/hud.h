// The HUD: hearts, lives and keys plates and the timer group, with their slide-in.
#ifndef KELVORAN_RENDER_HUD_H
#define KELVORAN_RENDER_HUD_H

// called by the frame when no_time_limits is 0; the whole HUD with the timer group
void draw_player_stats_aa_fblend();
// called by the frame when no_time_limits is 1 and hide_hud is 0; the HUD without it
void draw_player_stats_aa_fblend_no_timers();
// called by load_game; puts the three plates off screen and arms their slide-in
void reset_stats_for_scroll_on();
// called by do_logic once per tick in the countdown; moves the plates one tick
void update_stat_scroll_on();

#endif
