// The reader of map blocks.
#include "level/map_file.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_map>

namespace {

// True, with its number, when line is a block header as map_block_header writes it.
bool block_header_number(const std::string& line, int& n)
{
    const size_t opening = 5;  // "[map "
    if (line.size() < opening + 2 || !starts_with(line, "[map ") || line.back() != ']') return false;
    const char* digits = line.c_str() + opening;
    return whole_number(digits, line.c_str() + line.size() - 1, n) && line == map_block_header(n);
}

// refused: a background header past the map's limit; its lines are dropped.
enum class section { none, params, tile_index, enemies, camera, ramp, background, refused };

// Reading one block: the open section, the selected zone, ramp or
// background, and the width and height the file declared (which the grids
// are read with, whatever part of them fits the map).
class block_reader_class {
public:
    block_reader_class(map_class& m, level_file_class& f, bool pictures) : map(m), file(f), pictures(pictures) {}
    void read();
    int refused_backgrounds = 0;  // background headers past map_backgrounds_max
    declared_size_struct declared;  // as the "[params]" lines gave it

private:
    map_class& map;
    level_file_class& file;
    bool pictures;  // false: the backgrounds' pictures are not loaded
    section open = section::none;
    size_t selected = 0;
    std::unordered_map<int, size_t> tile_positions;
    std::string line;
    bool ended = false;
    bool past_own_lines = false;  // the next block's header was met: what follows is not this block's

    bool next_line();
    bool open_header();
    void handle_line();
    void params_line();
    void tile_index_line();
    void camera_line();
    void ramp_line();
    void background_line();
    void read_grid(int which);
    void select_camera(int id);
    void select_ramp(int id);
    void select_background(int id);
};

enum grid_kind { grid_layer1, grid_layer2, grid_layer3, grid_boundry, grid_environment };
static_assert(grid_environment + 1 == map_grid_count, "a bit of grids_met for each grid");

struct grid_header_struct {
    const char* text;
    grid_kind kind;
};
const grid_header_struct grid_headers[] = {
    {"[layer1]", grid_layer1}, {"[layer2]", grid_layer2}, {"[layer3]", grid_layer3},
};

// Reads the block to its separator line or the end of the file; a grid cut
// short ends it as the end of the file would.
void block_reader_class::read()
{
    while (next_line()) {
        if (line.empty()) continue;
        if (is_separator_line(line)) return;
        if (!open_header()) handle_line();
        if (ended) break;
    }
    declared.settings_cut = open == section::params && declared.grids_met == 0 && !past_own_lines;
}

bool block_reader_class::next_line()
{
    if (ended || !file.read_line(line)) {
        ended = true;
        return false;
    }
    int n;
    if (!past_own_lines && block_header_number(line, n)) past_own_lines = true;
    return true;
}

// Opens the section of a header line; returns false when the line is none.
bool block_reader_class::open_header()
{
    bool takes_next_line = true;
    if (starts_with(line, "[params]")) {
        open = section::params;
        takes_next_line = false;
    } else if (starts_with(line, "[tile_index]")) {
        open = section::tile_index;
    } else if (starts_with(line, "[enemies]")) {
        open = section::enemies;
        takes_next_line = false;
    } else {
        for (const grid_header_struct& g : grid_headers) {
            if (starts_with(line, g.text)) {
                read_grid(g.kind);
                return true;
            }
        }
        if (line == "[boundrys]") {
            read_grid(grid_boundry);
        } else if (starts_with(line, "[environment]")) {
            read_grid(grid_environment);
        } else if (starts_with(line, "[camera ")) {
            select_camera(int_value(line.c_str() + 8));
        } else if (starts_with(line, "[ramp ")) {
            select_ramp(int_value(line.c_str() + 6));
        } else if (starts_with(line, "[background ")) {
            select_background(int_value(line.c_str() + 12));
        } else {
            return false;
        }
        if (open == section::none) return true;  // a grid was read
    }
    if (takes_next_line && next_line()) handle_line();
    return true;
}

void block_reader_class::handle_line()
{
    switch (open) {
    case section::params: params_line(); break;
    case section::tile_index: tile_index_line(); break;
    case section::camera: camera_line(); break;
    case section::ramp: ramp_line(); break;
    case section::background: background_line(); break;
    case section::enemies:
    case section::refused:
    case section::none: break;
    }
}

// Real and integer values of the key lines.
const char* value_after(const std::string& line, size_t key_length)
{
    return line.c_str() + key_length;
}

int clamp_component(int c) { return c < 0 ? 0 : (c > 255 ? 255 : c); }

void read_bg_color(map_class& map, const std::string& value)
{
    size_t first = value.find(',');
    int r = int_value(value.c_str()), g = r, b = r;
    if (first != std::string::npos) {
        size_t last = value.rfind(',');
        g = int_value(value.c_str() + first + 1);
        b = int_value(value.c_str() + last + 1);
    }
    // Components out of 0..255 would reach the library's colour packing unchecked.
    map.set_bg_color(clamp_component(r), clamp_component(g), clamp_component(b));
}

// The map uses the declared size cut to the grid; a size below 0 is kept as
// 0 (it reads no values either way), so no user of the size (16 x width and
// the like) can overflow on a value such as -2147483648.
int used_size(int declared, int grid) { return declared > grid ? grid : (declared < 0 ? 0 : declared); }

void block_reader_class::params_line()
{
    struct key_struct { const char* key; int which; };
    static const key_struct keys[] = {
        {"time limit: ", 0}, {"title: ", 1}, {"height: ", 2}, {"width: ", 3},
        {"spawn x: ", 4}, {"spawn y: ", 5}, {"camera start x: ", 6}, {"camera start y: ", 7},
        {"camera max x: ", 8}, {"camera max y: ", 9}, {"camera min x: ", 10},
        {"camera min y: ", 11}, {"bg color: ", 12},
    };
    for (const key_struct& k : keys) {
        if (!starts_with(line, k.key)) continue;
        const char* v = value_after(line, strlen(k.key));
        switch (k.which) {
        case 0: map.time_limit = (uint32_t)int_value(v); break;
        case 1: map.title = v; break;
        case 2:
            declared.height = int_value(v);
            map.height = used_size(declared.height, map_grid_height);
            break;
        case 3:
            declared.width = int_value(v);
            map.width = used_size(declared.width, map_grid_width);
            break;
        case 4: map.spawn_x = pixel_x_value(v); break;
        case 5: map.spawn_y = pixel_y_value(v); break;
        case 6: map.camera_start_x = pixel_x_value(v); break;
        case 7: map.camera_start_y = pixel_y_value(v); break;
        case 8: map.camera_max_x = camera_real_x_value(v); break;
        case 9: map.camera_max_y = camera_real_y_value(v); break;
        case 10: map.camera_min_x = camera_real_x_value(v); break;
        case 11: map.camera_min_y = camera_real_y_value(v); break;
        case 12: read_bg_color(map, v); break;
        }
        return;
    }
}

void block_reader_class::tile_index_line()
{
    size_t blank = line.find(' ');
    std::string number_text = blank == std::string::npos ? line : line.substr(0, blank);
    int number = int_value(number_text.c_str());
    std::string name = quoted_file_name(line);
    auto known = tile_positions.find(number);
    if (known != tile_positions.end()) {
        map.tile_index[known->second].file_name = name;
        return;
    }
    tile_positions[number] = map.tile_index.size();
    tile_refrence_struct entry;
    entry.number = number;
    entry.file_name = name;
    map.tile_index.push_back(entry);
}

void block_reader_class::select_camera(int id)
{
    open = section::camera;
    for (size_t i = 0; i < map.cameras.size(); i++) {
        if (map.cameras[i].id == id) {
            selected = i;
            return;
        }
    }
    map.add_empty_camera();
    map.cameras.back().id = id;
    selected = map.cameras.size() - 1;
}

void block_reader_class::select_ramp(int id)
{
    open = section::ramp;
    for (size_t i = 0; i < map.ramps.size(); i++) {
        if (map.ramps[i].id == id) {
            selected = i;
            return;
        }
    }
    map.add_empty_ramp();
    map.ramps.back().id = id;
    selected = map.ramps.size() - 1;
}

void block_reader_class::select_background(int id)
{
    open = section::background;
    for (size_t i = 0; i < map.backgrounds.size(); i++) {
        if (map.backgrounds[i].id == id) {
            selected = i;
            return;
        }
    }
    if ((int)map.backgrounds.size() >= map_backgrounds_max) {
        open = section::refused;
        refused_backgrounds++;
        return;
    }
    map.add_empty_background("hill_3.bmp", true, false, 0, 0, 0.75f, 0.0f, 0.0f, 0);
    map.backgrounds.back().id = id;
    selected = map.backgrounds.size() - 1;
}

// Camera zone values are whole numbers kept as reals, within reach of the map.
void block_reader_class::camera_line()
{
    camera_struct& zone = map.cameras[selected];
    struct key_struct { const char* key; float camera_struct::*field; float (*value)(const char*); };
    static const key_struct keys[] = {
        {"x: ", &camera_struct::x, camera_x_value}, {"y: ", &camera_struct::y, camera_y_value},
        {"lock x: ", &camera_struct::lock_x, camera_x_value}, {"lock y: ", &camera_struct::lock_y, camera_y_value},
        {"max x: ", &camera_struct::max_x, camera_x_value}, {"max y: ", &camera_struct::max_y, camera_y_value},
        {"min x: ", &camera_struct::min_x, camera_x_value}, {"min y: ", &camera_struct::min_y, camera_y_value},
    };
    for (const key_struct& k : keys) {
        if (starts_with(line, k.key)) {
            zone.*k.field = k.value(value_after(line, strlen(k.key)));
            return;
        }
    }
}

void block_reader_class::ramp_line()
{
    ramp_class& ramp = map.ramps[selected];
    // Ramp ends are cells: kept within the grid, so their pixel geometry never overflows.
    struct key_struct { const char* key; int ramp_class::*field; int (*value)(const char*); };
    static const key_struct keys[] = {
        {"top x: ", &ramp_class::top_x, cell_x_value}, {"top y: ", &ramp_class::top_y, cell_y_value},
        {"bottom x: ", &ramp_class::bottom_x, cell_x_value},
        {"bottom y: ", &ramp_class::bottom_y, cell_y_value},
    };
    for (const key_struct& k : keys) {
        if (starts_with(line, k.key)) {
            ramp.*k.field = k.value(value_after(line, strlen(k.key)));
            return;
        }
    }
}

void block_reader_class::background_line()
{
    background_struct& bg = map.backgrounds[selected];
    if (line == "loop x") bg.loop_x = true;
    else if (starts_with(line, "don't loop x")) bg.loop_x = false;
    else if (line == "loop y") bg.loop_y = true;
    else if (starts_with(line, "don't loop y")) bg.loop_y = false;
    else if (starts_with(line, "img: ") && pictures) load_background_picture(bg, quoted_file_name(line));
    else if (starts_with(line, "x offset: ")) bg.x_offset = int_value(value_after(line, 10));
    else if (starts_with(line, "y offset: ")) bg.y_offset = int_value(value_after(line, 10));
    else if (starts_with(line, "x speed: ")) bg.x_speed = real_value(value_after(line, 9));
    else if (starts_with(line, "y speed: ")) bg.y_speed = real_value(value_after(line, 9));
    else if (starts_with(line, "rate: ")) bg.rate = real_value(value_after(line, 6));
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Reads declared.height rows of declared.width values, separated by any
// white space over any number of lines, keeping those that fit the grid.
// Anything that is not a whole number, or the end of the file, ends the block
// with the grid cut short.
void block_reader_class::read_grid(int which)
{
    open = section::none;
    if (!past_own_lines) declared.grids_met |= 1u << which;
    if (declared.width <= 0 || declared.height <= 0) return;
    const char* p = "";
    const char* end = p;
    for (int row = 0; row < declared.height; row++) {
        for (int column = 0; column < declared.width; column++) {
            while (true) {
                while (p < end && is_blank(*p)) p++;
                if (p < end) break;
                if (!next_line()) {
                    declared.grid_cut_short = true;
                    return;
                }
                p = line.data();
                end = p + line.size();
            }
            const char* token = p;
            while (p < end && !is_blank(*p)) p++;
            int value;
            if (!whole_number(token, p, value)) {
                declared.grid_cut_short = true;
                ended = true;
                return;
            }
            if (column >= map_grid_width || row >= map_grid_height) continue;
            map_cell_struct& cell = map.tiles[column][row];
            switch (which) {
            case grid_layer1: cell.layer[0] = (uint16_t)value; break;
            case grid_layer2: cell.layer[1] = (uint16_t)value; break;
            case grid_layer3: cell.layer[2] = (uint16_t)value; break;
            case grid_boundry: cell.boundry = (uint32_t)value; break;
            case grid_environment: cell.environment = (uint16_t)value; break;
            }
        }
    }
}

}  // namespace

std::string map_block_header(int n) { return "[map " + std::to_string(n) + "]"; }

// Finds block map_number of an open file and reads it into map; false when the file has none.
static bool read_block(map_class& map, level_file_class& file, int map_number, bool pictures,
                       int* refused_backgrounds, declared_size_struct* declared)
{
    if (refused_backgrounds) *refused_backgrounds = 0;
    if (declared) *declared = declared_size_struct();
    map.clear();
    std::string header = map_block_header(map_number);
    std::string line;
    while (file.read_line(line)) {
        if (line == header) {
            map.block_read = true;
            block_reader_class reader(map, file, pictures);
            reader.read();
            if (refused_backgrounds) *refused_backgrounds = reader.refused_backgrounds;
            if (declared) *declared = reader.declared;
            return true;
        }
    }
    return false;
}

bool read_map_block(map_class& map, level_file_class& file, int map_number, int* refused_backgrounds,
                    declared_size_struct* declared)
{
    return read_block(map, file, map_number, true, refused_backgrounds, declared);
}

bool read_map_size(const std::string& file_name, int map_number, int& width, int& height)
{
    level_file_class file;
    if (!file.open(file_name.c_str())) return false;
    auto map = std::make_unique<map_class>();  // a whole grid: too big for the stack
    read_block(*map, file, map_number, false, nullptr, nullptr);
    width = map->width;
    height = map->height;
    return true;
}

std::vector<int> map_block_numbers(level_file_class& file)
{
    std::set<int> numbers;
    std::string line;
    int n;
    while (file.read_line(line))
        if (block_header_number(line, n) && n >= 1) numbers.insert(n);  // no sign, no leading zero
    return std::vector<int>(numbers.begin(), numbers.end());
}
