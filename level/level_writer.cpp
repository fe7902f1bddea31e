// The level-file writer: the level part, then one block per map, in the
// forms the readers take back unchanged.
#include "level/level_writer.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "level/lines.h"
#include "level/map_file.h"
#include "level/replace_file.h"
#include "platform/i_keywait.h"
#include "shell/datafile.h"
#include "shell/paths.h"
#include "shell/round.h"

const char* const level_file_web_address = "kelvoran.test";  // short enough for the credit line
const char* const level_file_email_address = "levels@kelvoran.test";

namespace {

// One line of the file; cut to the longest line the readers take, so a long
// title can never make the rest of the file unreadable.
void line(FILE* out, const std::string& text)
{
    fwrite(text.data(), 1, text.size() > (size_t)level_line_max ? level_line_max : text.size(), out);
    fputc('\n', out);
}

std::string u(uint32_t v) { return std::to_string(v); }

// Door and zone camera values and power-up positions are read back as integers: a whole value is
// written without an exponent (1e+06 would read back as 1).
std::string whole_real_text(float v)
{
    if (v > -1e15f && v < 1e15f && v == (float)(long long)v) return std::to_string((long long)v);
    return real_text(v);
}
std::string i(int v) { return std::to_string(v); }

const char* door_type_line(int type)
{
    switch (type) {
    case door_locked: return "type: locked";
    case door_unlocked: return "type: unlocked";
    case door_secret: return "type: secret";
    case door_closed: return "type: closed";
    default: return "type: normal";
    }
}

const char* enemy_name(int type)
{
    if (type == red_bear_type) return " red bear ";
    if (type == yellow_bear_type) return " yellow bear ";
    return " unknown enemy ";
}

const char* power_up_name(int type)
{
    if (type == power_up_heart_type) return " heart ";
    if (type == power_up_key_type) return " key ";
    return " one-up ";
}

void write_door(FILE* out, const door_struct& d)
{
    line(out, "[door " + i(d.id) + "]");
    line(out, "new map: " + i(d.new_map));
    line(out, "spawn x: " + i(d.spawn_x));
    line(out, "spawn y: " + i(d.spawn_y));
    line(out, "camera start x: " + whole_real_text(d.camera_start_x));
    line(out, "camera start y: " + whole_real_text(d.camera_start_y));
    line(out, "camera lock x: " + whole_real_text(d.camera_lock_x));
    line(out, "camera lock y: " + whole_real_text(d.camera_lock_y));
    line(out, "camera max x: " + whole_real_text(d.camera_max_x));
    line(out, "camera max y: " + whole_real_text(d.camera_max_y));
    line(out, "camera min x: " + whole_real_text(d.camera_min_x));
    line(out, "camera min y: " + whole_real_text(d.camera_min_y));
    line(out, door_type_line(d.type));
    line(out, "");
}

void write_map_params(FILE* out, const map_class& m)
{
    line(out, "[params]");
    line(out, "title: " + m.title);
    line(out, "height: " + i(m.height));
    line(out, "width: " + i(m.width));
    line(out, "time limit: " + u(m.time_limit));
    line(out, "spawn x: " + i(m.spawn_x));
    line(out, "spawn y: " + i(m.spawn_y));
    line(out, "camera start x: " + i(m.camera_start_x));
    line(out, "camera start y: " + i(m.camera_start_y));
    line(out, "camera max x: " + real_text(m.camera_max_x));
    line(out, "camera max y: " + real_text(m.camera_max_y));
    line(out, "camera min x: " + real_text(m.camera_min_x));
    line(out, "camera min y: " + real_text(m.camera_min_y));
    // The colour as read: the screen's 16-bit packing would write 120,190,250 back as 123,190,255.
    rgb_struct c = m.bg_color_to_write();
    line(out, "bg color: " + i(c.r) + "," + i(c.g) + "," + i(c.b));
    line(out, "");
}

// The index is left out when it is empty: the line after its header always
// makes an entry, so an empty section would read back as one nameless tile.
void write_tile_index(FILE* out, const map_class& m)
{
    if (m.tile_index.empty()) return;
    line(out, "[tile_index]");
    for (const tile_refrence_struct& t : m.tile_index) line(out, i(t.number) + " \"" + t.file_name + "\"");
    line(out, "");
}

void write_zones_and_ramps(FILE* out, const map_class& m)
{
    for (const ramp_class& r : m.ramps) {
        line(out, "[ramp " + i(r.id) + "]");
        line(out, "bottom x: " + i(r.bottom_x));
        line(out, "bottom y: " + i(r.bottom_y));
        line(out, "top x: " + i(r.top_x));
        line(out, "top y: " + i(r.top_y));
        line(out, "");
    }
    for (const camera_struct& c : m.cameras) {
        line(out, "[camera " + i(c.id) + "]");
        line(out, "x: " + whole_real_text(c.x));
        line(out, "y: " + whole_real_text(c.y));
        line(out, "lock x: " + whole_real_text(c.lock_x));
        line(out, "lock y: " + whole_real_text(c.lock_y));
        line(out, "max x: " + whole_real_text(c.max_x));
        line(out, "max y: " + whole_real_text(c.max_y));
        line(out, "min x: " + whole_real_text(c.min_x));
        line(out, "min y: " + whole_real_text(c.min_y));
        line(out, "");
    }
}

void write_backgrounds(FILE* out, const map_class& m)
{
    for (const background_struct& b : m.backgrounds) {
        line(out, "[background " + i(b.id) + "]");
        line(out, "img: \"" + b.file_name + "\"");
        line(out, b.loop_x ? "loop x" : "don't loop x");
        line(out, b.loop_y ? "loop y" : "don't loop y");
        line(out, "x offset: " + i(b.x_offset));
        line(out, "y offset: " + i(b.y_offset));
        line(out, "x speed: " + real_text(b.x_speed));
        line(out, "y speed: " + real_text(b.y_speed));
        line(out, "rate: " + real_text(b.rate));
        line(out, "");
    }
}

// Values of one grid, ten to a line across row ends.  A boundary code above
// the signed range is written as its signed pattern, which reads back the same.
void write_grid(FILE* out, const map_class& m, int which, int line_ends)
{
    int w = m.width > map_grid_width ? map_grid_width : m.width;
    int h = m.height > map_grid_height ? map_grid_height : m.height;
    char text[16];
    int count = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            const map_cell_struct& c = m.tiles[x][y];
            long v = which < 3 ? c.layer[which] : which == 3 ? (long)(int32_t)c.boundry : c.environment;
            int n = snprintf(text, sizeof text, "%ld ", v);
            fwrite(text, 1, n, out);
            if (++count % 10 == 0) fputc('\n', out);
        }
    }
    for (int k = 0; k < line_ends; k++) fputc('\n', out);
}

void show_saved_notice(const level_class& level, const char* file)
{
    if (screen) {
        FONT* f = font_or_builtin(font_small);
        std::string text = "level '" + level.title + "' saved.";
        std::string quoted = std::string("\"") + file + "\"";
        int w = text_length(f, text.c_str()) + 40, h = text_height(f);
        rectfill(screen, SCREEN_W / 2 - w / 2, SCREEN_H / 2 - 20, SCREEN_W / 2 + w / 2,
                 SCREEN_H / 2 + 20, makecol(0, 64, 16));
        textout_centre_ex(screen, f, text.c_str(), SCREEN_W / 2, SCREEN_H / 2 - h / 2 - 7,
                          makecol(128, 255, 160), -1);
        textout_centre_ex(screen, f, quoted.c_str(), SCREEN_W / 2, SCREEN_H / 2 - h / 2 + 5,
                          makecol(255, 255, 255), -1);
    }
    clear_keybuf();
    wait_for_key();
    clear_keybuf();
}

}  // namespace

std::string real_text(float v)
{
    char text[32];
    snprintf(text, sizeof text, "%g", v);
    if (real_value(text) != v) snprintf(text, sizeof text, "%.9g", v);
    return text;
}

void write_level_part(FILE* out, const level_class& level)
{
    line(out, "//.lv2 file for Kelvoran by the Kelvoran developers");
    line(out, std::string("// ") + level_file_web_address);
    line(out, std::string("// questions? comments? ") + level_file_email_address);
    line(out, "");
    line(out, "[params]");
    line(out, "title: " + level.title);
    line(out, "time limit: " + u(level.time_limit));
    line(out, "gold time: " + u(level.gold_time));
    line(out, "silver time: " + u(level.silver_time));
    line(out, "bronze time: " + u(level.bronze_time));
    line(out, "number of maps: " + i(level.number_of_maps));
    line(out, "levelshot: \"" + level.levelshot + "\"");
    line(out, "");
    for (const door_struct& d : level.doors) write_door(out, d);
    line(out, "[enemies]");
    for (const level_enemy_struct& e : level.enemies)
        line(out, i(e.map_number) + enemy_name(e.type) + "(" + i(e.x) + "," + i(e.y) + ")");
    line(out, "");
    if (level.power_ups.empty()) return;
    line(out, "[power_ups]");
    for (const power_up_struct& p : level.power_ups)
        line(out, i(p.map_number) + power_up_name(p.type) + "(" + whole_real_text(p.x) + "," +
                      whole_real_text(p.y) + ")");
    line(out, "");
}

void write_map_block(FILE* out, const map_class& m, int k)
{
    line(out, separator_line);
    line(out, separator_line);
    line(out, "");
    line(out, map_block_header(k));
    line(out, "");
    write_map_params(out, m);
    write_tile_index(out, m);
    write_zones_and_ramps(out, m);
    write_backgrounds(out, m);
    line(out, "[layer1]");
    write_grid(out, m, 0, 2);
    line(out, "[layer2]");
    write_grid(out, m, 1, 2);
    line(out, "[layer3]");
    write_grid(out, m, 2, 2);
    line(out, "[boundrys]");
    write_grid(out, m, 3, 2);
    line(out, "[environment]");
    write_grid(out, m, 4, 1);
}

namespace {

// The maps a save writes: every block the level's own file holds and the map
// being played, so a level part that counts fewer maps (or none: a file
// without "number of maps: ") never loses one.  A map the level part counts
// that the file has no block for is left out: it reads as the empty map
// either way.  own_readable is false when the file cannot be opened.
std::vector<int> maps_to_write(const std::string& own_file, int current, bool& own_readable)
{
    level_file_class own;
    own_readable = own.open(own_file.c_str());
    std::vector<int> maps;
    if (own_readable) maps = map_block_numbers(own);
    if (current >= 1 && !std::binary_search(maps.begin(), maps.end(), current))
        maps.insert(std::upper_bound(maps.begin(), maps.end(), current), current);
    return maps;
}

// Reads block k of the level's own file into map; false when it is not there.
bool read_block_again(const std::string& own_file, int k, map_class& map)
{
    level_file_class own;
    return own.open(own_file.c_str()) && read_map_block(map, own, k);
}

}  // namespace

// Every map but the one being played is read again from the level's own
// file, which stays whole until the new file replaces it.
int save_lv2_file(const char* file)
{
    const std::string own_file = "levels and maps/" + level_to_start;
    const int current = current_level.current_map_index, counted = current_level.number_of_maps;
    bool own_readable = false;
    std::vector<int> maps = maps_to_write(own_file, current, own_readable);
    // Without the file, maps the level counts besides the one in play cannot be written.
    bool others_counted = counted >= 2 || (counted == 1 && current != 1);
    replace_file_class target;
    if ((!own_readable && others_counted) || !target.open(full_filename(file))) {
        file_error_box("unable to save map", file);
        return 1;
    }
    FILE* out = target.stream();
    write_level_part(out, current_level);
    std::unique_ptr<map_class> other;
    for (int k : maps) {
        if (k == current) {
            write_map_block(out, current_map, k);
            continue;
        }
        if (!other) other = std::make_unique<map_class>();
        // A map that cannot be read again is never written from other contents.
        if (!read_block_again(own_file, k, *other)) {
            target.abandon();
            file_error_box("unable to save map", file);
            return 1;
        }
        write_map_block(out, *other, k);
    }
    if (!target.commit()) {
        file_error_box("unable to save map", file);
        return 1;
    }
    show_saved_notice(current_level, file);
    return 0;
}
