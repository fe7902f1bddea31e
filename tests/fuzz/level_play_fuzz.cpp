// Any bytes as a level, played: the level file is started as the chooser
// starts a level (load_level) and the real tick runs a few hundred times with
// buttons taken from the input, a frame composed after every tick.  Nothing
// may crash, read or write out of bounds, or meet undefined behaviour.
//
// The input is the level file up to its first NUL byte; what follows the NUL
// is the play: one byte of settings (the build settings, the view, and how
// fast the round clock runs), one byte of the countdown's length (the ticks
// of "ready" kept before play, so that most of a run is spent in play), then
// one byte of buttons per 4 ticks
// (bit 0 A, 1 B, 2 X, 3 Y, 4 up, 5 down, 6 left, 7 right), repeated when short.
// An input without a NUL (a seed level as it is) plays buttons drawn from a
// generator seeded by the input's bytes.
//
// With edits on (settings bit 16) the run goes through both of the editor's
// views as a player switching them with F1 and F2 would, so frames of the
// debug view and of the map maker are composed too: the first third of the
// ticks in the view bit 32 picks (the debug view when set, the map maker
// when clear), the second third in the other, the last in neither.  In the
// map maker the pointer sweeps the screen, A and B hold the left and right
// mouse buttons (painting the cell under the pointer) and up and down the
// keypad's plus and minus (stepping the pen).
#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/map_maker.h"
#include "level/map.h"
#include "platform/i_keywait.h"
#include "platform/i_rest.h"
#include "platform/i_system.h"
#include "platform/i_ttf.h"
#include "shell/assets.h"
#include "shell/datafile.h"
#include "shell/game_globals.h"
#include "shell/input.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/paths.h"
#include "shell/round.h"

namespace {

const int ticks_per_input = 300;
const int ticks_per_button_byte = 4;
const char* const fuzz_level_name = "fuzz.lv2";

int answer_escape() { return KEY_ESC << 8; }

// SCREEN_W and SCREEN_H read the driver's size: a driver record with only a
// size gives a 320x240 screen of memory bitmaps without a graphics mode.
GFX_DRIVER fake_driver;
std::string game_root;
std::string exe_path;

void link_built(const std::string& name)
{
    std::string from = std::string(KELVORAN_BUILD_DIR) + "/" + name;
    std::string to = game_root + "/" + name;
    if (symlink(from.c_str(), to.c_str()) != 0) perror(to.c_str());
}

// A game folder of its own: the built data linked in, and a "levels and maps"
// holding only the title level (the quit to the title and the chooser read
// it) and the fuzzed level.
void make_game_folder()
{
    char name[] = "/tmp/kelvoran-play-fuzz-XXXXXX";
    game_root = mkdtemp(name);
    exe_path = game_root + "/kelvoran";
    for (const char* folder : {"sounds", "fonts", "dat", "images"}) link_built(folder);
    mkdir((game_root + "/levels and maps").c_str(), 0755);
    link_built("levels and maps/title_screen_level.lv2");
}

// At exit, as the game shuts down: the catalogue, the map's pictures and the
// datafile released while the library runs (the leak check at exit sees the
// lists holding them already destroyed otherwise).
void shut_the_game_down()
{
    destroy_game();
    unload_data();
    current_map.clear();
    alfont_exit();
}

void start_the_game_once()
{
    static bool started = false;
    if (started) return;
    started = true;
    make_game_folder();
    arg_string = exe_path.c_str();
    start_allegro(SYSTEM_NONE);
    set_color_depth(16);
    fake_driver.w = 320;
    fake_driver.h = 240;
    gfx_driver = &fake_driver;
    screen = create_bitmap(320, 240);
    buffer = create_bitmap(320, 240);
    page_flipping_on = false;
    install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    alfont_init();
    alfont_text_mode(-1);
    set_rests_instant(true);
    set_key_wait_answer(answer_escape);
    if (load_data() != 0) {
        fprintf(stderr, "level_play_fuzz: the built datafile is missing under %s\n", KELVORAN_BUILD_DIR);
        abort();
    }
    load_game();
    atexit(shut_the_game_down);
}

void write_level(const uint8_t* data, size_t size)
{
    std::string path = game_root + "/levels and maps/" + fuzz_level_name;
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) return;
    fwrite(data, 1, size, out);
    fclose(out);
}

// The play part of an input: settings and buttons.
struct play_struct {
    uint8_t settings = 0;
    uint8_t countdown = 255;
    std::vector<uint8_t> buttons;
};

uint32_t next_random(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

play_struct drawn_play(const uint8_t* data, size_t size)
{
    uint32_t state = 2166136261u;
    for (size_t i = 0; i < size; i++) state = (state ^ data[i]) * 16777619u;
    if (state == 0) state = 1;
    play_struct play;
    play.settings = (uint8_t)next_random(state);
    play.countdown = (uint8_t)next_random(state);
    for (int i = 0; i < ticks_per_input / ticks_per_button_byte; i++)
        play.buttons.push_back((uint8_t)next_random(state));
    return play;
}

// Splits the input at its first NUL: the level before it, the play after it.
size_t split_input(const uint8_t* data, size_t size, play_struct& play)
{
    const uint8_t* nul = static_cast<const uint8_t*>(memchr(data, 0, size));
    if (!nul) {
        play = drawn_play(data, size);
        return size;
    }
    size_t level_size = (size_t)(nul - data);
    const uint8_t* tail = nul + 1;
    size_t tail_size = size - level_size - 1;
    if (tail_size > 0) play.settings = tail[0];
    if (tail_size > 1) play.countdown = tail[1];
    if (tail_size > 2) play.buttons.assign(tail + 2, tail + tail_size);
    return level_size;
}

// Hundredths the round clock runs per tick, as the timer thread would run it
// (one at 100 ticks a second), or faster to reach the far ends of the times.
int clock_step = 1;

// Whether edits are on and which of the editor's views comes first.
struct views_struct {
    bool edits = false;
    bool debug_first = false;
};
views_struct views;

// The pointer and the keys the editor reads are the library's, not the
// game's: all up, with F1 and F2 seen up (as after a tick with them released)
// so that the first press of either switches the view.
void release_the_editor_keys()
{
    mouse_x = mouse_y = mouse_b = 0;
    key[KEY_F1] = key[KEY_F2] = key[KEY_PLUS_PAD] = key[KEY_MINUS_PAD] = key[KEY_F4] = 0;
    release_f1 = release_f2 = true;
}

// A fresh game for every input, as the tests start each case, so that an
// input plays the same however many ran before it and replays alone as it
// failed; then the build settings and switches the play byte selects.
void reset_the_game(uint8_t settings)
{
    reset_game_globals();
    release_the_editor_keys();
    clock_step = settings & 128 ? 10000 : (settings & 64 ? 100 : 1);
    no_time_limits = !(settings & 1);
    no_killed_em_all = !(settings & 2);
    no_chain_awards = (settings & 4) != 0;
    F_draw_backgrounds = !(settings & 8);
    F_disable_edits = !(settings & 16);
    views.edits = (settings & 16) != 0;
    views.debug_first = (settings & 32) != 0;
    srand(1);
    clear_input();
}

void hold_buttons(uint8_t b)
{
    button_a = b & 1;
    button_b = b & 2;
    button_x = b & 4;
    button_y = b & 8;
    button_up = b & 16;
    button_down = b & 32;
    button_left = b & 64;
    button_right = b & 128;
}

// F1 or F2 down for tick t where the views change (up again on the next
// tick, as the game's press edges need); in the map maker the pointer, its
// buttons and the keypad follow the buttons b.
void work_the_editor(int t, uint8_t b)
{
    key[KEY_F1] = key[KEY_F2] = 0;
    if (!views.edits) return;
    const int third = ticks_per_input / 3;
    const int first_key = views.debug_first ? KEY_F1 : KEY_F2, second_key = views.debug_first ? KEY_F2 : KEY_F1;
    if (t == 0) key[first_key] = 1;
    if (t == third || t == 2 * third) key[second_key] = 1;  // into the other view, then out of it
    mouse_x = (t * 37) % SCREEN_W;
    mouse_y = (t * 23) % SCREEN_H;
    mouse_b = F_map_maker_mode ? b & 3 : 0;
    key[KEY_PLUS_PAD] = F_map_maker_mode && (b & 16);
    key[KEY_MINUS_PAD] = F_map_maker_mode && (b & 32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    start_the_game_once();
    play_struct play;
    size_t level_size = split_input(data, size, play);
    write_level(data, level_size);
    reset_the_game(play.settings);
    level_to_start = fuzz_level_name;
    load_level(fuzz_level_name);
    for (int t = 0; t < ticks_per_input && !abort_game; t++) {
        uint8_t b = play.buttons.empty() ? 0 : play.buttons[(t / ticks_per_button_byte) % play.buttons.size()];
        hold_buttons(b);
        work_the_editor(t, b);
        // Every countdown (the level's start, a restart after a death) is cut short.
        if (game_state == pre_game_state && pre_game_counter > play.countdown) pre_game_counter = play.countdown;
        do_logic();
        clear_input();
        update_buffer();
        ten_mili_seconds = ten_mili_seconds + clock_step;
    }
    release_the_editor_keys();
    return 0;
}
