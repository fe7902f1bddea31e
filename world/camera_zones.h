// Camera zones: cells that hand the camera a prepared set of values.
#ifndef KELVORAN_WORLD_CAMERA_ZONES_H
#define KELVORAN_WORLD_CAMERA_ZONES_H

// called by the tile triggers on every tick the player's centre is on a zone
// cell (code 100000 + zone number); applies that zone of current_map, skipping
// -999 values and restarting the easing of an axis that changes; returns 0,
// or 1 when the map has no such zone, after the box "the camera do not exist"
// the first time that zone is asked for since the map was loaded
int set_camera(int code);
// called by each map load (load_map_from_level); the boxes of missing zones
// are shown again for the new map
void forget_reported_camera_zones();

#endif
