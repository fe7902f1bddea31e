// Start-up and shutdown.
#ifndef KELVORAN_SHELL_STARTUP_H
#define KELVORAN_SHELL_STARTUP_H

// called by _mangled_main; brings up library, text layer, screen, datafile,
// sound, timers and input; returns 0, or 1 at the first failure
int initialize();
// called by initialize; the 320x240x16 mode and the back pages or buffer; 0 or 1
int initialize_graphics();
// called by initialize; the refresh-rate request and its fallback to a memory
// buffer; returns 0, or 1 when that buffer cannot be made
int test_refresh_rate();
// called by the mode switches; releases the video pages once and forgets them
// (and buffer when it is one of them)
void release_video_pages();
// called by the start-up failures that end in text mode; the pages go first
void switch_to_text_mode();
// called by initialize; digital sound (the silent driver when there is no device); 0 or 1
int initialize_sound();
// called by initialize; joystick, keyboard and mouse; 0 or 1
int initialize_input_devices();
// draws "images/ops/loading.bmp" into buffer and presents it
void show_loading_notice();
// draws the loading picture straight onto the screen
void show_loading_notice__to_screen();
// called at shutdown; releases the pages or buffer and the datafile once
void cleanup();
// called by _mangled_main after the loop or a failed start-up; cleanup, catalogue, text layer
void shutdown_game();

#endif
