// Building the game's own level and map models from a level source, with
// every check a level must pass before it is written.
#ifndef KELVORAN_TOOLS_LEVELS_SOURCE_BUILD_H
#define KELVORAN_TOOLS_LEVELS_SOURCE_BUILD_H

#include <memory>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/map.h"
#include "platform/i_ttf.h"
#include "tools/levels/legend.h"
#include "tools/levels/level_source.h"

// What the build knows besides the source.
struct build_options_struct {
    std::string game_folder;   // folder holding images/: tile and background pictures must exist there; "" checks none
    bool title_level = false;  // the level played behind the title: no doors, exits or camera zones, and no exit needed
    ALFONT_FONT* chooser_font = nullptr;  // the game's new_font: a playable level's title must fit the chooser's panel; nullptr checks none
};

// returns the width in pixels of a level's title in the chooser: font at the chooser's size
int chooser_title_width(ALFONT_FONT* font, const std::string& title);
// returns the width of the chooser's panel on the game's 320 x 240 screen
int chooser_panel_width();

// The game's models of one level: its level part and one map per map of the source.
struct built_level_struct {
    level_class level;
    std::vector<std::unique_ptr<map_class>> maps;
};

// called by the tool and the tests; fills built from source, reading every grid
// character through the shared legend and the level's own entries. Map colours
// are packed at the current colour depth (the tool works at 32 bits, so they
// stay exact). Returns false with the first fault, where it stands in the source.
bool build_level(const source_level_struct& source, const legend_class& shared, const build_options_struct& options,
                 built_level_struct& built, source_error_struct& error);

// called by build_level and the reverse; the shared entries, then the level's own;
// returns false when one of them clashes with another
bool combined_legend(const legend_class& shared, const std::vector<legend_entry_struct>& own, legend_class& legend,
                     source_error_struct& error);

// returns the left and top edge of what a grid character of this kind places on cell (column, row):
// an enemy centred on the cell and standing on the floor below it, a power-up at the cell's corner
void placement_position(int kind, int column, int row, int& x, int& y);
// returns the enemy or power-up type of the level file for a placement kind
int placement_type(int kind);
// returns the placement kind of an enemy type (yellow_bear_type, red_bear_type), or no_placement
int enemy_kind(int type);
// returns the placement kind of a power-up type
int power_up_kind(int type);

// returns true when the player's box at (x, y) lies inside map and no cell under it has a wall or a ceiling
bool player_box_is_free(const map_class& map, int x, int y);

#endif
