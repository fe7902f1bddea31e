// Tile triggers; they join with the doors.
#include "shell/triggers.h"

int total_enemies_killed = 0;

void check_function_behind_player(int) {}
void change_door_graphic_to_unlocked() {}
