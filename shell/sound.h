// Sound effects: one function an event, each with its fixed volume, pan and pitch.
#ifndef KELVORAN_SHELL_SOUND_H
#define KELVORAN_SHELL_SOUND_H

#include <allegro.h>

#include <vector>

struct splat_sound_struct {
    SAMPLE* sample;
};

extern std::vector<splat_sound_struct> splat;  // kill sounds, in the order added
extern int &last_played, &second_to_last_played, &current_played;
// called by reset_game_globals; the kill-sound picks back to 0 (the list stays)
void reset_sound_state();

// Each starts its sample once and returns at once; an absent sample is not played.
void play_menu_move_sound();     // pitch 900 to 1100
void play_menu_select_sound();
void play_start_game_sound();
void play_pause_sound();
void play_unpause_sound();
void play_heart_sound();
void play_one_up_sound();
void play_key_sound();
void play_locked_door_sound();
void play_open_door_sound();
void play_close_door_sound();    // does nothing
void play_random_splat_sound();  // never repeats either of the last two

// called by the catalogue and the kill-sound list: the sample of a file named
// under the executable's folder, or nullptr when it is missing, damaged or
// loads with length 0 (a data chunk too short for one frame), which the
// library's mixer would read past
SAMPLE* load_game_sample(const char* name);

// returns the next splat position, updating the last two (the no-repeat rule)
int pick_splat_sound(int entries);
// called by the catalogue; loads a kill sound and appends it; -1 (after a box) when missing
int add_splat_sound_to_list(const char* name);
// called by the catalogue; releases every kill sound, last first, and empties the list
void empty_the_splat_vector();

#endif
