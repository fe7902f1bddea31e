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

// Reads the door's destination map into current_map; returns 0, or 1 after
// its message when the map cannot be reached (nothing changed then).
int enter_destination_map(int new_map)
{
    if (new_map > current_level.number_of_maps) {
        show_message("this door points to a map that is not there");
        return 1;
    }
    if (new_map < 1) {
        show_message("the door does not point to a map");
        return 1;
    }
    std::string path = "levels and maps/" + level_to_start;
    if (load_map_from_level(new_map, path) == 1) {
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
    if (door.new_map != 0 && enter_destination_map(door.new_map) != 0) return 1;
    empty_the_effects_vectors();
    // Only the position: within one map the bear keeps its speed.
    player.set_left_edge((float)door.spawn_x);
    player.set_top_edge((float)door.spawn_y);
    apply_door_camera(door);
    game_rest(100);
    return 0;
}
