#include "tools/levels/source_build.h"

#include <sys/stat.h>

#include <algorithm>

#include <allegro.h>

#include "level/tiles.h"
#include "render/frame.h"
#include "tools/levels/grid_ramps.h"
#include "tools/levels/source_words.h"
#include "world/enemy.h"
#include "world/player.h"
#include "world/ramps.h"

namespace {

source_error_struct error_at(const source_place_struct& place, const std::string& reason)
{
    source_error_struct e;
    e.place = place;
    e.reason = reason;
    return e;
}

bool file_exists(const std::string& path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// The box of an enemy kind as the game makes it.
void enemy_box(int kind, int& w, int& h)
{
    enemy_class e;
    e.init();
    if (kind == red_bear_placement) e.make_red_bear();
    if (kind == yellow_bear_placement) e.make_yellow_bear();
    w = e.width;
    h = e.height;
}

// A cell that would stop the bear sideways or from below.
bool blocks_the_bear(uint32_t code)
{
    int c = (int)code;
    return code <= 17 && (is_ceiling_block(c) || is_right_wall_block(c) || is_left_wall_block(c));
}

// A cell with a top face: ground or a plank to stand on.
bool carries_the_bear(uint32_t code) { return code <= 17 && is_platform_block((int)code); }

// A cell with any face: one that stops, carries or catches the bear.
bool has_a_face(uint32_t code) { return blocks_the_bear(code) || carries_the_bear(code); }

// The row of the cell the ramp's line crosses on the low side of a column of the ramp.
int ramp_row_in_column(const ramp_class& r, int column)
{
    int low_side = r.get_up_going_right() ? column * tile_size : column * tile_size + tile_size - 1;
    int row = (int)ramp_line_y(r, (float)low_side) / tile_size;
    return std::min(std::max(row, r.top_y), r.bottom_y);
}

// The bear's box as the game makes it.
void bear_box(int& w, int& h)
{
    character_class bear;
    bear.init();
    w = bear.width;
    h = bear.height;
}

// What lies under the bear's box for it to land on or take hold of: top faces
// and ramps from the row of its feet, ladders from the row of its middle,
// down to the map's bottom row.
struct under_the_bear_struct {
    bool ground = false;               // a top face or a ramp in its columns: a falling bear lands
    bool ladder = false;               // a ladder in its columns
    bool ladder_under_centre = false;  // a ladder in its centre's column, which its middle falls through
};

// Taken widely (every column the box touches, a ramp's whole rows), so that
// no start a bear can stand on is refused.  A falling bear takes hold of a
// ladder only while up or down is held and the cell under its centre point
// is a ladder cell: a ladder under the box's side alone never catches it.
under_the_bear_struct what_is_under_the_bear(const map_class& map, int x, int y)
{
    int w, h;
    bear_box(w, h);
    int first = x / tile_size, last = std::min((x + w) / tile_size, map.width - 1), feet = (y + h) / tile_size;
    int centre = (x + w / 2) / tile_size, middle = (y + h / 2) / tile_size;  // the cell the tick reads
    under_the_bear_struct under;
    for (int c = first; c <= last; c++)
        for (int r = middle; r < map.height; r++) {
            uint32_t code = map.tiles[c][r].boundry;
            if (r >= feet && carries_the_bear(code)) under.ground = true;
            if (code != (uint32_t)ladder_block) continue;
            under.ladder = true;
            if (c == centre) under.ladder_under_centre = true;
        }
    for (const ramp_class& r : map.ramps)
        if (r.bottom_y >= feet && r.get_left_edge() / tile_size <= last && r.get_right_edge() / tile_size >= first)
            under.ground = true;
    return under;
}

// Where a placement starts must lie on its map.
bool placement_on_map(int kind, int x, int y, const map_class& m)
{
    int w = 15, h = 15;  // a power-up's picture is about one cell
    if (is_enemy_placement(kind)) enemy_box(kind, w, h);
    // in 64 bits: a position near the end of int would wrap round to a small sum
    return x >= 0 && y >= 0 && (long long)x + w < (long long)m.width * tile_size &&
           (long long)y + h < (long long)m.height * tile_size;
}

class level_builder_class {
public:
    level_builder_class(const source_level_struct& s, const build_options_struct& o, built_level_struct& b)
        : source(s), options(o), built(b) {}

    bool build(const legend_class& shared, source_error_struct& error);

private:
    const source_level_struct& source;
    const build_options_struct& options;
    built_level_struct& built;
    legend_class legend;
    bool has_exit = false;
    std::vector<std::vector<int>> door_maps;  // per door of the source: the maps holding its cells
    source_error_struct fault;

    bool fail(const source_place_struct& place, const std::string& reason)
    {
        fault = error_at(place, reason);
        return false;
    }
    bool check_pictures();
    bool level_part();
    bool map_part(const source_map_struct& sm, map_class& m);
    bool grid(const source_map_struct& sm, map_class& m);
    bool cell_trigger(const source_map_struct& sm, uint32_t code, int c, int r);
    bool ramps(const source_map_struct& sm, map_class& m, const ramp_grid_type& kinds);
    bool ramp_feet(const source_map_struct& sm, const map_class& m);
    bool ramp_tops(const source_map_struct& sm, const map_class& m);
    bool ramp_undersides(const source_map_struct& sm, const map_class& m);
    bool placements();
    bool doors();
    bool door_spawn_holds(const map_class& m, const door_struct& d, size_t k, int map_number);
};

bool level_builder_class::build(const legend_class& shared, source_error_struct& error)
{
    built.level = level_class();
    built.maps.clear();
    door_maps.assign(source.doors.size(), std::vector<int>());
    bool ok = combined_legend(shared, source.legend, legend, fault) && check_pictures() && level_part();
    for (size_t k = 0; ok && k < source.maps.size(); k++) {
        built.maps.push_back(std::make_unique<map_class>());
        ok = map_part(source.maps[k], *built.maps.back());
    }
    ok = ok && placements() && doors();
    if (ok && !options.title_level && !has_exit)
        ok = fail(source.place, "no map has an exit cell; a playable level needs one");
    if (!ok) error = fault;
    return ok;
}

bool level_builder_class::check_pictures()
{
    if (options.game_folder.empty()) return true;
    for (const legend_entry_struct& e : legend.entries())
        for (int k = 0; k < 3; k++) {
            const std::string& name = e.meaning.tiles[k];
            std::string path = options.game_folder + "/images/tiles/" + name;
            if (!name.empty() && !file_exists(path)) return fail(e.place, "there is no tile picture " + path);
        }
    for (const source_map_struct& m : source.maps)
        for (size_t k = 0; k < m.backgrounds.size(); k++) {
            std::string path = options.game_folder + "/images/backgrounds/" + m.backgrounds[k].file_name;
            if (!file_exists(path)) return fail(m.background_places[k], "there is no background picture " + path);
        }
    return true;
}

bool level_builder_class::level_part()
{
    level_class& l = built.level;
    if (!options.title_level && options.chooser_font) {
        int w = chooser_title_width(options.chooser_font, source.title), panel = chooser_panel_width();
        if (w > panel)
            return fail(source.title_place, "the title is " + std::to_string(w) + " pixels wide in the level chooser, " +
                                                "whose panel is " + std::to_string(panel) + ": shorten it");
    }
    l.title = source.title;
    l.levelshot = source.levelshot;
    l.time_limit = source.time_limit;
    l.gold_time = source.gold_time;
    l.silver_time = source.silver_time;
    l.bronze_time = source.bronze_time;
    l.number_of_maps = (int)source.maps.size();
    l.current_map_index = 1;
    for (size_t k = 0; k < source.doors.size(); k++) {
        const door_struct& d = source.doors[k];
        if (options.title_level) return fail(source.door_places[k], "the title level has no doors");
        if (d.new_map < 0 || d.new_map > l.number_of_maps)
            return fail(source.door_map_places[k], "door " + std::to_string(d.id) + " leads to map " +
                                                   std::to_string(d.new_map) + ", which the level does not have");
        l.doors.push_back(d);
    }
    return true;
}

bool level_builder_class::map_part(const source_map_struct& sm, map_class& m)
{
    m.clear();
    m.title = sm.title;
    m.width = sm.width();
    m.height = sm.height();
    m.time_limit = sm.time_limit;
    m.spawn_x = sm.spawn_x;
    m.spawn_y = sm.spawn_y;
    m.camera_start_x = sm.camera_start_x;
    m.camera_start_y = sm.camera_start_y;
    m.camera_max_x = sm.camera_max_x;
    m.camera_max_y = sm.camera_max_y;
    m.camera_min_x = sm.camera_min_x;
    m.camera_min_y = sm.camera_min_y;
    m.bg_color = makecol(sm.bg_red, sm.bg_green, sm.bg_blue);
    for (const background_struct& b : sm.backgrounds) {
        m.backgrounds.push_back(b);
        m.backgrounds.back().image = nullptr;
    }
    m.cameras = sm.camera_zones;
    if (!grid(sm, m)) return false;
    std::string name = "map " + std::to_string(sm.number);
    if (!sm.has_player_start) return fail(sm.place, name + " has no \"player start:\"");
    if (!player_box_is_free(m, m.spawn_x, m.spawn_y))
        return fail(sm.start_place, "the bear would start inside a wall or outside " + name);
    // The countdown holds no button, so a ladder alone lets the bear fall past it.
    under_the_bear_struct under = what_is_under_the_bear(m, m.spawn_x, m.spawn_y);
    if (!under.ground && under.ladder)
        return fail(sm.start_place, "the bear would start over a ladder with nothing under it: no top face or ramp "
                                    "in its columns down to the bottom of " + name +
                                    ", and in the countdown no button is held to take hold of the ladder");
    if (!under.ground)
        return fail(sm.start_place, "the bear would start over nothing: no top face, ladder or ramp in its columns "
                                    "down to the bottom of " + name);
    return true;
}

bool level_builder_class::grid(const source_map_struct& sm, map_class& m)
{
    ramp_grid_type kinds(m.height, std::vector<int>(m.width, no_ramp));
    std::vector<std::string> numbered;  // tile files, numbered from 1 in order of first use
    for (int r = 0; r < m.height; r++)
        for (int c = 0; c < m.width; c++) {
            const legend_entry_struct* e = legend.find(sm.rows[r][c]);
            int length;
            if (!e)
                return fail(sm.cell_place(source.file, c, r),
                            "unknown character " + character_name(sm.rows[r], c, length) + ": no legend gives it");
            map_cell_struct& cell = m.tiles[c][r];
            cell.boundry = e->meaning.boundry;
            for (int k = 0; k < 3; k++) {
                const std::string& name = e->meaning.tiles[k];
                if (name.empty()) continue;
                size_t n = 0;
                while (n < numbered.size() && numbered[n] != name) n++;
                if (n == numbered.size()) {
                    numbered.push_back(name);
                    m.tile_index.push_back(tile_refrence_struct{(int)n + 1, name});
                }
                cell.layer[k] = (uint16_t)(n + 1);
            }
            kinds[r][c] = e->meaning.ramp;
            if (!cell_trigger(sm, cell.boundry, c, r)) return false;
        }
    return ramps(sm, m, kinds);
}

bool level_builder_class::cell_trigger(const source_map_struct& sm, uint32_t code, int c, int r)
{
    source_place_struct place = sm.cell_place(source.file, c, r);
    int v = (int)code;
    bool trigger = code <= (uint32_t)door_block_last &&
                   (v == exit_block || v == free_camera_block || is_camera_block(v) || is_door_block(v));
    if (trigger && options.title_level)
        return fail(place, "the title level has no doors, exits or camera zones (its tile triggers never run)");
    if (v == exit_block) has_exit = true;
    if (code <= (uint32_t)door_block_last && is_door_block(v)) {
        int id = v - door_block;
        for (size_t k = 0; k < source.doors.size(); k++)
            if (source.doors[k].id == id) {
                std::vector<int>& maps = door_maps[k];
                if (maps.empty() || maps.back() != sm.number) maps.push_back(sm.number);
                return true;
            }
        return fail(place, "door " + std::to_string(id) + " has no \"door " + std::to_string(id) + ":\" line in [level]");
    }
    if (code <= (uint32_t)camera_block_last && is_camera_block(v)) {
        int id = v - camera_block;
        for (const camera_struct& z : sm.camera_zones)
            if (z.id == id) return true;
        return fail(place, "camera zone " + std::to_string(id) + " has no \"camera zone " + std::to_string(id) +
                               ":\" line in map " + std::to_string(sm.number));
    }
    return true;
}

bool level_builder_class::ramps(const source_map_struct& sm, map_class& m, const ramp_grid_type& kinds)
{
    int next_id = 1;
    for (size_t k = 0; k < sm.ramps.size(); k++) {
        const ramp_class& r = sm.ramps[k];
        bool inside = r.bottom_x >= 0 && r.top_x >= 0 && r.bottom_x < m.width && r.top_x < m.width &&
                      r.top_y >= 0 && r.bottom_y < m.height && r.top_y <= r.bottom_y;
        if (!inside)
            return fail(sm.ramp_places[k], "a ramp's cells lie on the map, its top no lower than its bottom");
        m.ramps.push_back(r);
        if (r.id >= next_id) next_id = r.id + 1;
    }
    ramp_fault_struct bad;
    if (!ramps_of_grid(kinds, next_id, m.ramps, bad)) return fail(sm.cell_place(source.file, bad.column, bad.row), bad.reason);
    return ramp_feet(sm, m) && ramp_tops(sm, m) && ramp_undersides(sm, m);
}

// A bear walking onto a ramp's low end is stopped by a wall face toward it in
// the cell it walks from, in the low cell itself, or in the cell under the low
// cell: on the tick it gets on, its feet lie on the ramp line just before the
// low cell's corner, which dips into the row below.
bool level_builder_class::ramp_feet(const source_map_struct& sm, const map_class& m)
{
    for (const ramp_class& r : m.ramps) {
        bool right = r.get_up_going_right();
        const int cells[3][2] = {{r.bottom_x + (right ? -1 : 1), r.bottom_y}, {r.bottom_x, r.bottom_y},
                                 {r.bottom_x, r.bottom_y + 1}};
        const char* which[3] = {"the cell before", "the cell of", "the cell under"};
        for (int k = 0; k < 3; k++) {
            int c = cells[k][0], row = cells[k][1];
            if (c < 0 || c >= m.width || row < 0 || row >= m.height) continue;
            uint32_t code = m.tiles[c][row].boundry;
            if (code > 17) continue;
            if (right ? !is_right_wall_block((int)code) : !is_left_wall_block((int)code)) continue;
            return fail(sm.cell_place(source.file, c, row),
                        std::string("a wall face toward the ramp in ") + which[k] + " its low end (column " +
                            std::to_string(r.bottom_x) + ", row " + std::to_string(r.bottom_y) +
                            ") stops a bear walking onto it; give this cell no faces");
        }
    }
    return true;
}

// A bear walking up a ramp goes on into the column beyond its high end: near
// the top its feet on the line lie inside the high cell's row, and once off
// it stands on ground at that cell's height, its box reaching three rows up.
// A wall face toward the ramp in that column, from the high cell's row up
// through the rows the box fills, stops it there; a top face is ground to go on.
bool level_builder_class::ramp_tops(const source_map_struct& sm, const map_class& m)
{
    for (const ramp_class& r : m.ramps) {
        bool right = r.get_up_going_right();
        int c = r.top_x + (right ? 1 : -1);
        if (c < 0 || c >= m.width) continue;
        for (int row = r.top_y; row >= r.top_y - 3 && row >= 0; row--) {
            uint32_t code = m.tiles[c][row].boundry;
            if (code > 17) continue;
            if (right ? !is_right_wall_block((int)code) : !is_left_wall_block((int)code)) continue;
            return fail(sm.cell_place(source.file, c, row),
                        "a wall face toward the ramp in the column beyond its high end (column " +
                            std::to_string(r.top_x) + ", row " + std::to_string(r.top_y) +
                            ") stops a bear walking off it; give this cell no faces but a top one");
        }
    }
    return true;
}

// A bear on a ramp meets the cells its line crosses and those under them:
// its box reaches ahead of the centre the feet follow, below the line there,
// so a wall face toward the ramp in one of them stops it mid-ramp, and a top
// face catches a bear landing on the ramp under the line.  The ramp's cells
// and the cells under them down to its low end's row must have no faces.
bool level_builder_class::ramp_undersides(const source_map_struct& sm, const map_class& m)
{
    for (const ramp_class& r : m.ramps) {
        int step = r.get_up_going_right() ? 1 : -1;
        for (int c = r.bottom_x;; c += step) {
            int line_row = ramp_row_in_column(r, c);
            for (int row = line_row; row <= r.bottom_y; row++) {
                if (!has_a_face(m.tiles[c][row].boundry)) continue;
                return fail(sm.cell_place(source.file, c, row),
                            std::string("a face in a cell ") + (row == line_row ? "of" : "under") +
                                " the ramp whose low end is column " + std::to_string(r.bottom_x) + ", row " +
                                std::to_string(r.bottom_y) + " stops or catches a bear on it; give this cell no faces");
            }
            if (c == r.top_x) break;
        }
    }
    return true;
}

bool level_builder_class::placements()
{
    level_class& l = built.level;
    struct item_struct {
        int map, kind, x, y;
        source_place_struct place, position_place;
    };
    std::vector<item_struct> items;
    for (const source_placement_struct& p : source.placements)
        items.push_back({p.map_number, p.kind, p.x, p.y, p.place, p.position_place});
    for (const source_map_struct& sm : source.maps)
        for (int r = 0; r < sm.height(); r++)
            for (int c = 0; c < sm.width(); c++) {
                int kind = legend.find(sm.rows[r][c])->meaning.placement;
                if (kind == no_placement) continue;
                source_place_struct cell = sm.cell_place(source.file, c, r);
                item_struct it{sm.number, kind, 0, 0, cell, cell};
                placement_position(kind, c, r, it.x, it.y);
                items.push_back(it);
            }
    for (const item_struct& it : items) {
        if (it.map < 1 || it.map > l.number_of_maps)
            return fail(it.place, "the level has no map " + std::to_string(it.map));
        if (!placement_on_map(it.kind, it.x, it.y, *built.maps[it.map - 1]))
            return fail(it.position_place, std::string("the ") + placement_name(it.kind) + " would start outside map " +
                                      std::to_string(it.map));
        if (is_enemy_placement(it.kind))
            l.add_enemy(it.map, placement_type(it.kind), it.x, it.y, false);
        else
            l.add_power_up(it.map, (float)it.x, (float)it.y, placement_type(it.kind));
    }
    return true;
}

bool level_builder_class::doors()
{
    for (size_t k = 0; k < source.doors.size(); k++) {
        const door_struct& d = source.doors[k];
        std::vector<int> targets;
        if (d.new_map != 0) targets.push_back(d.new_map);
        else targets = door_maps[k];
        std::string door = "door " + std::to_string(d.id);
        for (int t : targets) {
            const map_class& m = *built.maps[t - 1];
            if (!player_box_is_free(m, d.spawn_x, d.spawn_y))
                return fail(source.door_spawn_places[k],
                            door + " would put the bear inside a wall or outside map " + std::to_string(t));
            if (!door_spawn_holds(m, d, k, t)) return false;
        }
    }
    return true;
}

// A bear comes through a door holding up, as it was pressed to open it, so
// it takes hold of a ladder under its centre: that holds it as ground does.
bool level_builder_class::door_spawn_holds(const map_class& m, const door_struct& d, size_t k, int map_number)
{
    under_the_bear_struct under = what_is_under_the_bear(m, d.spawn_x, d.spawn_y);
    if (under.ground || under.ladder_under_centre) return true;
    std::string door = "door " + std::to_string(d.id), map = "map " + std::to_string(map_number);
    if (under.ladder)
        return fail(source.door_spawn_places[k], door + " would put the bear beside a ladder, over nothing: no top "
                                                        "face or ramp in its columns, and no ladder under its centre, "
                                                        "down to the bottom of " + map);
    return fail(source.door_spawn_places[k], door + " would put the bear over nothing: no top face, ladder or ramp in "
                                                    "its columns down to the bottom of " + map);
}

}  // namespace

bool combined_legend(const legend_class& shared, const std::vector<legend_entry_struct>& own, legend_class& legend,
                     source_error_struct& error)
{
    legend = shared;
    for (const legend_entry_struct& e : own)
        if (!legend.add(e, error)) return false;
    return true;
}

bool build_level(const source_level_struct& source, const legend_class& shared, const build_options_struct& options,
                 built_level_struct& built, source_error_struct& error)
{
    level_builder_class builder(source, options, built);
    return builder.build(shared, error);
}

void placement_position(int kind, int column, int row, int& x, int& y)
{
    x = column * tile_size;
    y = row * tile_size;
    if (is_enemy_placement(kind)) {
        int w, h;
        enemy_box(kind, w, h);
        x += (tile_size - w) / 2;
        y += tile_size - h - 1;  // one free pixel row above the floor, as a landed enemy stands
    }
}

int placement_type(int kind)
{
    switch (kind) {
    case red_bear_placement: return red_bear_type;
    case yellow_bear_placement: return yellow_bear_type;
    case heart_placement: return power_up_heart_type;
    case key_placement: return power_up_key_type;
    default: return power_up_one_up_type;
    }
}

int enemy_kind(int type)
{
    if (type == red_bear_type) return red_bear_placement;
    if (type == yellow_bear_type) return yellow_bear_placement;
    return no_placement;
}

int power_up_kind(int type)
{
    if (type == power_up_heart_type) return heart_placement;
    if (type == power_up_key_type) return key_placement;
    return one_up_placement;
}

int chooser_title_width(ALFONT_FONT* font, const std::string& title)
{
    alfont_set_font_size(font, chooser_name_size);
    return alfont_text_length(font, title.c_str());
}

int chooser_panel_width() { return chooser_overlay_layout(320, 240, 0, 0).shade_w; }

bool player_box_is_free(const map_class& map, int x, int y)
{
    int w, h;
    bear_box(w, h);
    // in 64 bits: a position near the end of int would wrap round to a small sum
    long long right = (long long)x + w, bottom = (long long)y + h;
    if (x < 0 || y < 0 || right >= (long long)map.width * tile_size || bottom >= (long long)map.height * tile_size)
        return false;
    for (int c = x / tile_size; c <= (int)(right / tile_size); c++)
        for (int r = y / tile_size; r <= (int)(bottom / tile_size); r++)
            if (blocks_the_bear(map.tiles[c][r].boundry)) return false;
    return true;
}
