// The reader of the level part.
#include "level/level_file.h"

#include <cstring>

namespace {

// Which section takes the lines that are not headers; with none, lines before the first header are
// dropped.
enum class section { none, params, door, enemies, power_ups };

class level_part_reader_class {
public:
    level_part_reader_class(level_class& l, level_file_class& f) : level(l), file(f) {}
    void read();

private:
    level_class& level;
    level_file_class& file;
    section open = section::none;
    // An index into level.doors rather than a reference, because add_empty_door pushes onto the
    // vector and may move every door already held.
    size_t door = 0;
    std::string line;

    void handle_line();
    void params_line();
    void door_line();
    void placement_line();
    void select_door(int id);
};

// A header for a door, enemies or power-ups reads the following line at once and hands it to
// handle_line without checking it for a header, a separator or a blank. "[params]" does not do
// this.
void level_part_reader_class::read()
{
    while (file.read_line(line)) {
        if (line.empty()) continue;
        // The separator ends the level part; the map blocks after it are left for their own
        // reader.
        if (is_separator_line(line)) return;
        bool takes_next_line = true;
        if (starts_with(line, "[params]")) {
            open = section::params;
            takes_next_line = false;
        } else if (starts_with(line, "[door")) {
            // Offset 6 skips "[door ", so "[door 12]" passes "12]" to int_value. "[door]" and
            // "[door" are no longer than 6 and select door 0.
            select_door(line.size() > 6 ? int_value(line.c_str() + 6) : 0);
        } else if (starts_with(line, "[enemies]")) {
            open = section::enemies;
        } else if (starts_with(line, "[power_ups]")) {
            open = section::power_ups;
        } else {
            // Every other line, including a key line, goes to the section that is already open.
            takes_next_line = false;
            handle_line();
            continue;
        }
        if (takes_next_line) {
            if (!file.read_line(line)) return;
            handle_line();
        }
    }
}

void level_part_reader_class::handle_line()
{
    switch (open) {
    case section::params: params_line(); break;
    case section::door: door_line(); break;
    case section::enemies:
    case section::power_ups: placement_line(); break;
    case section::none: break;
    }
}

void level_part_reader_class::params_line()
{
    const char* v;
    // Each offset is the length of its key, so "time limit: 500" reads from "500".
    if (starts_with(line, "time limit: ")) {
        level.time_limit = (uint32_t)int_value(line.c_str() + 12);
    } else if (starts_with(line, "title: ")) {
        level.title = text_value(line, 7);
    } else if (starts_with(line, "gold time: ")) {
        level.gold_time = (uint32_t)int_value(line.c_str() + 11);
    } else if (starts_with(line, "silver time: ")) {
        level.silver_time = (uint32_t)int_value(line.c_str() + 13);
    } else if (starts_with(line, "bronze time: ")) {
        level.bronze_time = (uint32_t)int_value(line.c_str() + 13);
    } else if (starts_with(line, "number of maps: ")) {
        v = line.c_str() + 16;
        level.number_of_maps = int_value(v);
    } else if (starts_with(line, "levelshot: ")) {
        level.levelshot = quoted_file_name(line);
    }
}

// The last door with that number, or a new one.
void level_part_reader_class::select_door(int id)
{
    open = section::door;
    for (size_t i = level.doors.size(); i-- > 0;) {
        if (level.doors[i].id == id) {
            door = i;
            return;
        }
    }
    level.add_empty_door();
    level.doors.back().id = id;
    door = level.doors.size() - 1;
}

void level_part_reader_class::door_line()
{
    // This is valid because section::door is only set by select_door, and select_door always
    // points door at an existing entry first.
    door_struct& d = level.doors[door];
    // Landing positions are pixels, kept within the grid.
    struct int_key_struct { const char* key; int door_struct::*field; int (*value)(const char*); };
    // Keys are matched by prefix against each table in order, and the first match wins. A line
    // that matches no key or type leaves the door unchanged.
    static const int_key_struct int_keys[] = {
        {"new map: ", &door_struct::new_map, int_value},
        {"spawn x: ", &door_struct::spawn_x, pixel_x_value},
        {"spawn y: ", &door_struct::spawn_y, pixel_y_value},
    };
    // Door camera values are whole numbers kept as reals, within reach of the map.
    struct real_key_struct { const char* key; float door_struct::*field; float (*value)(const char*); };
    static const real_key_struct real_keys[] = {
        {"camera start x: ", &door_struct::camera_start_x, camera_x_value},
        {"camera start y: ", &door_struct::camera_start_y, camera_y_value},
        {"camera lock x: ", &door_struct::camera_lock_x, camera_x_value},
        {"camera lock y: ", &door_struct::camera_lock_y, camera_y_value},
        {"camera max x: ", &door_struct::camera_max_x, camera_x_value},
        {"camera max y: ", &door_struct::camera_max_y, camera_y_value},
        {"camera min x: ", &door_struct::camera_min_x, camera_x_value},
        {"camera min y: ", &door_struct::camera_min_y, camera_y_value},
    };
    struct type_struct { const char* line; int type; };
    static const type_struct types[] = {
        {"type: locked", door_locked}, {"type: unlocked", door_unlocked},
        {"type: closed", door_closed}, {"type: normal", door_normal}, {"type: secret", door_secret},
    };
    for (const int_key_struct& k : int_keys) {
        if (starts_with(line, k.key)) {
            d.*k.field = k.value(line.c_str() + strlen(k.key));
            return;
        }
    }
    for (const real_key_struct& k : real_keys) {
        if (starts_with(line, k.key)) {
            d.*k.field = k.value(line.c_str() + strlen(k.key));
            return;
        }
    }
    for (const type_struct& t : types) {
        if (starts_with(line, t.line)) {
            d.type = t.type;
            return;
        }
    }
}

// "map name (x,y)": cut at the first blank, the first "(", the first ","
// and the last ")"; exactly one character stands between name and "(".
void level_part_reader_class::placement_line()
{
    if (line.empty()) return;
    size_t blank = line.find(' ');
    size_t paren = line.find('(');
    size_t comma = line.find(',');
    // This check keeps the name's length, paren - blank - 2, from going negative. For "1 red bear
    // (40,80)", blank is 1 and paren is 11, so the name is substr(2, 8), "red bear".
    if (blank == std::string::npos || paren == std::string::npos || paren < blank + 2) return;
    std::string name = line.substr(blank + 1, paren - blank - 2);
    int map_number = int_value(line.substr(0, blank).c_str());
    int x = pixel_x_value(line.c_str() + paren + 1);
    // With no comma, y is read from the start of the line, which is the map number's text.
    int y = pixel_y_value(comma == std::string::npos ? line.c_str() : line.c_str() + comma + 1);
    // Unknown names are skipped, and every enemy starts facing left.
    if (open == section::enemies) {
        if (name == "red bear") level.add_enemy(map_number, red_bear_type, x, y, false);
        else if (name == "yellow bear") level.add_enemy(map_number, yellow_bear_type, x, y, false);
    } else {
        if (name == "heart") level.add_power_up(map_number, (float)x, (float)y, power_up_heart_type);
        else if (name == "key") level.add_power_up(map_number, (float)x, (float)y, power_up_key_type);
        else if (name == "one-up") level.add_power_up(map_number, (float)x, (float)y, power_up_one_up_type);
    }
}

}  // namespace

void read_level_part(level_class& level, level_file_class& file)
{
    // The level is reset before any line is read, so only the times, title, counters and doors
    // from this file remain.
    level.clear();
    level_part_reader_class reader(level, file);
    reader.read();
}

int level_class::load(const char* file)
{
    level_file_class level_file;
    // When the file cannot be opened, the box is shown and current_level is left exactly as it
    // was, since clear is never reached.
    if (!level_file.open(file)) {
        file_error_box("unable to load level", file);
        return 1;
    }
    read_level_part(*this, level_file);
    return 0;
}
