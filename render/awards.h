// Awards and banners over the play picture.
#ifndef KELVORAN_RENDER_AWARDS_H
#define KELVORAN_RENDER_AWARDS_H

// Jitter of the multi-kill award's copies, kept between frames: 0..2, 0..2, 0..3, 0..3.
extern int &this_rand_num1, &this_rand_num2, &this_rand_num3, &this_rand_num4;
// called by reset_game_globals; the jitter back to 0
void reset_award_state();

// called by the frame unless no_chain_awards; multi-kill, chain and all-killed awards
void draw_rewards_aa_no_flash();
// called by the frame; ready, go, congratulations and time-up banners
void draw_banners();
// called by the frame unless no_kills_left; floating one-ups and enemies-left numbers
void draw_kills_left_and_one_ups();

// called by the award compositions; "%d-fer!" with jittering copies, from 3 kills at once
void draw_fers();
// called by the award compositions; "killed 'em all!" and the kill-all time in its medal's colour
void draw_killed_em_all();
// called by the award compositions; the medal of the kill-all time, or the no-medal bear
void draw_medals();

// Older award compositions the game offers (nothing calls them).
void draw_rewards();     // all-killed award and medal always, flashing chain text in font_med
void draw_rewards_aa();  // all-killed text as the setting says, flashing chain text in new_font

#endif
