// Doors; they join with the tile triggers.
#include "world/doors.h"

int get_door_array_from_door_num(int) { return -1; }
int go_in_door(int) { return 1; }
