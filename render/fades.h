// Screen fades between a picture and black.  Each blocks until it is over;
// its steps reach the screen one by one.
#ifndef KELVORAN_RENDER_FADES_H
#define KELVORAN_RENDER_FADES_H

#include <allegro.h>

extern bool& no_fades_no_rests;  // build setting, 1: level starts neither pause nor fade
// called by reset_game_globals; no_fades_no_rests as the game starts with it
void reset_fade_settings();

// called by load_level when no_fades_no_rests is 0; composes a frame and fades
// it in from black (a step of 0 or less is taken as 16)
void highcolor_fade_in__(int step);

// Fades the game offers besides (nothing calls them).
// picture faded in from black, left on the screen
void highcolor_fade_in(BITMAP* picture, int step);
// the screen faded to black; frames then show black until a fade-in
void highcolor_fade_out(int step);
// the screen faded in from black, then the screen cleared to black
void highcolor_fade_in____(int step);
// as highcolor_fade_in____, each step copied to the screen without a retrace wait
void fade_in_flip(int step);
// the frame in buffer darkened to black under a veil, presented as frames are
void stop_and_fade_out(int step);
// a new frame unveiled from black, presented as frames are
void stop_and_fade_in(int step);

// called by tests and benchmarks; watch is called with each step's alpha as
// the step reaches the screen (nullptr: no watcher)
void set_fade_step_watcher(void (*watch)(int alpha));

#endif
