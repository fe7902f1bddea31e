// Doors: the lookup of a door by its cell code and the passage through it,
// into another map of the level or to another place on the same map.
#include "world/doors.h"

#include <allegro.h>

#include <string>

#include "level/level.h"
#include "level/map_file.h"
#include "level/tiles.h"
#include "platform/i_rest.h"
#include "shell/notices.h"
#include "shell/round.h"
#include "shell/startup.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/player.h"

namespace {

// A door's camera value; -999 leaves the camera's own value.
void apply_camera_value(float& field, float value)
{
    if (value != -999.0f) field = value;
}

void apply_door_camera(const door_struct& d)
{
    apply_camera_value(camera.x, d.camera_start_x);
    apply_camera_value(camera.y, d.camera_start_y);
    apply_camera_value(camera.lock_x, d.camera_lock_x);
    apply_camera_value(camera.lock_y, d.camera_lock_y);
    apply_camera_value(camera.min_x, d.camera_min_x);
    apply_camera_value(camera.max_x, d.camera_max_x);
    apply_camera_value(camera.min_y, d.camera_min_y);
    apply_camera_value(camera.max_y, d.camera_max_y);
}

// Whether the bear's box, put at a door's spawn point, lies in a map of
// map_w x map_h cells.  Across, the whole box lies within the map's columns.
// Down, its feet are no lower than the map's bottom: below the last row
// nothing holds the bear, and one put down there falls out (a life lost) or,
// with its top below the bottom, is never in the map at all and is stranded
// out of sight.  Up, the box may stand out above the top, as a bear dropped
// in from above the screen does, so long as some of it is within the map's
// rows; a bear wholly above the top is not in the map it was led to.
bool spawn_is_in_map(const door_struct& d, int map_w, int map_h)
{
    long left = d.spawn_x, top = d.spawn_y;
    long right = left + player.width, bottom = top + player.height;
    return left >= 0 && right <= (long)map_w * tile_size && bottom > 0 && bottom <= (long)map_h * tile_size;
}

std::string level_path() { return "levels and maps/" + level_to_start; }

// Whether the door's spawn point lies in the map it leads to.  Another map's
// size is read from the file first, so a refused door leaves current_map as
// it is; a file that cannot be opened is told when the map is loaded.
bool lands_in_its_map(const door_struct& door)
{
    if (door.new_map == 0) return spawn_is_in_map(door, current_map.width, current_map.height);
    int width, height;
    return !read_map_size(level_path(), door.new_map, width, height) || spawn_is_in_map(door, width, height);
}

// returns why the door cannot be passed, nullptr when it can
const char* refusal_of(const door_struct& door)
{
    if (door.new_map != 0 && door.new_map > current_level.number_of_maps)
        return "this door points to a map that is not there";
    if (door.new_map < 0) return "the door does not point to a map";
    if (!lands_in_its_map(door)) return "this door puts the bear outside its map";
    return nullptr;
}

// Reads the door's destination map into current_map; returns 0, or 1 after
// its message when the file cannot be opened (nothing changed then).
int enter_destination_map(int new_map)
{
    if (load_map_from_level(new_map, level_path()) == 1) {
        show_message("the door can not find the destination");
        return 1;
    }
    current_level.current_map_index = new_map;
    return 0;
}

}  // namespace

int get_door_array_from_door_num(int code)
{
    int id = code - door_block;
    for (size_t i = 0; i < current_level.doors.size(); i++)
        if (current_level.doors[i].id == id) return (int)i;
    return -1;
}

int go_in_door(int code)
{
    show_loading_notice();
    int index = get_door_array_from_door_num(code);
    if (index == -1) {
        show_message("the door leads nowhere");
        my_error_message("the door leads nowhere");
        return 1;
    }
    // A copy: the door list is the level's and stays as it is.
    const door_struct door = current_level.doors[index];
    if (const char* refusal = refusal_of(door)) {
        show_message("%s", refusal);
        return 1;
    }
    if (door.new_map != 0 && enter_destination_map(door.new_map) != 0) return 1;
    empty_the_effects_vectors();
    // Only the position: within one map the bear keeps its speed.
    player.set_left_edge((float)door.spawn_x);
    player.set_top_edge((float)door.spawn_y);
    apply_door_camera(door);
    game_rest(100);
    return 0;
}
