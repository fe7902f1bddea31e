// Awards and banners over the play picture.
#ifndef KELVORAN_RENDER_AWARDS_H
#define KELVORAN_RENDER_AWARDS_H

// called by the frame unless no_chain_awards; multi-kill, chain and all-killed awards
void draw_rewards_aa_no_flash();
// called by the frame; ready, go, congratulations and time-up banners
void draw_banners();
// called by the frame unless no_kills_left; floating one-ups and enemies-left numbers
void draw_kills_left_and_one_ups();

#endif
