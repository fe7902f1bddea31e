#include "shell/round.h"

std::string title_screen_level = "title_screen_level.lv2";
std::string level_to_start = title_screen_level;
