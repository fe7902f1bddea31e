// One ramp of a map: the cells of its low and high ends.
#ifndef KELVORAN_LEVEL_RAMP_H
#define KELVORAN_LEVEL_RAMP_H

class ramp_class {
public:
    int id = -1;        // the N of the ramp's [ramp N] block
    int bottom_x = -1;  // tile column of the low end
    int bottom_y = -1;  // tile row of the low end
    int top_x = -1;     // tile column of the high end
    int top_y = -1;     // tile row of the high end

    // Pixel geometry: the line runs corner to corner from the low cell's
    // bottom row to the high cell's top row.  Used by the ramp code and the
    // ramp overlay.
    // returns true when the ramp rises to the right (also when the ends share a column)
    bool get_up_going_right() const { return top_x >= bottom_x; }
    // returns the x of the low end: the low cell's outer pixel column
    int get_bottom_map_x() const { return get_up_going_right() ? bottom_x * 16 : bottom_x * 16 + 15; }
    // returns the low cell's lowest pixel row
    int get_bottom_map_y() const { return bottom_y * 16 + 15; }
    // returns the x of the high end: the high cell's outer pixel column
    int get_top_map_x() const { return get_up_going_right() ? top_x * 16 + 15 : top_x * 16; }
    // returns the high cell's top pixel row
    int get_top_map_y() const { return top_y * 16; }
    // returns the first and last pixel columns the ramp spans
    int get_left_edge() const { return get_up_going_right() ? bottom_x * 16 : top_x * 16; }
    int get_right_edge() const { return get_up_going_right() ? top_x * 16 + 15 : bottom_x * 16 + 15; }
};

#endif
