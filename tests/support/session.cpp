/*
 * Runs the game headlessly for tests: it turns text scripts into per-tick held buttons, writes
 * fixture level text, and builds a temporary game folder of links into the build tree.
 * game_session_class owns a game_folder_class member, which is built before the session's
 * constructor body runs, so arg_string already points into the temporary folder when start() loads
 * the datafile and the title level. Every tick goes through tick(), which sets the button globals
 * and function keys, calls do_logic, then clears input and releases everything. run and run_until
 * count into ticks_run the same way, and the destructor releases the game, data and map before
 * stopping the library.
 */
#include "tests/support/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "level/map.h"
#include "platform/i_keywait.h"
#include "platform/i_rest.h"
#include "platform/i_ttf.h"
#include "shell/assets.h"
#include "shell/datafile.h"
#include "shell/input.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/paths.h"
#include "shell/round.h"
#include "tests/support/headless.h"

namespace fs = std::filesystem;

// ---- scripts ----------------------------------------------------------------

static bool hold_word(held_struct& h, const std::string& w)
{
    // Maps each script word to a held_struct member through a pointer to member; matching is exact
    // and case-sensitive, so "Right" or "A" is an unknown word.
    struct { const char* word; bool held_struct::*flag; } words[] = {
        {"a", &held_struct::a},       {"b", &held_struct::b},         {"x", &held_struct::x},
        {"y", &held_struct::y},       {"up", &held_struct::up},       {"down", &held_struct::down},
        {"left", &held_struct::left}, {"right", &held_struct::right}, {"f1", &held_struct::f1},
        {"f2", &held_struct::f2},     {"f6", &held_struct::f6},
    };
    for (auto& entry : words)
        if (w == entry.word) {
            // A word given twice in one entry only sets the same flag again.
            h.*entry.flag = true;
            return true;
        }
    return false;
}

// Reads one entry: a first word that starts with a digit becomes the tick count, and every other
// word must name a held flag. For example, "60 right" gives 60 ticks with right held, and "right
// b" keeps the default of 1 tick with right and b held.
static script_step_struct parse_entry(const std::string& entry)
{
    script_step_struct step;
    std::istringstream in(entry);
    std::string word;
    bool first = true;
    while (in >> word) {
        // Only the first word may be a count; a number later in the entry goes to hold_word and is
        // reported as unknown. std::stoi reads just the leading digits.
        if (first && isdigit((unsigned char)word[0])) {
            step.ticks = std::stoi(word);
        } else if (!hold_word(step.held, word)) {
            // ADD_FAILURE marks the running test failed but does not stop it, so the rest of the
            // entry is still read.
            ADD_FAILURE() << "unknown word \"" << word << "\" in script entry \"" << entry << "\"";
        }
        first = false;
    }
    // An entry with no words gets 0 ticks, which parse_script then drops.
    if (first) step.ticks = 0;  // an empty entry
    return step;
}

// Scans one character past the end and treats that position as ';', so the last entry is flushed
// without a trailing separator. For example, "60 right; 1 right b" gives steps of 60 and 1 ticks,
// while ";;" or a trailing ';' only produce empty entries.
std::vector<script_step_struct> parse_script(const std::string& script)
{
    std::vector<script_step_struct> steps;
    std::string entry;
    for (size_t i = 0; i <= script.size(); i++) {
        char c = i < script.size() ? script[i] : ';';
        if (c == ';' || c == ',' || c == '\n') {
            script_step_struct step = parse_entry(entry);
            // Only positive counts are kept, so "0 right" and empty entries run nothing.
            if (step.ticks > 0) steps.push_back(step);
            entry.clear();
        } else {
            entry += c;
        }
    }
    return steps;
}

// ---- fixture levels ---------------------------------------------------------

static void write_grid(std::ostringstream& out, const char* header, int w, int h,
                       const std::vector<fixture_cell_struct>& cells, int floor_row, int floor_value)
{
    // The grid is row-major, w*h and zero-filled. The floor row is filled first, only when it lies
    // inside the grid, and placed cells then overwrite it; cells outside the grid are silently
    // skipped.
    std::vector<long> grid((size_t)w * h, 0);
    if (floor_row >= 0 && floor_row < h)
        for (int c = 0; c < w; c++) grid[(size_t)floor_row * w + c] = floor_value;
    for (const fixture_cell_struct& cell : cells)
        if (cell.column >= 0 && cell.column < w && cell.row >= 0 && cell.row < h)
            grid[(size_t)cell.row * w + cell.column] = cell.value;
    out << header << "\n";
    for (int r = 0; r < h; r++) {
        // The space is written before every value but the first in a row.
        for (int c = 0; c < w; c++) out << (c ? " " : "") << grid[(size_t)r * w + c];
        out << "\n";
    }
    out << "\n";
}

// Writes the level [params] (the time limit line only when time_limit >= 0), the raw level
// sections, the two separator lines, and then map 1's params, tile index, grids and raw tails.
// With the defaults, [boundrys] holds 1 in all 40 columns of row 12 of 15 and 0 elsewhere.
std::string fixture_level_struct::text() const
{
    std::ostringstream out;
    out << "//.lv2 file for Kelvoran, a test fixture\n\n[params]\ntitle: " << title << "\n";
    if (time_limit >= 0) out << "time limit: " << time_limit << "\n";
    out << "number of maps: 1\n\n" << level_sections << "\n";
    out << "[////////////////]\n[////////////////]\n\n[map 1]\n[params]\n";
    out << "title: " << title << " map\nwidth: " << width << "\nheight: " << height << "\n";
    out << "spawn x: " << spawn_x << "\nspawn y: " << spawn_y << "\n";
    out << "camera start x: " << camera_start_x << "\ncamera start y: " << camera_start_y << "\n";
    if (!bg_color.empty()) out << "bg color: " << bg_color << "\n";
    out << map_params << "\n";
    if (!tile_index.empty()) {
        out << "[tile_index]\n";
        for (const auto& entry : tile_index) out << entry.first << " \"" << entry.second << "\"\n";
        out << "\n";
    }
    // Every grid a whole block holds, in the writer's order: a block that ends
    // before one of them is told as damaged.
    const char* layer_headers[3] = {"[layer1]", "[layer2]", "[layer3]"};
    for (int k = 0; k < 3; k++) write_grid(out, layer_headers[k], width, height, layer[k], -1, 0);
    // Boundary codes are placed after the floor, so a code on the floor row replaces the 1 in its
    // column.
    write_grid(out, "[boundrys]", width, height, codes, floor_row, 1);
    write_grid(out, "[environment]", width, height, {}, -1, 0);
    // more_maps is appended exactly as given, after map 1's own sections.
    out << map_sections << "\n" << more_maps;
    return out.str();
}

// ---- the game folder ----------------------------------------------------------

// Makes dir a real folder of links to every entry of the same folder of the
// build tree, but for the sub-folders named, which become such folders themselves.
static void mirror_folder(const std::string& built, const std::string& dir,
                          const std::vector<std::string>& own_subfolders)
{
    // create_directory leaves an existing folder as it is. When the built folder is missing, dir
    // stays an empty folder. A named sub-folder is mirrored with an empty list, so only one level
    // down gets folders of its own.
    fs::create_directory(dir);
    if (!fs::is_directory(built)) return;
    for (const fs::directory_entry& e : fs::directory_iterator(built)) {
        std::string name = e.path().filename().string();
        bool own = false;
        for (const std::string& sub : own_subfolders) own = own || sub == name;
        if (own)
            mirror_folder(e.path().string(), dir + "/" + name, {});
        else if (e.is_directory())
            fs::create_directory_symlink(e.path(), dir + "/" + name);
        else
            fs::create_symlink(e.path(), dir + "/" + name);
    }
}

game_folder_class::game_folder_class()
{
    // mkdtemp fills in the XXXXXX of the array in place and returns it, so root takes the new
    // folder's path.
    char name[] = "/tmp/kelvoran-session-XXXXXX";
    root = mkdtemp(name);
    exe_path = root + "/kelvoran";
    // These folders are linked whole because tests only read them, and each is linked only when
    // the build tree has it.
    for (const char* folder : {"sounds", "fonts", "dat"})
        if (fs::exists(build_dir() + "/" + folder))
            fs::create_directory_symlink(build_dir() + "/" + folder, root + "/" + folder);
    // The folders tests add files to are folders of links of their own.
    mirror_folder(build_dir() + "/images", root + "/images", {"tiles", "backgrounds", "levels"});
    // Makes the three picture folders exist even when the build tree lacks them, so write_picture
    // always has somewhere to write.
    for (const char* folder : {"images/tiles", "images/backgrounds", "images/levels"})
        fs::create_directories(root + "/" + folder);
    mirror_folder(build_dir() + "/levels and maps", root + "/levels and maps", {});
    // arg_string points into exe_path's buffer, so it stays valid only while this object lives.
    arg_string = exe_path.c_str();
}

game_folder_class::~game_folder_class()
{
    std::error_code ignored;
    fs::remove_all(root, ignored);  // removes the links, never what they point at
}

std::string game_folder_class::write_level(const std::string& name, const std::string& text) const
{
    std::string relative = "levels and maps/" + name;
    std::error_code ignored;
    fs::remove(root + "/" + relative, ignored);  // a link to a built file is replaced, not written through
    // Binary mode writes the text byte for byte, with no newline translation.
    std::ofstream out(root + "/" + relative, std::ios::binary);
    out << text;
    // The path is relative to root, which is the folder the game reads from through arg_string.
    return relative;
}

std::string game_folder_class::write_picture(const std::string& relative, int w, int h, int color) const
{
    std::error_code ignored;
    // Removing first replaces a link to a built picture instead of writing through it into the
    // build tree.
    fs::remove(root + "/" + relative, ignored);
    // The bitmap is 16-bit whatever the screen depth, so color must already be packed for 16 bits.
    BITMAP* b = create_bitmap_ex(16, w, h);
    clear_to_color(b, color);
    save_bitmap((root + "/" + relative).c_str(), b, nullptr);
    destroy_bitmap(b);
    return relative;
}

bool game_folder_class::has_level(const std::string& name) const
{
    return fs::exists(root + "/levels and maps/" + name);
}

void game_folder_class::remove_level(const std::string& name) const
{
    std::error_code ignored;
    fs::remove(root + "/levels and maps/" + name, ignored);
}

// ---- the session --------------------------------------------------------------

static int answer_escape() { return KEY_ESC << 8; }

game_session_class::game_session_class()
{
    headless_start(16);
    // The folder member is built by now, so its exe_path is valid here.
    arg_string = folder.exe_path.c_str();
    install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    alfont_init();
    alfont_text_mode(-1);
    set_rests_instant(true);
    // Every key wait is answered with Esc's scancode in the high byte and 0 in the low byte.
    set_key_wait_answer(answer_escape);
    // Waits are counted from here, so key_waits() reports only this session's waits.
    waits_at_start = key_waits_so_far();
}

game_session_class::~game_session_class()
{
    // The global key array outlives the session, so the function keys are zeroed to keep the next
    // session from starting with them held.
    destroy_game();
    unload_data();
    current_map.clear();
    alfont_exit();
    for (int k : {KEY_F1, KEY_F2, KEY_F6}) key[k] = 0;
    headless_stop();
}

void game_session_class::start()
{
    // The title level is written only when it is missing, so a test can write its own before
    // calling start.
    if (!folder.has_level(title_screen_level))
        folder.write_level(title_screen_level, fixture_level_struct().text());
    // The datafile is loaded once per session; a second start() skips loading but runs load_game
    // again. A failed load is recorded and start-up goes on.
    if (!data_loaded) EXPECT_EQ(load_data(), 0) << "the built datafile";
    data_loaded = true;
    load_game();
}

void game_session_class::start_level(const std::string& name)
{
    // level_to_start is set before load_level, in the same order the chooser uses.
    level_to_start = name;
    load_level(name.c_str());
}

static void set_held(const held_struct& h)
{
    button_a = h.a; button_b = h.b; button_x = h.x; button_y = h.y;
    button_up = h.up; button_down = h.down; button_left = h.left; button_right = h.right;
    key[KEY_F1] = h.f1; key[KEY_F2] = h.f2; key[KEY_F6] = h.f6;
}

void game_session_class::tick(const held_struct& held)
{
    // Inputs are set, the logic runs, then input is cleared and everything released, so nothing
    // held leaks into the next tick; ticks_run is counted before the optional frame.
    set_held(held);
    do_logic();
    clear_input();
    set_held(held_struct());  // the function keys are up again too
    ticks_run++;
    if (compose_frames) compose_frame();
}

void game_session_class::run(const std::string& script, const std::function<void()>& after_each)
{
    for (const script_step_struct& step : parse_script(script))
        for (int i = 0; i < step.ticks; i++) {
            tick(step.held);
            if (after_each) after_each();
        }
}

int game_session_class::run_until(const std::function<bool()>& done, int limit, const held_struct& held)
{
    // Counting starts at 1 and done() is checked after each tick: if done() first holds after the
    // third tick, the result is 3. A limit of 0 runs nothing and returns -1.
    for (int i = 1; i <= limit; i++) {
        tick(held);
        if (done()) return i;
    }
    return -1;
}

void game_session_class::compose_frame() { update_buffer(); }

BITMAP* game_session_class::frame() const { return buffer; }

// This is the number of waits answered since the constructor.
int game_session_class::key_waits() const { return key_waits_so_far() - waits_at_start; }
