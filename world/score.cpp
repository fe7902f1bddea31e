#include "world/score.h"

namespace {

// The score as the game starts with it; reset_score_state puts it back.
struct score_state_struct {
    int player_score = 0;
};

score_state_struct score;

}  // namespace

int& player_score = score.player_score;

void reset_score_state() { score = score_state_struct(); }
