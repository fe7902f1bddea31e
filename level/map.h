// One map of a level: a fixed grid of cells, its tile index, camera zones,
// ramps and parallax backgrounds.  The game plays on the global current_map.
#ifndef KELVORAN_LEVEL_MAP_H
#define KELVORAN_LEVEL_MAP_H

#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

#include "level/ramp.h"

// The grid every map has, whatever part of it is used.
const int map_grid_width = 400;   // columns
const int map_grid_height = 300;  // rows
const int tile_size = 16;         // pixels per cell side
// The most parallax backgrounds a map holds: far above any real map, low
// enough that a damaged file cannot load pictures without end.
const int map_backgrounds_max = 64;

// One cell of the grid.
struct map_cell_struct {
    uint16_t layer[3];     // tile numbers of layers 1, 2 and 3; 0 draws nothing
    uint32_t boundry;      // boundary code (level/tiles.h)
    uint16_t environment;  // kept for the level file, used by nothing else
};

// One entry of a map's tile index: a tile number and its picture's file.
struct tile_refrence_struct {
    int number = 0;         // the value layer cells hold for this picture
    std::string file_name;  // under "images/tiles/"
};

// One camera zone; -999 in a float field keeps the camera's own value.
struct camera_struct {
    int id = -1;          // zone number N, selected by boundary code 100000 + N
    float x = -999.0f;    // camera position to apply (kept when the block gives none)
    float y = -999.0f;
    float lock_x = -1.0f;  // locks to apply, -1 unlocked
    float lock_y = -1.0f;
    float min_x = -1.0f;   // limits to apply, -1 no limit
    float max_x = -1.0f;
    float min_y = -1.0f;
    float max_y = -1.0f;
};

// One parallax background.  A copy shares the picture handle; the entry in a
// map's list owns it and the map releases it.
struct background_struct {
    std::string file_name;   // under "images/backgrounds/"
    BITMAP* image = nullptr; // nullptr when the picture failed to load (not drawn)
    int id = -1;
    bool loop_x = false;     // repeat horizontally
    bool loop_y = false;     // repeat vertically
    int x_offset = 0;        // fixed offset in pixels
    int y_offset = 0;
    float x_speed = 0.0f;    // drift in pixels per tick
    float y_speed = 0.0f;
    float x_pos = 0.0f;      // drift so far
    float y_pos = 0.0f;
    float rate = 0.0f;       // parallax factor applied to the camera position
};

// A colour as a level file gives it, 0 to 255 a channel.
struct rgb_struct {
    int r = 0, g = 0, b = 0;
};

class map_class {
public:
    std::string title;
    int width;                 // used width in cells, at most 400
    int height;                // used height in cells, at most 300
    uint32_t time_limit;       // kept for the level file
    map_cell_struct tiles[map_grid_width][map_grid_height];  // tiles[column][row]
    std::vector<tile_refrence_struct> tile_index;
    int spawn_x, spawn_y;      // player's start, pixels
    int camera_start_x, camera_start_y;
    float camera_max_x, camera_max_y, camera_min_x, camera_min_y;  // -1: no limit
    std::vector<camera_struct> cameras;
    std::vector<ramp_class> ramps;
    int bg_color;              // packed for the screen
    rgb_struct bg_rgb;         // the colour bg_color was made from, as read (the screen's packing drops bits)
    std::vector<background_struct> backgrounds;  // owns their pictures
    bool block_read;           // false: the empty map a missing [map N] block leaves

    map_class() { clear(); }
    ~map_class() { release_backgrounds(); }
    // The map owns its background pictures: it is never copied.
    map_class(const map_class&) = delete;
    map_class& operator=(const map_class&) = delete;

    // called by the map reader and the writer; every default, every cell 0,
    // lists emptied and background pictures released
    void clear();
    // offered for map building; clamps the used size to 1..399 x 1..299
    void resize(int w, int h);
    // called by the map reader; appends a ramp with every field -1
    void add_empty_ramp() { ramps.push_back(ramp_class()); }
    // called by the map reader; appends a zone: id -1, locks and limits -1
    void add_empty_camera() { cameras.push_back(camera_struct()); }
    // called by the map reader; appends a background with its picture loaded
    // from "images/backgrounds/" (none on failure, silently); the last argument is ignored
    void add_empty_background(const std::string& file_name, bool loop_x, bool loop_y,
                              int x_offset, int y_offset, float rate, float x_speed,
                              float y_speed, int unused);
    // called by the map reader; sets bg_rgb and bg_color packed from it
    void set_bg_color(int r, int g, int b)
    {
        bg_rgb.r = r;
        bg_rgb.g = g;
        bg_rgb.b = b;
        bg_color = makecol(r, g, b);
    }
    // returns the colour to write for bg_color: bg_rgb while bg_color is still
    // made from it, else bg_color's own channels (a colour set by other means)
    rgb_struct bg_color_to_write() const;
    // returns the number of tile-index entries
    int num_of_tiles() const { return (int)tile_index.size(); }
    // called by do_logic once a tick; drifts every background by its speed
    void update_backgrounds();
    // called by load_map_from_level; reads map block map_number of a level
    // file into this map; returns 0, or 1 when the file cannot be opened
    int load(const std::string& file_name, int map_number);

private:
    void release_backgrounds();
};

extern map_class current_map;  // the map being played

// called by the map reader ("img: " lines) and add_empty_background; puts the
// picture "images/backgrounds/" + name in bg, releasing the one it held
void load_background_picture(background_struct& bg, const std::string& file_name);

#endif
