#include "world/score.h"

int player_score = 0;
