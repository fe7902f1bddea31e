// A level source: the readable text form of a level and its maps that the
// level tool reads and writes (the format is described in tools/levels/README.md).
#ifndef KELVORAN_TOOLS_LEVELS_LEVEL_SOURCE_H
#define KELVORAN_TOOLS_LEVELS_LEVEL_SOURCE_H

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/map.h"

// What a grid character may place on its cell besides the cell itself.
enum placement_kind {
    no_placement,
    red_bear_placement,
    yellow_bear_placement,
    heart_placement,
    key_placement,
    one_up_placement,
};

// Whether a grid character is a cell of a ramp, and which way it rises.
enum ramp_kind { no_ramp, ramp_rising_right, ramp_rising_left };

// Everything one grid cell stands for.
struct cell_meaning_struct {
    uint32_t boundry = 0;   // boundary code (level/tiles.h)
    std::string tiles[3];   // picture files under "images/tiles/" of layers 1..3, "" for none
    int ramp = no_ramp;
    int placement = no_placement;

    bool operator==(const cell_meaning_struct& o) const
    {
        return boundry == o.boundry && tiles[0] == o.tiles[0] && tiles[1] == o.tiles[1] &&
               tiles[2] == o.tiles[2] && ramp == o.ramp && placement == o.placement;
    }
    bool operator!=(const cell_meaning_struct& o) const { return !(*this == o); }
};

// A place in a source file (both counted from 1; column 0 means the whole line).
struct source_place_struct {
    std::string file;
    int line = 0;
    int column = 0;
};

// A reason a source cannot be built, and where.
struct source_error_struct {
    source_place_struct place;
    std::string reason;
    // returns "file:line:column: reason" (or "file:line: reason", "file: reason")
    std::string text() const;
};

// One legend entry: a grid character and the cell it stands for.
struct legend_entry_struct {
    char key = 0;
    cell_meaning_struct meaning;
    source_place_struct place;  // the legend line that gave it
};

// An enemy or power-up given by its pixel position rather than by a grid character.
struct source_placement_struct {
    int map_number = 1;
    int kind = no_placement;
    int x = 0, y = 0;  // left and top edge in pixels
    source_place_struct place;           // its line
    source_place_struct position_place;  // its "X Y"
};

// One column band of a map's grid, as it stands in the file.
struct grid_band_struct {
    int first_column = 0;
    int width = 0;
    std::vector<int> row_lines;  // file line of each row
};

// One map of a level source.
struct source_map_struct {
    int number = 1;
    source_place_struct place;  // its "[map N]" line

    std::string title = "Empty Map";
    uint32_t time_limit = 99999;
    bool has_player_start = false;
    int spawn_x = 48, spawn_y = 48;
    source_place_struct start_place;  // the "X Y" of its "player start:" line
    int camera_start_x = 0, camera_start_y = 0;
    float camera_max_x = -1, camera_max_y = -1, camera_min_x = -1, camera_min_y = -1;
    int bg_red = 0, bg_green = 0, bg_blue = 0;
    std::vector<background_struct> backgrounds;  // no pictures are held here
    std::vector<camera_struct> camera_zones;
    std::vector<ramp_class> ramps;  // ramps given by their end cells
    std::vector<source_place_struct> background_places, zone_places, ramp_places;

    std::vector<std::string> rows;        // the whole grid, bands joined left to right
    std::vector<grid_band_struct> bands;

    int width() const { return rows.empty() ? 0 : (int)rows[0].size(); }
    int height() const { return (int)rows.size(); }
    // returns where the character of cell (column, row) stands in the file
    source_place_struct cell_place(const std::string& file, int column, int row) const;
};

// A whole level source.
struct source_level_struct {
    std::string file;  // the source's name, for messages
    source_place_struct place;  // its "[level]" line

    std::string title = "Untitled Level";
    source_place_struct title_place;      // its "title:" value
    std::string levelshot;
    source_place_struct levelshot_place;  // its "levelshot:" line
    uint32_t time_limit = 999999, gold_time = 999999, silver_time = 999999, bronze_time = 999999;
    std::vector<door_struct> doors;
    std::vector<source_place_struct> door_places;        // each door's line,
    std::vector<source_place_struct> door_spawn_places;  // its "spawn X Y" numbers (the line when none)
    std::vector<source_place_struct> door_map_places;    // the N of its "map N"
    std::vector<source_placement_struct> placements;  // enemies and power-ups by position, in file order
    std::vector<legend_entry_struct> legend;          // the level's own legend entries
    std::vector<source_map_struct> maps;              // maps 1, 2, ... in order
};

// returns true when kind places an enemy (else a power-up or nothing)
inline bool is_enemy_placement(int kind) { return kind == red_bear_placement || kind == yellow_bear_placement; }

#endif
