// Level snapshots: the view around the bear's start, drawn by the game's map
// view and shrunk to the size the level chooser shows.
#ifndef KELVORAN_TOOLS_LEVELS_SNAPSHOT_H
#define KELVORAN_TOOLS_LEVELS_SNAPSHOT_H

#include <allegro.h>

// The game's screen, which a snapshot shows shrunk.
const int snapshot_view_w = 320, snapshot_view_h = 240;
// The size of a snapshot (that of images/levels/image_not_available.bmp).
const int snapshot_w = 128, snapshot_h = 96;

// called by the tool once current_map holds map 1 with its tile pictures
// loaded; returns a new picture of the screen seen around the player's start:
// the map colour, then tile layers 1, 2 and 3 (nullptr when it cannot be made)
BITMAP* draw_start_view();
// returns the top-left corner of the view around the player's start, kept inside the map
void start_view_position(int& x, int& y);
// returns a new picture of w x h pixels, each the average of the part of source it covers
BITMAP* shrink_picture(BITMAP* source, int w, int h);

#endif
