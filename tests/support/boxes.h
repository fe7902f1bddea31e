// Checks of the blocking error box on a bitmap, whatever lies around it.
#ifndef KELVORAN_TESTS_SUPPORT_BOXES_H
#define KELVORAN_TESTS_SUPPORT_BOXES_H

#include <allegro.h>

#include "shell/notices.h"

// True when where shows, inside the box's rectangle, exactly the error box
// that draw_error_box draws for this text.
inline bool shows_error_box(BITMAP* where, const char* text)
{
    BITMAP* expected = create_bitmap(where->w, where->h);
    clear_to_color(expected, makecol(255, 0, 255));
    error_box_layout_struct b = draw_error_box(expected, text);
    bool same = true;
    for (int y = b.y1 < 0 ? 0 : b.y1; y <= b.y2 && y < where->h && same; y++)
        for (int x = b.x1 < 0 ? 0 : b.x1; x <= b.x2 && x < where->w && same; x++)
            same = getpixel(expected, x, y) == getpixel(where, x, y);
    destroy_bitmap(expected);
    return same;
}

#endif
