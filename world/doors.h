// Doors between the maps of a level and within a map.
#ifndef KELVORAN_WORLD_DOORS_H
#define KELVORAN_WORLD_DOORS_H

// called by the tile triggers and go_in_door; returns the index in
// current_level.doors of the first door numbered code - 800000, or -1
int get_door_array_from_door_num(int code);
// called by the tile triggers; takes the player through the door with that
// code; returns 0, or 1 on an error (shown)
int go_in_door(int code);

#endif
