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
};

#endif
