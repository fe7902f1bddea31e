// Ramps: the sloped floors of the current map, and the bear getting on and off them.
#ifndef KELVORAN_WORLD_RAMPS_H
#define KELVORAN_WORLD_RAMPS_H

class ramp_class;

// returns the y of the ramp's line at pixel column x (not limited to its span)
float ramp_line_y(const ramp_class& ramp, float x);
// called by the movement step and the ramp exit; the line's y at column x of
// the first ramp of current_map with that id; an unknown id shows the box
// "cannot find ramp" and gives -1; a negative id gives -1 without a search
float point_on_ramp_y(int id, float x);
// called by the movement step once a tick; attaches the player to a ramp its
// feet cross or detaches it from the one its centre left; returns 1 when it
// attached, else 0
int get_on_a_ramp_judge();

#endif
