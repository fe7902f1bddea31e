// Loading a map block from a level file into a map, and putting the player
// and the camera on the current map.
#include <allegro.h>

#include <string>

#include "level/map_file.h"
#include "render/map_view.h"
#include "shell/notices.h"
#include "world/camera.h"
#include "world/camera_zones.h"
#include "world/player.h"

const char* const too_many_backgrounds_text = "too many backgrounds: only the first 64 are read";
static_assert(map_backgrounds_max == 64, "the message names the limit");

// The lines are kept short: the box must fit a 320-pixel screen.
static std::string cut_size_text(const char* what, int declared, int grid, const char* cells)
{
    return std::string(what) + " " + std::to_string(declared) + " is cut to " + std::to_string(grid) + " " + cells;
}

static std::string below_one_cell_text(const char* what, int declared, const char* cell)
{
    return std::string(what) + " " + std::to_string(declared) + " is below one " + cell + "; no grid is read";
}

// The grid a file cut cleanly between the grids of a block was cut before:
// the block met the first grids in the order the writer writes them and none
// after.  A block that left out an earlier grid than one it holds (a hand-made
// block of boundary codes alone, say) was not cut there; "" for it, and for a
// block that met all.
static std::string grid_cut_before(unsigned grids_met)
{
    static const char* const names[map_grid_count] = {"layer 1", "layer 2", "layer 3", "boundary", "environment"};
    int k = 0;
    while (k < map_grid_count && (grids_met & (1u << k))) k++;
    if (k == map_grid_count || (grids_met >> k) != 0) return "";
    return names[k];
}

std::string damaged_block_text(int map_number, const declared_size_struct& declared)
{
    std::string text, map = "map " + std::to_string(map_number) + ": ";
    auto add = [&](const std::string& fault) { text += (text.empty() ? "" : "\n") + map + fault; };
    if (declared.width > map_grid_width) add(cut_size_text("width", declared.width, map_grid_width, "columns"));
    if (declared.width <= 0) add(below_one_cell_text("width", declared.width, "column"));
    if (declared.height > map_grid_height) add(cut_size_text("height", declared.height, map_grid_height, "rows"));
    if (declared.height <= 0) add(below_one_cell_text("height", declared.height, "row"));
    // A grid cut short, or a file that ends in the settings, leaves the later
    // grids unread too: the one line says so.
    std::string cut_before = grid_cut_before(declared.grids_met);
    if (declared.grid_cut_short) add("a grid is cut short; the rest is not read");
    else if (declared.settings_cut) add("the file ends in its settings; no grid is read");
    else if (!cut_before.empty()) add("the block ends before its " + cut_before + " grid");
    return text;
}

int map_class::load(const std::string& file_name, int map_number)
{
    level_file_class file;
    if (!file.open(file_name.c_str())) {
        file_error_box("unable to load map, cannot find .lv2 file", file_name.c_str());
        return 1;
    }
    int refused = 0;
    declared_size_struct declared;
    bool found = read_map_block(*this, file, map_number, &refused, &declared);
    if (!found) show_message("map: map not found in lv2 file\n%s", file_name.c_str());
    // The reader keeps what a damaged block held; the player is told, once.
    std::string damage = found ? damaged_block_text(map_number, declared) : "";
    if (!damage.empty()) show_message("%s\n%s", damage.c_str(), file_name.c_str());
    if (refused > 0) file_error_box(too_many_backgrounds_text, file_name.c_str());
    file.close();
    // The map view always works on current_map, whichever map was read.
    load_map_graphics();
    return 0;
}

int load_map_from_level(int map_number, const std::string& file_name)
{
    if (current_map.load(file_name, map_number) != 0) return 1;
    forget_reported_camera_zones();
    player.x = (float)current_map.spawn_x;
    player.y = (float)current_map.spawn_y;
    camera.x = (float)current_map.camera_start_x;
    camera.y = (float)current_map.camera_start_y;
    camera.max_x = current_map.camera_max_x;
    camera.max_y = current_map.camera_max_y;
    camera.min_x = current_map.camera_min_x;
    camera.min_y = current_map.camera_min_y;
    player.x_velocity = 0.0f;
    player.y_velocity = 0.0f;
    player.get_off_ramp();
    player.been_in_map = false;  // until a tick sees it there: a spawn may lie below the map
    return 0;
}

int old_load_map(const std::string& file_name) { return load_map_from_level(1, file_name); }

void old_map_3_remake()
{
    current_map.resize(180, 20);
    current_map.spawn_x = 32;
    current_map.spawn_y = current_map.height * 16 - 176;
    current_map.time_limit = 12000;
    camera.y = 80.0f;
    camera.lock_y = 80.0f;
}
