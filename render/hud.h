// The HUD: hearts, lives and keys plates and the timer group, with their slide-in.
#ifndef KELVORAN_RENDER_HUD_H
#define KELVORAN_RENDER_HUD_H

// Slide-in of the three moving plates: offsets (pixels left of their layout
// position) and speeds (pixels per tick), all 32-bit floats.
extern float &smooth_stats_counter, &smooth_stats_counter2, &smooth_stats_counter3;  // timer, hearts, lives
extern float &smooth_stats_counter_helper, &smooth_stats_counter_helper2, &smooth_stats_counter_helper3;
extern int &smooth_stats_counter2_delay, &smooth_stats_counter3_delay;  // ticks before hearts and lives start
extern float& this_dum_float;  // build setting: deceleration of the hearts and lives plates, 0.155
// called by reset_game_globals; the slide-in values as the game starts with
// them (the plates in place, nothing armed)
void reset_hud_state();

// called by the frame when no_time_limits is 0; the whole HUD with the timer group
void draw_player_stats_aa_fblend();
// called by the frame when no_time_limits is 1 and hide_hud is 0; the HUD without it
void draw_player_stats_aa_fblend_no_timers();
// called by load_game; puts the three plates off screen and arms their slide-in
void reset_stats_for_scroll_on();
// called by do_logic once per tick in the countdown; moves the plates one tick
void update_stat_scroll_on();

// The parts, each drawn with its layout moved right by shift (truncated);
// their plates darken what lies under them by the multiply blend.
// called by the HUD; the hearts plate and the bar of the player's energy
void draw_player_stats_energy_hearts(float shift);
// called by draw_player_stats_aa_fblend; timer plate, round time and clock
void draw_player_stats_timer__half_aa(float shift);
// called by both HUDs; lives plate, icon and count
void draw_player_stats_lives__half_aa(float shift);
// called by both HUDs; keys plate, icon and count, only while the player holds a key
void draw_player_stats_keys__half_aa(float shift);
// called by the timer groups; clock body, face overlay and the hand at
// time_left of limit (a limit of 0 or less shows the hand run out)
void draw_clock(int x, int y, int time_left, int limit);

// Alphas of the clock's translucent faces.
// returns the yellow face's alpha at a countdown value, -1 for no face (above 160)
int countdown_face_alpha(int pre_game_counter_value);
// returns the green face's alpha at a go-banner count 1..30 (255 above 30)
int go_face_alpha(int go_banner_counter_value);
// returns whether the red face shows with t hundredths left
bool red_face_shown(int t);
// returns the hand's angle (256 a full turn) for time_left of limit
int dial_angle(int time_left, int limit);

// HUD variants the game offers in place of the live one (nothing calls them).
void draw_player_stats_aa();     // hearts, antialiased timer and lives, the score
void draw_player_stats();        // energy segments, 8x8 lives and timer, the score
void draw_player_stats_energy(float shift);
void draw_player_stats_timer(float shift);
void draw_player_stats_timer_aa(float shift);
void draw_player_stats_lives_aa(float shift);
void draw_player_stats_lives(float shift);

#endif
