// The round's score.
#ifndef KELVORAN_WORLD_SCORE_H
#define KELVORAN_WORLD_SCORE_H

extern int& player_score;  // points of the round; assign_points adds to it
// called by reset_game_globals; the score back to 0
void reset_score_state();

#endif
