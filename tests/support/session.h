// A headless game session: the game's globals started over the built data
// folders as start-up leaves them, a level started with load_level, and the
// real logic tick run N times with the virtual buttons set per tick from a
// short script, optionally composing a frame after each tick.
//
//   game_session_class s;                      // headless, a game folder of its own
//   s.write_level("flat.lv2", fixture_level_struct().text());
//   s.start();                                 // datafile, catalogue, title level (state -1)
//   s.start_level("flat.lv2");                 // as the chooser starts a level
//   s.run("60 right; 1 right b; 200 right y"); // 261 ticks
//   EXPECT_GT(player.x, 100);
//
// The test reads the game's own globals (player, camera, game_state, the
// round counters) and the frame through frame().
//
// Script: entries separated by ';', ',' or a line end; each is a tick count
// (1 when left out) followed by what is held during those ticks: the buttons
// a b x y up down left right, and the keys f1 f2 f6.  "0" or an empty entry
// runs nothing.
#ifndef KELVORAN_TESTS_SUPPORT_SESSION_H
#define KELVORAN_TESTS_SUPPORT_SESSION_H

#include <allegro.h>

#include <functional>
#include <string>
#include <vector>

// What is held during one tick.
struct held_struct {
    bool a = false, b = false, x = false, y = false;
    bool up = false, down = false, left = false, right = false;
    bool f1 = false, f2 = false, f6 = false;
};

// One entry of a script: held for that many ticks.
struct script_step_struct {
    int ticks = 1;
    held_struct held;
};

// returns the steps of a script; an unknown word fails the running test
std::vector<script_step_struct> parse_script(const std::string& script);

// One placed cell value of a fixture map: a boundary code, or a tile number of layer 1..3.
struct fixture_cell_struct {
    int column, row;
    int value;
};

// A small one-map level written as level-file text, its map block whole
// (the five grids, layers without tiles left 0).  By default: 40 x 15
// cells, a platform floor (code 1) on row 12 across the map, the bear's spawn
// on it near the left edge, no time limit line (the limit is then 999999).
struct fixture_level_struct {
    std::string title = "Fixture Level";
    int width = 40;                 // cells
    int height = 15;
    int floor_row = 12;             // -1: no floor
    int spawn_x = 48;               // pixels, left edge of the bear
    int spawn_y = 12 * 16 - 38;     // top edge: standing on the floor
    int camera_start_x = 0;
    int camera_start_y = 0;
    long time_limit = -1;           // hundredths; -1 writes no line
    std::string bg_color;           // "r,g,b"; empty: the map's default black
    std::string map_params;         // raw extra lines of the map's [params] (camera limits, ...)
    std::vector<fixture_cell_struct> codes;   // boundary codes over the floor
    std::vector<fixture_cell_struct> layer[3];  // tile numbers of layers 1..3
    std::vector<std::pair<int, std::string>> tile_index;  // number, file under images/tiles
    std::string level_sections;     // raw text of the level part after its [params] (doors, enemies, power-ups)
    std::string map_sections;       // raw text after the map's grids (camera zones, ramps, backgrounds)
    std::string more_maps;          // raw text of further map blocks, separators included

    // returns the whole level file
    std::string text() const;
};

// A temporary folder that stands in for the executable's: the built data
// folders (sounds, fonts, dat, the pictures) linked in, and "levels and maps",
// "images/tiles", "images/backgrounds" and "images/levels" as folders of their
// own holding links to the built files, so the fixture levels and pictures a
// test writes never touch the build tree.
class game_folder_class {
public:
    std::string root;      // stands for the executable's folder
    std::string exe_path;  // root + "/kelvoran", given to arg_string

    game_folder_class();
    ~game_folder_class();
    game_folder_class(const game_folder_class&) = delete;
    game_folder_class& operator=(const game_folder_class&) = delete;

    // writes "levels and maps/<name>" (replacing a linked built file); returns the
    // path the readers take, "levels and maps/<name>"
    std::string write_level(const std::string& name, const std::string& text) const;
    // writes a w x h 16-bit picture of one colour (packed for 16 bits, e.g.
    // makecol_depth(16, r, g, b)) at a path under root; returns the path
    std::string write_picture(const std::string& relative, int w, int h, int color) const;
    // true when "levels and maps/<name>" exists
    bool has_level(const std::string& name) const;
    // removes "levels and maps/<name>"
    void remove_level(const std::string& name) const;
};

class game_session_class {
public:
    game_folder_class folder;
    bool compose_frames = false;  // true: update_buffer after every tick
    int ticks_run = 0;            // ticks run by tick() and run() so far

    // Headless library at 16-bit colour, silent sound, the TrueType layer,
    // rests instant and key waits answered with Esc; arg_string on the folder.
    game_session_class();
    // The catalogue, the datafile and the library are released.
    ~game_session_class();
    game_session_class(const game_session_class&) = delete;
    game_session_class& operator=(const game_session_class&) = delete;

    // Start-up as the game does it after the screen: the datafile and
    // load_game, which starts the title level (state -1 after it).  When the
    // folder has no title level, a fixture one (a flat floor) is written first.
    void start();
    // Starts a level as the chooser does: level_to_start = name, load_level(name).
    void start_level(const std::string& name);
    // writes a level file into the folder; returns its reader path
    std::string write_level(const std::string& name, const std::string& text) { return folder.write_level(name, text); }

    // One tick as the main loop runs it: the buttons and keys set, do_logic,
    // the buttons cleared; then a frame when compose_frames is set.
    void tick(const held_struct& held = held_struct());
    // Runs a script; after_each (when given) is called after every tick.
    void run(const std::string& script, const std::function<void()>& after_each = nullptr);
    // Ticks with nothing held until done() holds (checked after each tick) or
    // limit ticks ran; returns the ticks run, or -1 when done() never held.
    int run_until(const std::function<bool()>& done, int limit, const held_struct& held = held_struct());

    // Composes one frame into buffer (and the screen) as the main loop does.
    void compose_frame();
    // returns the bitmap the last frame was composed into
    BITMAP* frame() const;
    // key waits answered since the session began
    int key_waits() const;

private:
    int waits_at_start = 0;
    bool data_loaded = false;
};

#endif
