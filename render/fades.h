// Screen fades.
#ifndef KELVORAN_RENDER_FADES_H
#define KELVORAN_RENDER_FADES_H

extern bool no_fades_no_rests;  // build setting, 1: level starts neither pause nor fade

// called by load_level when no_fades_no_rests is 0; composes a frame and fades it in from black
void highcolor_fade_in__(int step);

#endif
