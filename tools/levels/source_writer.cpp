/*
 * Turns a loaded level and its maps back into a level source, then writes that source out as text.
 * source_of_level makes one reverse_class, whose run fills the source in a fixed order: it checks
 * level settings and doors, then splits enemies and power-ups between grid cells and setting
 * lines, then checks each map and turns each cell into a legend character. The combined legend and
 * the key_of cache stay in use across all maps, so a given cell meaning gets one character for the
 * whole level. source_text then prints the filled struct, cutting each grid into bands.
 */
#include "tools/levels/source_writer.h"

#include <allegro.h>

#include <map>

#include "tools/levels/grid_ramps.h"
#include "tools/levels/source_build.h"
#include "tools/levels/source_words.h"

// Each text that source_text returns begins with this line.
const char* const source_first_line = "// Kelvoran level source: tools/levels/README.md describes the format.";

namespace {

// Characters handed to new legend entries, in this order, when no legend uses them yet.
const char* const new_characters =
    "ABCDFIJKLMNOPQRTUVWXYZgijlmnpqsvxz0123456789!$&*+;=?^~`'\"abcdefhkortuwy<>(){}|-_:@%#GEHS,.\\/";

// One enemy or power-up of the level, and the cell a grid character would give it.
struct placed_struct {
    // map is the level's 1-based map number; x and y are the position exactly as the level stores
    // it.
    int map = 0, kind = no_placement, x = 0, y = 0;
    int column = -1, row = -1;  // -1: no grid character puts it there
};

// The level's enemies (lists[0], those of a kind a source names) and power-ups (lists[1]), in their order.
void list_placements(const level_class& level, std::vector<placed_struct> lists[2])
{
    // Only enemies are filtered by kind; every power-up is listed, whatever power_up_kind returns.
    for (const level_enemy_struct& e : level.enemies) {
        int kind = enemy_kind(e.type);
        if (kind != no_placement) lists[0].push_back({e.map_number, kind, e.x, e.y});
    }
    for (const power_up_struct& p : level.power_ups)
        lists[1].push_back({p.map_number, power_up_kind(p.type), (int)p.x, (int)p.y});
}

std::string meaning_key(const cell_meaning_struct& m)
{
    // Joins all six fields, so two meanings share an entry in key_of only when boundary, all three
    // tile names, ramp and placement all agree.
    return std::to_string(m.boundry) + "|" + m.tiles[0] + "|" + m.tiles[1] + "|" + m.tiles[2] + "|" +
           std::to_string(m.ramp) + "|" + std::to_string(m.placement);
}

// Holds references to the level, the maps and the output source, so it must not outlive them;
// source_of_level makes one for a single run.
class reverse_class {
public:
    reverse_class(const level_class& l, const std::vector<const map_class*>& m, source_level_struct& s)
        : level(l), maps(m), source(s) {}

    bool run(const legend_class& shared, const std::vector<legend_entry_struct>& base_own, std::string& error);

private:
    const level_class& level;
    const std::vector<const map_class*>& maps;
    source_level_struct& source;
    legend_class legend;                   // shared, the base's own, and the new entries
    std::vector<legend_entry_struct> own;  // the base's own entries
    // Runs parallel to own; an entry is set when some cell used that base entry, and only marked
    // entries reach source.legend.
    std::vector<bool> own_used;
    std::vector<legend_entry_struct> made;  // new entries, in order of first use
    std::map<std::string, char> key_of;    // meaning -> character, for speed
    std::vector<std::vector<std::vector<int>>> placement_grid;  // [map][row][column] kind
    // The reason recorded by fail, which run copies into its caller's error.
    std::string fault;

    // Returns false so callers can stop with a single "return fail(...)".
    bool fail(const std::string& reason)
    {
        fault = reason;
        return false;
    }
    bool level_part();
    bool placements_on_maps();
    void placements();
    bool map_part(int k, source_map_struct& sm);
    bool character_of(const cell_meaning_struct& m, char& key);
};

bool reverse_class::run(const legend_class& shared, const std::vector<legend_entry_struct>& base_own,
                        std::string& error)
{
    // Starts from an empty source, so nothing from an earlier value of the caller's struct stays
    // in it.
    source = source_level_struct();
    source_error_struct clash;
    // legend then holds the shared entries plus base_own; a character clash between them ends the
    // run with the clash's text.
    if (!combined_legend(shared, base_own, legend, clash)) {
        error = clash.text();
        return false;
    }
    own = base_own;
    own_used.assign(own.size(), false);
    bool ok = level_part();
    // placements must run before any map_part, because map_part reads placement_grid, which
    // placements sizes to one grid per map.
    if (ok) placements();
    // Stops at the first map that fails; fault then holds its reason.
    for (size_t k = 0; ok && k < maps.size(); k++) {
        source.maps.push_back(source_map_struct());
        ok = map_part((int)k, source.maps.back());
    }
    if (!ok) {
        error = fault;
        return false;
    }
    // Base entries keep their order and unused ones are dropped; new entries follow in order of
    // first use.
    for (size_t k = 0; k < own.size(); k++)
        if (own_used[k]) source.legend.push_back(own[k]);
    for (const legend_entry_struct& e : made) source.legend.push_back(e);
    return true;
}

bool reverse_class::level_part()
{
    if (level.title.size() > 200 || level.title != trim(level.title))
        return fail("the level's title has more than 200 characters or blanks at its ends");
    if (!level.levelshot.empty() && !is_plain_file_name(level.levelshot))
        return fail("the levelshot \"" + level.levelshot + "\" is not a plain file name");
    source.title = level.title;
    source.levelshot = level.levelshot;
    source.time_limit = level.time_limit;
    source.gold_time = level.gold_time;
    source.silver_time = level.silver_time;
    source.bronze_time = level.bronze_time;
    // The game's doors reach only the maps "number of maps" counts.
    int reached = std::min(level.number_of_maps, (int)maps.size());
    for (const door_struct& d : level.doors) {
        std::string door = "door " + std::to_string(d.id);
        if (d.id < 1 || d.id > 999) return fail(door + " has a number outside 1 to 999");
        if (d.new_map < 0 || d.new_map > reached)
            return fail(door + " leads to map " + std::to_string(d.new_map) +
                        ", which the game refuses (the level's \"number of maps\" is " +
                        std::to_string(level.number_of_maps) + "); a source's doors lead to its maps");
        source.doors.push_back(d);
    }
    return placements_on_maps();
}

// An enemy on a map the game never plays is never met, yet counted among
// those to beat; a source places enemies and power-ups on its own maps only.
bool reverse_class::placements_on_maps()
{
    std::vector<placed_struct> lists[2];
    list_placements(level, lists);
    // Fails on the first enemy or power-up whose map number is below 1 or above the number of maps
    // given.
    for (const std::vector<placed_struct>& list : lists)
        for (const placed_struct& p : list)
            if (p.map < 1 || p.map > (int)maps.size())
                return fail(std::string("the ") + placement_name(p.kind) + " at " + std::to_string(p.x) + " " +
                            std::to_string(p.y) + " is on map " + std::to_string(p.map) +
                            ", which the game never plays; a source places enemies and power-ups on its maps");
    return true;
}

// Enemies and power-ups go into the grid from the end of their lists for as
// long as each stands where a grid character puts it, on a cell of its own,
// in the order the build meets grid characters; the others stay lines.
void reverse_class::placements()
{
    placement_grid.clear();
    for (const map_class* m : maps)
        placement_grid.push_back(std::vector<std::vector<int>>(m->height, std::vector<int>(m->width, no_placement)));
    std::vector<placed_struct> lists[2];
    list_placements(level, lists);
    for (std::vector<placed_struct>& list : lists) {
        for (placed_struct& p : list) {
            if (p.map < 1 || p.map > (int)maps.size()) continue;
            int ox, oy;
            // With position 0 0 this yields the kind's offset from its cell's corner; after taking
            // it away, the rest must be a non-negative multiple of tile_size.
            placement_position(p.kind, 0, 0, ox, oy);
            int dx = p.x - ox, dy = p.y - oy;
            if (dx < 0 || dy < 0 || dx % tile_size || dy % tile_size) continue;
            const map_class& m = *maps[p.map - 1];
            // Example: with tile size T, a placement at ox + 3T, oy + 2T gets column 3, row 2, if
            // the map is at least 4 columns wide and 3 rows high.
            if (dx / tile_size >= m.width || dy / tile_size >= m.height) continue;
            p.column = dx / tile_size;
            p.row = dy / tile_size;
        }
        // Walks back from the end of the list; the items taken form a tail of the list in strictly
        // rising grid order, and everything before it stays a line.
        size_t first = list.size();
        long long after = -1;  // grid order of the placement after this one
        while (first > 0) {
            const placed_struct& p = list[first - 1];
            // The grid is shared by both lists and enemies go first, so a power-up on a cell an
            // enemy took stops the walk for power-ups.
            if (p.column < 0 || placement_grid[p.map - 1][p.row][p.column] != no_placement) break;
            // Map-major, then row, then column: map 1, row 2, column 5 gives (map_grid_height + 2)
            // * map_grid_width + 5.
            long long order = ((long long)p.map * map_grid_height + p.row) * map_grid_width + p.column;
            // Each earlier item must come strictly before the later one in grid order; an equal or
            // later cell ends the tail.
            if (after >= 0 && order >= after) break;
            after = order;
            first--;
            placement_grid[p.map - 1][p.row][p.column] = p.kind;  // taken, so no later one shares the cell
        }
        // Items before the tail keep their list order as setting lines, even those that could
        // stand in the grid.
        for (size_t k = 0; k < first; k++) {
            source_placement_struct s;
            s.map_number = list[k].map;
            s.kind = list[k].kind;
            s.x = list[k].x;
            s.y = list[k].y;
            source.placements.push_back(s);
        }
    }
}

bool reverse_class::character_of(const cell_meaning_struct& m, char& key)
{
    // The cache lets later cells with the same meaning skip the legend search.
    std::string k = meaning_key(m);
    auto it = key_of.find(k);
    if (it != key_of.end()) {
        key = it->second;
        return true;
    }
    const legend_entry_struct* e = legend.find_meaning(m);
    if (e) {
        // Marks every base entry that has the found character; a shared entry marks nothing.
        for (size_t j = 0; j < own.size(); j++)
            if (own[j].key == e->key) own_used[j] = true;
        key = e->key;
    } else {
        const char* c = new_characters;
        while (*c && legend.find(*c)) c++;
        if (!*c) return fail("the level has more kinds of cell than a legend has characters");
        legend_entry_struct n;
        n.key = *c;
        n.meaning = m;
        source_error_struct unused;
        // The character was just found unused in the legend, and the returned error is not read.
        legend.add(n, unused);
        made.push_back(n);
        key = *c;
    }
    // Both found and new characters are cached.
    key_of[k] = key;
    return true;
}

bool reverse_class::map_part(int k, source_map_struct& sm)
{
    const map_class& m = *maps[k];
    std::string name = "map " + std::to_string(k + 1);
    // Width and height must each be at least 1 and no larger than map_grid_width and
    // map_grid_height.
    if (m.width < 1 || m.height < 1 || m.width > map_grid_width || m.height > map_grid_height)
        return fail(name + " has no cells or more than the grid holds");
    if (m.title.size() > 200 || m.title != trim(m.title))
        return fail(name + "'s title has more than 200 characters or blanks at its ends");
    sm.number = k + 1;
    sm.title = m.title;
    sm.time_limit = m.time_limit;
    // Always set, since a map model always carries a spawn position.
    sm.has_player_start = true;
    sm.spawn_x = m.spawn_x;
    sm.spawn_y = m.spawn_y;
    sm.camera_start_x = m.camera_start_x;
    sm.camera_start_y = m.camera_start_y;
    sm.camera_max_x = m.camera_max_x;
    sm.camera_max_y = m.camera_max_y;
    sm.camera_min_x = m.camera_min_x;
    sm.camera_min_y = m.camera_min_y;
    // getr, getg and getb split the stored colour into components in Allegro's current colour
    // depth.
    sm.bg_red = getr(m.bg_color);
    sm.bg_green = getg(m.bg_color);
    sm.bg_blue = getb(m.bg_color);
    for (const background_struct& b : m.backgrounds) {
        if (!is_plain_file_name(b.file_name)) return fail(name + "'s background \"" + b.file_name + "\" is not a plain file name");
        sm.backgrounds.push_back(b);
        // The copied background keeps no image pointer from the map.
        sm.backgrounds.back().image = nullptr;
    }
    for (const camera_struct& c : m.cameras) {
        if (c.id < 0 || c.id > 99999) return fail(name + " has camera zone " + std::to_string(c.id));
        sm.camera_zones.push_back(c);
    }

    // Ramps go into the grid when drawing their cells gives the same ramps back.
    ramp_grid_type kinds(m.height, std::vector<int>(m.width, no_ramp));
    bool drawn = true;
    for (const ramp_class& r : m.ramps) drawn = drawn && draw_ramp_cells(r, kinds);
    std::vector<ramp_class> back;
    ramp_fault_struct bad;
    // Reading the drawn grid back must give as many ramps as the map has, and then each must match
    // the ramp at the same index in id and both ends.
    drawn = drawn && ramps_of_grid(kinds, 1, back, bad) && back.size() == m.ramps.size();
    for (size_t j = 0; drawn && j < back.size(); j++) {
        const ramp_class &a = back[j], &b = m.ramps[j];
        drawn = a.id == b.id && a.bottom_x == b.bottom_x && a.bottom_y == b.bottom_y && a.top_x == b.top_x &&
                a.top_y == b.top_y;
    }
    if (!drawn) {
        // Any mismatch clears every ramp cell and keeps all the map's ramps as lines instead.
        for (std::vector<int>& row : kinds) row.assign(row.size(), no_ramp);
        sm.ramps = m.ramps;
    }

    std::map<int, std::string> tile_name;  // the first index entry of a number names its picture
    for (const tile_refrence_struct& t : m.tile_index)
        if (!tile_name.count(t.number)) tile_name[t.number] = t.file_name;
    for (int r = 0; r < m.height; r++) {
        // Each '.' is replaced, because character_of writes a character for every column.
        std::string row(m.width, '.');
        for (int c = 0; c < m.width; c++) {
            // The map's tiles are indexed column first, then row.
            const map_cell_struct& cell = m.tiles[c][r];
            if (cell.environment != 0) return fail(name + " holds environment values, which a level source does not keep");
            cell_meaning_struct meaning;
            meaning.boundry = cell.boundry;
            for (int layer = 0; layer < 3; layer++) {
                int t = cell.layer[layer];
                // Tile number 0 is an empty layer, which leaves that layer's name at its default.
                if (t == 0) continue;
                auto it = tile_name.find(t);
                if (it == tile_name.end())
                    return fail(name + ": tile " + std::to_string(t) + " of layer " + std::to_string(layer + 1) +
                                " at column " + std::to_string(c) + ", row " + std::to_string(r) +
                                " has no entry in the tile index");
                if (!is_plain_file_name(it->second))
                    return fail(name + ": the tile picture \"" + it->second + "\" is not a plain file name");
                meaning.tiles[layer] = it->second;
            }
            // Ramp kind and placement are part of the meaning, so cells with the same tiles but a
            // different ramp or placement get different characters.
            meaning.ramp = kinds[r][c];
            meaning.placement = placement_grid[k][r][c];
            if (!character_of(meaning, row[c])) return false;
        }
        sm.rows.push_back(row);
    }
    return true;
}

std::string pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
std::string real_pair(float a, float b) { return real_words(a) + " " + real_words(b); }

void add_line(std::string& text, const std::string& line) { text += line + "\n"; }

std::string door_line(const door_struct& d)
{
    // Indexed by d.type; only types from door_locked through door_closed add a word, so the
    // entries' order must match those values.
    static const char* types[] = {"", "normal", "locked", "unlocked", "secret", "closed"};
    std::string t = "door " + std::to_string(d.id) + ": map " + std::to_string(d.new_map) + ", spawn " +
                    pair(d.spawn_x, d.spawn_y);
    // Camera start is written only when it is not 0 0, and lock, max and min only when they are
    // not -1 -1; the values are cast to int.
    if (d.camera_start_x != 0 || d.camera_start_y != 0)
        t += ", camera start " + pair((int)d.camera_start_x, (int)d.camera_start_y);
    if (d.camera_lock_x != -1 || d.camera_lock_y != -1)
        t += ", camera lock " + pair((int)d.camera_lock_x, (int)d.camera_lock_y);
    if (d.camera_max_x != -1 || d.camera_max_y != -1)
        t += ", camera max " + pair((int)d.camera_max_x, (int)d.camera_max_y);
    if (d.camera_min_x != -1 || d.camera_min_y != -1)
        t += ", camera min " + pair((int)d.camera_min_x, (int)d.camera_min_y);
    if (d.type >= door_locked && d.type <= door_closed) t += std::string(", ") + types[d.type];
    return t;
}

std::string zone_line(const camera_struct& z)
{
    std::vector<std::string> parts;
    // An x or y of -999 is left out.
    if (z.x != -999) parts.push_back("x " + std::to_string((int)z.x));
    if (z.y != -999) parts.push_back("y " + std::to_string((int)z.y));
    if (z.lock_x != -1 || z.lock_y != -1) parts.push_back("lock " + pair((int)z.lock_x, (int)z.lock_y));
    if (z.max_x != -1 || z.max_y != -1) parts.push_back("max " + pair((int)z.max_x, (int)z.max_y));
    if (z.min_x != -1 || z.min_y != -1) parts.push_back("min " + pair((int)z.min_x, (int)z.min_y));
    std::string t = "camera zone " + std::to_string(z.id) + ":";
    // The first part follows a space and later ones a comma: id 4 with x 10 and lock 1 2 gives
    // "camera zone 4: x 10, lock 1 2"; with no parts it gives "camera zone 4:".
    for (size_t k = 0; k < parts.size(); k++) t += (k ? ", " : " ") + parts[k];
    return t;
}

std::string background_line(const background_struct& b)
{
    std::string t = "background " + std::to_string(b.id) + ": " + b.file_name;
    if (b.loop_x) t += ", loop x";
    if (b.loop_y) t += ", loop y";
    if (b.x_offset != 0 || b.y_offset != 0) t += ", offset " + pair(b.x_offset, b.y_offset);
    // A rate of 0.75 is left out.
    if (b.rate != 0.75f) t += ", rate " + real_words(b.rate);
    if (b.x_speed != 0 || b.y_speed != 0) t += ", speed " + real_pair(b.x_speed, b.y_speed);
    return t;
}

void map_text(std::string& text, const source_map_struct& m)
{
    add_line(text, "");
    add_line(text, "[map " + std::to_string(m.number) + "]");
    add_line(text, "title: " + m.title);
    // A time limit of 99999 is left out, as is a black background below.
    if (m.time_limit != 99999) add_line(text, "time limit: " + std::to_string(m.time_limit));
    add_line(text, "player start: " + pair(m.spawn_x, m.spawn_y));
    if (m.camera_start_x != 0 || m.camera_start_y != 0)
        add_line(text, "camera start: " + pair(m.camera_start_x, m.camera_start_y));
    if (m.camera_max_x != -1 || m.camera_max_y != -1)
        add_line(text, "camera max: " + real_pair(m.camera_max_x, m.camera_max_y));
    if (m.camera_min_x != -1 || m.camera_min_y != -1)
        add_line(text, "camera min: " + real_pair(m.camera_min_x, m.camera_min_y));
    if (m.bg_red || m.bg_green || m.bg_blue)
        add_line(text, "bg color: " + std::to_string(m.bg_red) + " " + std::to_string(m.bg_green) + " " +
                           std::to_string(m.bg_blue));
    for (const background_struct& b : m.backgrounds) add_line(text, background_line(b));
    for (const camera_struct& z : m.camera_zones) add_line(text, zone_line(z));
    for (const ramp_class& r : m.ramps)
        add_line(text, "ramp " + std::to_string(r.id) + ": bottom " + pair(r.bottom_x, r.bottom_y) + ", top " +
                           pair(r.top_x, r.top_y));
    // Example: a map 200 columns wide gives bands for columns 0 to 79, 80 to 159 and 160 to 199.
    for (int first = 0; first < m.width(); first += source_band_width) {
        int last = std::min(m.width(), first + source_band_width) - 1;
        add_line(text, "");
        add_line(text, "[grid columns " + std::to_string(first) + " to " + std::to_string(last) + "]");
        // Each band holds every row, cut to that band's columns.
        for (const std::string& row : m.rows) add_line(text, row.substr(first, last - first + 1));
    }
}

}  // namespace

// The source is written in place; on failure error holds the reason and the source may be partly
// filled.
bool source_of_level(const level_class& level, const std::vector<const map_class*>& maps, const legend_class& shared,
                     const std::vector<legend_entry_struct>& base_own, source_level_struct& source,
                     std::string& error)
{
    reverse_class r(level, maps, source);
    return r.run(shared, base_own, error);
}

std::string source_text(const source_level_struct& s)
{
    std::string text;
    add_line(text, source_first_line);
    add_line(text, "");
    add_line(text, "[level]");
    add_line(text, "title: " + s.title);
    if (!s.levelshot.empty()) add_line(text, "levelshot: " + s.levelshot);
    // A time of 999999 is left out.
    const uint32_t times[] = {s.time_limit, s.gold_time, s.silver_time, s.bronze_time};
    const char* keys[] = {"time limit", "gold time", "silver time", "bronze time"};
    for (int k = 0; k < 4; k++)
        if (times[k] != 999999) add_line(text, std::string(keys[k]) + ": " + std::to_string(times[k]));
    for (const door_struct& d : s.doors) add_line(text, door_line(d));
    // Writes all enemy lines first and then all power-up lines, each group in the order of
    // source.placements.
    for (int enemies = 1; enemies >= 0; enemies--)
        for (const source_placement_struct& p : s.placements)
            if (is_enemy_placement(p.kind) == (enemies == 1))
                add_line(text, std::string(enemies ? "enemy" : "power-up") + ": map " + std::to_string(p.map_number) +
                                   ", " + placement_name(p.kind) + ", " + pair(p.x, p.y));
    // The legend section is written only when some entry is kept or made.
    if (!s.legend.empty()) {
        add_line(text, "");
        add_line(text, "[legend]");
        for (const legend_entry_struct& e : s.legend) add_line(text, legend_line_text(e));
    }
    for (const source_map_struct& m : s.maps) map_text(text, m);
    return text;
}
