// The level being played: title, times, doors, enemy and power-up
// placements, and which of its maps is in current_map.
#ifndef KELVORAN_LEVEL_LEVEL_H
#define KELVORAN_LEVEL_LEVEL_H

#include <cstdint>
#include <string>
#include <vector>

#include "world/enemy.h"

// Door types.
const int door_normal = 1, door_locked = 2, door_unlocked = 3, door_secret = 4, door_closed = 5;
// Enemy types.
const int yellow_bear_type = 2021, red_bear_type = 2022;
// Power-up types.
const int power_up_heart_type = 1, power_up_key_type = 2, power_up_one_up_type = 4;

// One door; in the camera fields -1 means unlocked or no limit, -999 keeps
// the camera's own value.
struct door_struct {
    int id = -1;             // N of its [door N] block; its cells hold 800000 + N
    int type = door_normal;
    int new_map = 0;         // map it leads to; 0 keeps the current one
    int spawn_x = 0;         // player's left and top edge after passing
    int spawn_y = 0;
    float camera_start_x = 0.0f;
    float camera_start_y = 0.0f;
    float camera_lock_x = -1.0f;
    float camera_lock_y = -1.0f;
    float camera_min_x = -1.0f;
    float camera_max_x = -1.0f;
    float camera_min_y = -1.0f;
    float camera_max_y = -1.0f;
};

// One enemy placement with its live enemy.
struct level_enemy_struct {
    int map_number = 0;  // 1-based map it belongs to
    int type = 0;        // yellow_bear_type or red_bear_type
    int x = 0;           // start position as read, kept for the writer
    int y = 0;
    enemy_class enemy;
};

// One power-up placement.
struct power_up_struct {
    int map_number = 0;
    float x = 0.0f;       // left and top edge of its picture
    float y = 0.0f;
    int box_width = 0;    // picture's size minus one
    int box_height = 0;
    int type = power_up_one_up_type;
    bool active = true;   // false once picked up
};

// An entry of the map index, which nothing fills.
struct map_index_struct {
    std::string name;
    int number = 0;
};

class level_class {
public:
    std::string title;
    std::string levelshot;   // snapshot picture under "images/levels"; kept by clear
    std::vector<map_index_struct> maps;
    uint32_t time_limit;     // hundredths of a second
    uint32_t gold_time;
    uint32_t silver_time;
    uint32_t bronze_time;
    std::vector<door_struct> doors;
    std::vector<level_enemy_struct> enemies;   // kept by clear
    std::vector<power_up_struct> power_ups;    // kept by clear
    int current_map_index;   // 1-based number of the map in current_map
    int number_of_maps;

    level_class() { clear(); }

    // called by load; resets title, times, map counters and doors
    void clear()
    {
        title = "Untitled Level";
        time_limit = gold_time = silver_time = bronze_time = 999999;
        current_map_index = 1;
        number_of_maps = 0;
        clear_maps();
        clear_doors();
    }
    void clear_maps() { while (!maps.empty()) maps.pop_back(); }
    void clear_doors() { while (!doors.empty()) doors.pop_back(); }
    // called by the level reader; appends a door with the defaults; the caller sets its id
    void add_empty_door() { doors.push_back(door_struct()); }
    // called by the level reader; appends a placement whose enemy is of that kind
    void add_enemy(int map_number, int type, int x, int y, bool facing_right);
    // called by the level reader; appends an active power-up boxed by its picture
    void add_power_up(int map_number, float x, float y, int type);
    // returns the 1-based number of the map being played
    int get_current_map_index() const { return current_map_index; }
    // called by the level start; reads the level part of a level file (path
    // relative to the executable's folder); returns 0, or 1 when it cannot be opened
    int load(const char* file);
};

extern level_class current_level;  // the level being played

#endif
