// A screen without a display: the library's screen size set and a memory
// bitmap as the screen, for the headless tools and tests that draw frames.
#ifndef KELVORAN_PLATFORM_I_NULLSCREEN_H
#define KELVORAN_PLATFORM_I_NULLSCREEN_H

// called by the level tool and the headless tests after the library starts
// with no system driver; SCREEN_W x SCREEN_H then read w x h and screen is a
// memory bitmap of that size at the current colour depth
void null_screen_start(int w, int h);
// called at their end; releases the screen bitmap and forgets the size
void null_screen_stop();

#endif
