// What the library loaded, used as the game uses it: pictures blitted and
// drawn, text written in every font, so that valgrind sees the library's
// drawers at work on whatever a check let through, not its readers alone.
// Each function draws into memory bitmaps of its own (a 320x240 one at the
// game's depth, 16, and one of the object's depth where a drawer needs it)
// and frees them; what it is handed stays the caller's to free.
#ifndef KELVORAN_TESTS_LIBRARY_USE_H
#define KELVORAN_TESTS_LIBRARY_USE_H

#include <allegro.h>

// Blit, masked blit and draw_sprite, whole and at places partly or wholly off
// each edge (blits also from inside the picture, and tile by tile so that
// every pixel is read).  The blits convert to 16
// bits; a picture of another depth is masked-blitted and drawn as a sprite
// into a bitmap of its own depth (or, at 8 bits, as the library's 256-colour
// sprite at 16), as those drawers need.
void use_loaded_picture(BITMAP* picture);
// Every character of every range of the font (at most the first 512 of a
// range, those the current text format holds), one by one and as a line,
// with textout_ex, textprintf_ex and the centred and right-aligned forms, in
// a colour and in the font's own colours, over nothing and over a colour,
// inside and partly off each edge; a character of no range too (the library
// draws its missing-glyph character).  Text lengths and heights are taken.
void use_loaded_font(FONT* f);
// Every object to the list's end: bitmaps as use_loaded_picture, fonts as
// use_loaded_font, nested datafiles in turn; compiled and run-length sprites
// drawn into a bitmap of their depth, on builds whose compiled sprites are
// run-length sprites (those without the library's x86 assembler, this
// platform's) and which therefore clip; the bytes of samples, MIDI tracks,
// properties and every other object read, branching on each.
void use_loaded_datafile(DATAFILE* d);

#endif
