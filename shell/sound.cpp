// Short samples started on demand and left to finish; no music.
#include "shell/sound.h"

#include <cstdlib>

#include "shell/assets.h"
#include "shell/notices.h"
#include "shell/paths.h"

std::vector<splat_sound_struct> splat;
namespace {

// The kill-sound picks as the game starts with them; reset_sound_state puts them back.
struct kill_sound_picks_struct {
    int last_played = 0;
    int second_to_last_played = 0;
    int current_played = 0;
};

kill_sound_picks_struct picks;

}  // namespace

int& last_played = picks.last_played;
int& second_to_last_played = picks.second_to_last_played;
int& current_played = picks.current_played;

void reset_sound_state() { picks = kill_sound_picks_struct(); }

static void play(SAMPLE* s, int volume, int frequency)
{
    if (s) play_sample(s, volume, 128, frequency, 0);
}

void play_menu_move_sound() { play(menu_move, 200, 900 + rand() % 201); }
void play_menu_select_sound() { play(menu_select, 200, 1000); }
void play_start_game_sound() { play(menu_select2, 200, 1000); }
void play_pause_sound() { play(pause_sample, 200, 1000); }
void play_unpause_sound() { play(unpause_sample, 200, 1000); }
void play_heart_sound() { play(power_up_sample_heart, 64, 1000); }
void play_one_up_sound() { play(one_up_sample, 64, 1000); }
void play_key_sound() { play(pickup_key_sample, 64, 1000); }
void play_locked_door_sound() { play(door_locked_sample, 64, 1000); }
void play_open_door_sound() { play(door_open_sample, 64, 1000); }
void play_close_door_sound() {}

int pick_splat_sound(int entries)
{
    second_to_last_played = last_played;
    last_played = current_played;
    // The rule needs three entries; with fewer, avoid what can be avoided.
    if (entries >= 3) {
        do current_played = rand() % entries;
        while (current_played == last_played || current_played == second_to_last_played);
    } else if (entries == 2) {
        current_played = 1 - (last_played == 1 ? 1 : 0);
    } else {
        current_played = 0;
    }
    return current_played;
}

void play_random_splat_sound()
{
    if (splat.empty()) return;
    int n = pick_splat_sound((int)splat.size());
    play(splat[n].sample, 255, 1000);
}

SAMPLE* load_game_sample(const char* name)
{
    SAMPLE* s = load_sample(full_filename(name).c_str());
    // A data chunk too short for one frame loads as an empty sample; playing
    // it, the library's mixer reads the sample before it stops the voice.
    if (s && s->len == 0) {
        destroy_sample(s);
        return nullptr;
    }
    return s;
}

int add_splat_sound_to_list(const char* name)
{
    SAMPLE* s = load_game_sample(name);
    if (!s) {
        my_error_message2("No Sample: %s", name);
        return -1;
    }
    splat.push_back(splat_sound_struct{s});
    return 0;
}

void empty_the_splat_vector()
{
    while (!splat.empty()) {
        destroy_sample(splat.back().sample);
        splat.pop_back();
    }
}
