// The round's score.
#ifndef KELVORAN_WORLD_SCORE_H
#define KELVORAN_WORLD_SCORE_H

extern int player_score;  // points of the round; assign_points adds to it

#endif
