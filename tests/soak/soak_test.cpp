// Long sessions over the real tick, composing frames: every shipped level
// played for twenty thousand ticks with seeded random buttons (a frame every
// second tick), and the title demo for as many with the level chooser opened,
// left and opened again (a frame every tick).  Nothing the game keeps may
// grow without bound: the effect lists stay within what the level's enemies
// and power-ups can leave at once, the tile pictures match the map's tile
// index, the chooser lists each level once, and the heap in use comes back to
// the same size at the same point of every cycle.
//
// Each session is cut into shards, one test case each, that ctest runs side
// by side: a level's twenty thousand ticks into level_shards slices of
// consecutive ticks, the title's eight chooser cycles into title_shards runs
// of consecutive cycles.  A shard plays its session from the start up to the
// end of its own part, checking everything as the whole session did, but
// composes frames only on its own ticks: the ticks before them are a replay
// of the logic alone (a tenth of their time or less under the sanitizers, a
// quarter in the bear pit), which reaches the very state the whole session
// had there: the same buttons from the same seeds, the same draws of the
// game's rand().  Together the shards compose every frame of every session,
// and the last shard of each checks its whole session.
//
// That the replay reaches that state is checked too: each level's first
// slice (shard 0's ticks) and the title's first cycle are played twice, each
// time in a session of its own from the game's start, once with the frames
// composed as the whole session composes them and once replayed as a later
// shard replays them.  After every tick the two must hold the same state, a
// sum over the bear, the camera, the level's enemies, power-ups and doors,
// the map's drift, the effect lists, the score, the lives, the round's, the
// tick's and the menus' counters and the map index; at every thousandth tick
// (at each step of the title's cycle) the same values by name with the map's
// cells, and at the end the number the game's rand() gives next as well.  A
// drawing step that drew from rand() or changed what the game keeps fails
// them, naming the values that differ and the tick where they first do.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "level/level.h"
#include "level/level_list.h"
#include "level/map.h"
#include "render/awards.h"
#include "render/hud.h"
#include "render/map_view.h"
#include "shell/assets.h"
#include "shell/input.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "shell/menus.h"
#include "shell/notices.h"
#include "shell/round.h"
#include "shell/sound.h"
#include "shell/title_demo.h"
#include "shell/triggers.h"
#include "tests/support/headless.h"
#include "tests/support/session.h"
#include "tests/support/shards.h"
#include "world/camera.h"
#include "world/effects.h"
#include "world/player.h"
#include "world/score.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's own count of the bytes the program holds (its allocator
// replaces the one mallinfo2 reports on).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

const int ticks_per_level = 20000;
// The levels' runs compose a frame every second tick (each state is drawn
// within two ticks of reaching it), which halves their time under the sanitizers.
const int level_ticks_per_frame = 2;
const int title_demo_ticks = 20000;
const int chooser_cycles = 8;
// A level's shard composes the frames of 5000 ticks, a title shard those of
// two cycles: some 1 to 3 s each under the sanitizers, where the whole
// sessions took up to 17.
const int level_shards = 4;
const int title_shards = 4;

// The level files the build ships, the title level (the demo's) excepted, by name.
std::vector<std::string> shipped_levels()
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(build_dir() + "/levels and maps", ignored)) {
        std::string name = e.path().filename().string();
        if (e.path().extension() == ".lv2" && name != title_screen_level) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

size_t heap_in_use()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The most each effect list may hold at once in a level: a kill leaves one
// puff and at most eight drops, and a restart empties both; the enemies-left
// numbers of a run stay until the next kill after a restart; pickup pictures
// rise for a moment, but several runs' pickups may overlap.
struct list_bounds_struct {
    size_t poofs, blood_drops, bears_left_notif, picked_up_item, draw_one_ups;
};

list_bounds_struct bounds_of_the_level()
{
    size_t enemies = current_level.enemies.size(), power_ups = current_level.power_ups.size();
    return {enemies, 8 * enemies, 2 * enemies, 4 * power_ups + 4, power_ups};
}

// The largest size each list reached, recorded with the test's results.
list_bounds_struct peaks = {0, 0, 0, 0, 0};

void record_peaks()
{
    ::testing::Test::RecordProperty("peak_poofs", (int)peaks.poofs);
    ::testing::Test::RecordProperty("peak_blood_drops", (int)peaks.blood_drops);
    ::testing::Test::RecordProperty("peak_bears_left_notif", (int)peaks.bears_left_notif);
    ::testing::Test::RecordProperty("peak_picked_up_item", (int)peaks.picked_up_item);
    ::testing::Test::RecordProperty("peak_draw_one_ups", (int)peaks.draw_one_ups);
}

// Checks every bound once a tick; returns false at the first list over its bound.
bool lists_within(const list_bounds_struct& b, int tick)
{
    peaks.poofs = std::max(peaks.poofs, poofs.size());
    peaks.blood_drops = std::max(peaks.blood_drops, blood_drops.size());
    peaks.bears_left_notif = std::max(peaks.bears_left_notif, bears_left_notif.size());
    peaks.picked_up_item = std::max(peaks.picked_up_item, picked_up_item.size());
    peaks.draw_one_ups = std::max(peaks.draw_one_ups, draw_one_ups.size());
    struct row_struct { const char* name; size_t size, bound; };
    const row_struct rows[] = {
        {"poofs", poofs.size(), b.poofs},
        {"blood_drops", blood_drops.size(), b.blood_drops},
        {"bears_left_notif", bears_left_notif.size(), b.bears_left_notif},
        {"picked_up_item", picked_up_item.size(), b.picked_up_item},
        {"draw_one_ups", draw_one_ups.size(), b.draw_one_ups},
    };
    bool within = true;
    for (const row_struct& r : rows) {
        EXPECT_LE(r.size, r.bound) << r.name << " at tick " << tick;
        within = within && r.size <= r.bound;
    }
    EXPECT_EQ(map_graphics.size(), current_map.tile_index.size()) << "tile pictures at tick " << tick;
    return within && map_graphics.size() == current_map.tile_index.size();
}

// Random buttons held for a random while, as a restless player would: mostly
// on the move to the right, jumping and running often; X (the pause) never.
class restless_player_class {
public:
    explicit restless_player_class(unsigned seed) : random(seed) {}

    held_struct next()
    {
        if (left_ticks <= 0) {
            held = held_struct();
            held.right = chance(0.6);
            held.left = !held.right && chance(0.6);
            held.b = chance(0.4);
            held.y = chance(0.5);
            held.a = chance(0.2);
            held.up = chance(0.2);
            held.down = chance(0.15);
            left_ticks = std::uniform_int_distribution<int>(1, 30)(random);
        }
        left_ticks--;
        return held;
    }

private:
    std::mt19937 random;
    held_struct held;
    int left_ticks = 0;

    bool chance(double p) { return std::bernoulli_distribution(p)(random); }
};

// What the game keeps at a point of a session: the bear, the camera, the
// level's enemies, power-ups and doors, the map, the effect lists, the score
// and lives, the round's, the tick's and the menus' counters, the demo, the
// HUD's slide, the award jitter, the kill sounds' picks and the clock.  Each
// value is taken from its field (a float with every digit it needs), never
// from a struct's bytes, whose padding holds anything.  A digest sums every
// value it is given; a named one also keeps each value as text under its
// name, so that two can be told apart value by value.
struct named_value_struct {
    std::string name, value;
};

std::string text_of(int v) { return std::to_string(v); }
std::string text_of(unsigned long v) { return std::to_string(v); }
std::string text_of(unsigned long long v) { return std::to_string(v); }
std::string text_of(bool v) { return v ? "true" : "false"; }
std::string text_of(const std::string& v) { return v; }
std::string text_of(float v)
{
    std::ostringstream out;
    out << std::setprecision(std::numeric_limits<float>::max_digits10) << v;
    return out.str();
}

class digest_class {
public:
    const bool named;
    std::vector<named_value_struct> values;  // when named
    uint64_t sum = 14695981039346656037ull;  // FNV-1a over every value's bytes

    explicit digest_class(bool keep_names) : named(keep_names) {}

    template <class T> void add(const char* name, const T& v)
    {
        mix_in(v);
        if (named) values.push_back({name, text_of(v)});
    }
    // A field of a list's element, named as "enemies[3].x".
    template <class T> void add(const char* list, size_t k, const char* field, const T& v)
    {
        mix_in(v);
        if (named) values.push_back({std::string(list) + "[" + std::to_string(k) + "]." + field, text_of(v)});
    }

    void mix(uint64_t v, int bytes)
    {
        for (int b = 0; b < bytes; b++) {
            sum ^= (v >> (8 * b)) & 0xff;
            sum *= 1099511628211ull;
        }
    }

private:
    void mix_in(int v) { mix((uint32_t)v, 4); }
    void mix_in(unsigned long v) { mix(v, 8); }
    void mix_in(unsigned long long v) { mix(v, 8); }
    void mix_in(bool v) { mix(v ? 1 : 0, 1); }
    void mix_in(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits, 4);
    }
    void mix_in(const std::string& v)
    {
        for (char c : v) mix((unsigned char)c, 1);
        mix(v.size(), 8);
    }
};

// The name of one of the bear's and the enemies' pictures: a picture's
// address is the session's own, its name is the same in every session.
std::string picture_name(const BITMAP* picture)
{
    const struct { const char* name; const BITMAP* picture; } pictures[] = {
        {"bear1", bear1}, {"bear2", bear2}, {"bear3", bear3}, {"bear4", bear4},
        {"bear_duck", bear_duck}, {"bear_climb1", bear_climb1}, {"bear_climb2", bear_climb2},
        {"bear_in_air", bear_in_air}, {"bad_bear_pic1", bad_bear_pic1}, {"bad_bear_pic2", bad_bear_pic2},
        {"bad_bear2_pic1", bad_bear2_pic1}, {"bad_bear2_pic2", bad_bear2_pic2},
    };
    if (!picture) return "none";
    for (const auto& p : pictures)
        if (p.picture == picture) return p.name;
    return "another picture";
}

void add_player(digest_class& d)
{
    const character_class& p = player;
    const struct { const char* name; float value; } amounts[] = {
        {"player.x", p.x}, {"player.y", p.y}, {"player.x_velocity", p.x_velocity},
        {"player.y_velocity", p.y_velocity}, {"player.walk_speed", p.walk_speed},
        {"player.run_speed", p.run_speed}, {"player.max_speed", p.max_speed},
        {"player.climb_speed", p.climb_speed}, {"player.jump_speed", p.jump_speed},
        {"player.jump_release_brake", p.jump_release_brake}, {"player.acceleration", p.acceleration},
        {"player.drag", p.drag}, {"player.air_drag", p.air_drag}, {"player.ground_friction", p.ground_friction},
        {"player.energy", p.energy}, {"player.stomp_damage", p.stomp_damage},
    };
    for (const auto& a : amounts) d.add(a.name, a.value);
    const struct { const char* name; int value; } counts[] = {
        {"player.width", p.width}, {"player.height", p.height}, {"player.ramp_id", p.ramp_id},
        {"player.ladder_x", p.ladder_x}, {"player.move_direction", p.move_direction},
        {"player.max_energy", p.max_energy}, {"player.anim_counter", p.anim_counter},
        {"player.anim_delay", p.anim_delay}, {"player.invincibility_counter", p.invincibility_counter},
        {"player.knockback", p.knockback}, {"player.keys", p.keys},
    };
    for (const auto& c : counts) d.add(c.name, c.value);
    const struct { const char* name; bool value; } flags[] = {
        {"player.ducking", p.ducking}, {"player.facing_right", p.facing_right}, {"player.on_ground", p.on_ground},
        {"player.jump_armed", p.jump_armed}, {"player.been_in_map", p.been_in_map},
    };
    for (const auto& f : flags) d.add(f.name, f.value);
    d.add("bear (the player's picture)", picture_name(bear));
}

void add_camera(digest_class& d)
{
    const camera_class& c = camera;
    const struct { const char* name; float value; } fields[] = {
        {"camera.x", c.x}, {"camera.y", c.y}, {"camera.lock_x", c.lock_x}, {"camera.lock_y", c.lock_y},
        {"camera.min_x", c.min_x}, {"camera.min_y", c.min_y}, {"camera.max_x", c.max_x}, {"camera.max_y", c.max_y},
        {"camera.look_ahead", c.look_ahead}, {"camera.smooth_rate", c.smooth_rate},
        {"camera.player_in_center_x", c.player_in_center_x}, {"camera.player_in_center_y", c.player_in_center_y},
        {"camera.desired_offset_x", c.desired_offset_x}, {"camera.desired_offset_y", c.desired_offset_y},
        {"camera.min_offset_y", c.min_offset_y}, {"camera.max_offset_y", c.max_offset_y},
        {"camera.current_offset_x", c.current_offset_x}, {"camera.current_offset_y", c.current_offset_y},
        {"camera.smooth_x", c.smooth_x}, {"camera.smooth_y", c.smooth_y},
        {"camera_x", camera_x}, {"camera_y", camera_y},
    };
    for (const auto& f : fields) d.add(f.name, f.value);
}

void add_level(digest_class& d)
{
    d.add("current_level.title", current_level.title);
    d.add("current_level.current_map_index", current_level.current_map_index);
    d.add("current_level.number_of_maps", current_level.number_of_maps);
    d.add("current_level.enemies.size", current_level.enemies.size());
    for (size_t k = 0; k < current_level.enemies.size(); k++) {
        const level_enemy_struct& placed = current_level.enemies[k];
        const enemy_class& e = placed.enemy;
        d.add("enemies", k, "map_number", placed.map_number);
        d.add("enemies", k, "type", placed.type);
        d.add("enemies", k, "x", e.x);
        d.add("enemies", k, "y", e.y);
        d.add("enemies", k, "width", e.width);
        d.add("enemies", k, "height", e.height);
        d.add("enemies", k, "x_velocity", e.x_velocity);
        d.add("enemies", k, "y_velocity", e.y_velocity);
        d.add("enemies", k, "walk_speed", e.walk_speed);
        d.add("enemies", k, "facing_right", e.facing_right);
        d.add("enemies", k, "energy", e.energy);
        d.add("enemies", k, "damage", e.damage);
        d.add("enemies", k, "anim_counter", e.anim_counter);
        d.add("enemies", k, "anim_period", e.anim_period);
        d.add("enemies", k, "picture", picture_name(e.picture));
        d.add("enemies", k, "on_ground", e.on_ground);
        d.add("enemies", k, "walks_off_ledges", e.walks_off_ledges);
        d.add("enemies", k, "hurt_counter", e.hurt_counter);
        d.add("enemies", k, "knockback", e.knockback);
        d.add("enemies", k, "points", e.points);
    }
    d.add("current_level.power_ups.size", current_level.power_ups.size());
    for (size_t k = 0; k < current_level.power_ups.size(); k++) {
        const power_up_struct& u = current_level.power_ups[k];
        d.add("power_ups", k, "map_number", u.map_number);
        d.add("power_ups", k, "x", u.x);
        d.add("power_ups", k, "y", u.y);
        d.add("power_ups", k, "box_width", u.box_width);
        d.add("power_ups", k, "box_height", u.box_height);
        d.add("power_ups", k, "type", u.type);
        d.add("power_ups", k, "active", u.active);
    }
    d.add("current_level.doors.size", current_level.doors.size());
    for (size_t k = 0; k < current_level.doors.size(); k++) {
        d.add("doors", k, "id", current_level.doors[k].id);
        d.add("doors", k, "type", current_level.doors[k].type);
        d.add("doors", k, "new_map", current_level.doors[k].new_map);
    }
}

// The map in play: its size, camera limits and backgrounds' drift; with
// its cells, one sum over every cell of the grid (an opened door rewrites
// its cells), taken at the named points only: it reads the whole grid.
void add_map(digest_class& d, bool with_cells)
{
    d.add("current_map.title", current_map.title);
    d.add("current_map.width", current_map.width);
    d.add("current_map.height", current_map.height);
    d.add("current_map.camera_min_x", current_map.camera_min_x);
    d.add("current_map.camera_max_x", current_map.camera_max_x);
    d.add("current_map.camera_min_y", current_map.camera_min_y);
    d.add("current_map.camera_max_y", current_map.camera_max_y);
    d.add("current_map.tile_index.size", current_map.tile_index.size());
    for (size_t k = 0; k < current_map.backgrounds.size(); k++) {
        d.add("backgrounds", k, "x_pos", current_map.backgrounds[k].x_pos);
        d.add("backgrounds", k, "y_pos", current_map.backgrounds[k].y_pos);
    }
    if (!with_cells) return;
    digest_class cells(false);
    for (int column = 0; column < map_grid_width; column++)
        for (int row = 0; row < map_grid_height; row++) {
            const map_cell_struct& cell = current_map.tiles[column][row];
            for (int layer = 0; layer < 3; layer++) cells.mix(cell.layer[layer], 2);
            cells.mix(cell.boundry, 4);
            cells.mix(cell.environment, 2);
        }
    d.add("current_map.tiles (a sum over every cell)", (unsigned long long)cells.sum);
}

void add_effects(digest_class& d)
{
    d.add("poofs.size", poofs.size());
    for (size_t k = 0; k < poofs.size(); k++) {
        d.add("poofs", k, "counter", poofs[k].counter);
        d.add("poofs", k, "x", poofs[k].x);
        d.add("poofs", k, "y", poofs[k].y);
    }
    d.add("blood_drops.size", blood_drops.size());
    for (size_t k = 0; k < blood_drops.size(); k++) {
        const blood_drop_class& b = blood_drops[k];
        d.add("blood_drops", k, "x", b.x);
        d.add("blood_drops", k, "y", b.y);
        d.add("blood_drops", k, "x_velocity", b.x_velocity);
        d.add("blood_drops", k, "y_velocity", b.y_velocity);
        d.add("blood_drops", k, "life", b.life);
        d.add("blood_drops", k, "landed", b.landed);
    }
    d.add("bears_left_notif.size", bears_left_notif.size());
    for (size_t k = 0; k < bears_left_notif.size(); k++) {
        const num_of_bears_left_class& b = bears_left_notif[k];
        d.add("bears_left_notif", k, "x", b.x);
        d.add("bears_left_notif", k, "y", b.y);
        d.add("bears_left_notif", k, "counter", b.counter);
        d.add("bears_left_notif", k, "number", b.number);
    }
    d.add("picked_up_item.size", picked_up_item.size());
    for (size_t k = 0; k < picked_up_item.size(); k++) {
        const picked_up_item_struct& p = picked_up_item[k];
        d.add("picked_up_item", k, "x", p.x);
        d.add("picked_up_item", k, "y", p.y);
        d.add("picked_up_item", k, "counter", p.counter);
        d.add("picked_up_item", k, "type", p.type);
    }
    d.add("draw_one_ups.size", draw_one_ups.size());
    for (size_t k = 0; k < draw_one_ups.size(); k++) {
        d.add("draw_one_ups", k, "x", draw_one_ups[k].x);
        d.add("draw_one_ups", k, "y", draw_one_ups[k].y);
        d.add("draw_one_ups", k, "counter", draw_one_ups[k].counter);
    }
}

// The score, the lives, the round's counters, the tick's, the menus' and the rest.
void add_counters(digest_class& d)
{
    const struct { const char* name; int value; } counters[] = {
        {"player_score", player_score}, {"player_lives", player_lives},
        {"game_state", game_state}, {"pre_pause_gamestate", pre_pause_gamestate},
        {"finished_round_counter", finished_round_counter}, {"current_chain", current_chain},
        {"chain_award", chain_award}, {"chain_award_counter", chain_award_counter},
        {"killed_em_all_counter", killed_em_all_counter},
        {"pre_game_counter", pre_game_counter}, {"go_banner_counter", go_banner_counter},
        {"award_counter", award_counter}, {"ellapsed_time", ellapsed_time},
        {"time_left_in_round", time_left_in_round}, {"clock_time_suspended_at", clock_time_suspended_at},
        {"time_when_completed", time_when_completed}, {"time_to_kill_all_the_bears", time_to_kill_all_the_bears},
        {"num_of_enemies_left", num_of_enemies_left}, {"simultanious_kill", simultanious_kill},
        {"total_points_in_the_fer", total_points_in_the_fer}, {"total_enemies_killed", total_enemies_killed},
        {"ten_mili_seconds", ten_mili_seconds}, {"stupid_play_counter", stupid_play_counter},
        {"help_message_counter", help_message_counter},
        {"menu_number", menu_number}, {"menu_focus", menu_focus},
        {"hilight_transparency", hilight_transparency},
        {"smooth_stats_counter2_delay", smooth_stats_counter2_delay},
        {"smooth_stats_counter3_delay", smooth_stats_counter3_delay},
        {"this_rand_num1", this_rand_num1}, {"this_rand_num2", this_rand_num2},
        {"this_rand_num3", this_rand_num3}, {"this_rand_num4", this_rand_num4},
        {"last_played", last_played}, {"second_to_last_played", second_to_last_played},
        {"current_played", current_played},
    };
    for (const auto& c : counters) d.add(c.name, c.value);
    const struct { const char* name; bool value; } flags[] = {
        {"F_show_congrats_banner", F_show_congrats_banner}, {"F_draw_backgrounds", F_draw_backgrounds},
        {"release_a", release_a}, {"release_b", release_b}, {"release_x", release_x}, {"release_up", release_up},
        {"release_f1", release_f1}, {"release_f2", release_f2}, {"release_f6", release_f6},
        {"button_down_release", button_down_release}, {"button_up_release", button_up_release},
        {"button_a_release", button_a_release}, {"button_b_release", button_b_release},
        {"hilight_fade_direction", hilight_fade_direction},
    };
    for (const auto& f : flags) d.add(f.name, f.value);
    const struct { const char* name; float value; } amounts[] = {
        {"hilight_fade_rate", hilight_fade_rate},
        {"smooth_stats_counter", smooth_stats_counter}, {"smooth_stats_counter2", smooth_stats_counter2},
        {"smooth_stats_counter3", smooth_stats_counter3},
        {"smooth_stats_counter_helper", smooth_stats_counter_helper},
        {"smooth_stats_counter_helper2", smooth_stats_counter_helper2},
        {"smooth_stats_counter_helper3", smooth_stats_counter_helper3},
    };
    for (const auto& a : amounts) d.add(a.name, a.value);
    d.add("level_to_start", level_to_start);
    d.add("help_message_text", help_message_text);
    d.add("level_list.size", level_list.size());
}

// The digest of everything above but the game's rand(), which cannot be
// read without drawing from it; named and with the map's cells, or only summed.
digest_class state_of_the_game(bool named)
{
    digest_class d(named);
    add_player(d);
    add_camera(d);
    add_level(d);
    add_map(d, named);
    add_effects(d);
    add_counters(d);
    return d;
}

// The state at a point of a session, named by where it was taken.
struct checkpoint_struct {
    std::string where;
    std::vector<named_value_struct> values;
};

// What a session tells as it plays: each tick it runs (the pause menu's and
// the scripts' too), and its named points (every thousandth tick of a level,
// the steps of a title cycle).
struct soak_watch_struct {
    std::function<void()> after_each_tick;
    std::function<void(const std::string& where)> at;
};

// Watches one session: the sum of its state after every tick, the named
// state at its named points and after one tick chosen (the first at which
// another run's sums parted from this one's), and at the end the number the
// game's rand() gives next.  Reading that draws it, so it is read once,
// after the last tick: drawn earlier, the ticks after it would play another
// session than the whole one.
class session_log_class {
public:
    std::vector<uint64_t> sums;  // after each tick
    std::vector<checkpoint_struct> checkpoints;
    size_t named_tick = SIZE_MAX;  // the tick (from 0, of all the session ran) to take by name too
    checkpoint_struct at_named_tick;

    soak_watch_struct watch()
    {
        soak_watch_struct w;
        w.after_each_tick = [this] {
            sums.push_back(state_of_the_game(false).sum);
            if (sums.size() - 1 != named_tick) return;
            const std::string past =
                checkpoints.empty() ? "before its first named point" : "past \"" + checkpoints.back().where + "\"";
            at_named_tick = {"the session's tick " + std::to_string(named_tick) + " (menus' ticks counted), " + past,
                             state_of_the_game(true).values};
        };
        w.at = [this](const std::string& where) { take(where); };
        return w;
    }
    void take(const std::string& where) { checkpoints.push_back({where, state_of_the_game(true).values}); }
    void finish(const std::string& where)
    {
        take(where);
        checkpoints.back().values.push_back({"rand() drawn next", std::to_string(std::rand())});
    }
};

// Plays the soak's sessions over a started game session, composing frames
// as the whole session composes them, or not (the replay of the ticks before
// a shard's own); every tick checks the lists' bounds and the tile pictures.
class soak_player_class {
public:
    // Told of the session's ticks and named points; nothing by default.
    soak_watch_struct watch;

    explicit soak_player_class(game_session_class& played) : session(played) {}

    // Plays the level's ticks from the first up to ticks.end, those before
    // ticks.first replayed, with the restless player of seed 12345 and a
    // restart through the pause menu after each score reveal; the watch is
    // told of every thousandth tick.  returns the restarts
    int play_level(const std::string& level, const shard_part_struct& ticks)
    {
        session.start_level(level);
        list_bounds_struct bounds = bounds_of_the_level();
        restless_player_class restless(12345);
        int restarts = 0;
        for (int t = 0; t < ticks.end; t++) {
            replaying = t < ticks.first;
            if (game_state == finished_round_state && finished_round_counter == 0) {
                // The score reveal is over: the pause menu starts the level again.
                choose_in_the_pause_menu(2);
                if (::testing::Test::HasFatalFailure()) return restarts;
                EXPECT_EQ(game_state, pre_game_state);
                if (game_state != pre_game_state) return restarts;
                restarts++;
            }
            frames_on = t % level_ticks_per_frame == 0;
            tick(restless.next());
            ten_mili_seconds = ten_mili_seconds + 1;  // the round clock, as the timer runs it at 100 ticks a second
            bool within = lists_within(bounds, t);
            EXPECT_TRUE(within) << level;
            EXPECT_NE(game_state, title_screen_state) << level << " left for the title at tick " << t;
            if (!within || game_state == title_screen_state) return restarts;
            if (watch.at && (t + 1) % 1000 == 0) watch.at("tick " + std::to_string(t));
        }
        return restarts;
    }

    // The title demo with up and down pressed now and then (seed 777); every
    // cycle opens the chooser, plays its first level a little and goes back
    // to the title through the pause menu, which loads the whole game again.
    // Plays the cycles up to cycles.end, those before cycles.first replayed;
    // the watch is told of every thousandth demo tick, the demo's end and
    // each step of the cycle.  returns the heap in use after each cycle
    std::vector<size_t> play_title_cycles(const shard_part_struct& cycles)
    {
        std::vector<size_t> heap_after_cycle;
        const size_t levels = shipped_levels().size();
        EXPECT_GT(levels, 0u);
        if (levels == 0) return heap_after_cycle;
        list_bounds_struct bounds = bounds_of_the_level();
        std::mt19937 random(777);
        const int demo_ticks_per_cycle = title_demo_ticks / chooser_cycles;
        for (int cycle = 0; cycle < cycles.end; cycle++) {
            replaying = cycle < cycles.first;
            const std::string c = "cycle " + std::to_string(cycle);
            EXPECT_EQ(game_state, title_screen_state) << c;
            if (game_state != title_screen_state) return heap_after_cycle;
            for (int t = 0; t < demo_ticks_per_cycle; t++) {
                held_struct held;
                int roll = std::uniform_int_distribution<int>(0, 99)(random);
                held.up = roll == 0;
                held.down = roll == 1;
                tick(held);
                bool within = lists_within(bounds, t);
                EXPECT_TRUE(within) << c;
                EXPECT_EQ(game_state, title_screen_state) << c << " tick " << t;
                if (!within || game_state != title_screen_state) return heap_after_cycle;
                if (watch.at && ((t + 1) % 1000 == 0 || t + 1 == demo_ticks_per_cycle))
                    watch.at(c + " demo tick " + std::to_string(t));
            }
            focus_new_game();
            if (::testing::Test::HasFatalFailure()) return heap_after_cycle;
            play("1 a; 1");
            EXPECT_EQ(game_state, choose_level_state) << c;
            if (game_state != choose_level_state) return heap_after_cycle;
            EXPECT_EQ(level_list.size(), levels) << c;
            // The demo runs on behind the chooser while its focus moves.
            play("1 down; 30; 1 down; 30; 1 up; 30; 1 up; 30");
            EXPECT_EQ(level_list.size(), levels) << c;
            EXPECT_EQ(menu_focus, 1);
            if (watch.at) watch.at(c + " in the chooser");
            play("1 a; 1");
            EXPECT_NE(game_state, choose_level_state) << c;
            if (game_state == choose_level_state) return heap_after_cycle;
            EXPECT_TRUE(level_list.empty()) << "the list is released once a level starts";
            const int countdown = play_until([] { return game_state == playing_state; }, 400);
            EXPECT_GT(countdown, 0) << c;
            if (countdown <= 0) return heap_after_cycle;
            play("60 right; 1 right b; 40 right");
            if (watch.at) watch.at(c + " at play");
            choose_in_the_pause_menu(3);
            if (::testing::Test::HasFatalFailure()) return heap_after_cycle;
            EXPECT_EQ(game_state, title_screen_state) << c;
            if (game_state != title_screen_state) return heap_after_cycle;
            bounds = bounds_of_the_level();
            heap_after_cycle.push_back(heap_in_use());
        }
        return heap_after_cycle;
    }

private:
    game_session_class& session;
    // Whether the whole session composes a frame after the next ticks (the
    // level's loop sets it every tick, the title's leaves it on).
    bool frames_on = true;
    // Whether the next ticks are the replay before the shard's own.
    bool replaying = false;

    // A replayed tick composes its frame only when drawing it draws from the
    // game's rand(): the multi-kill award's text shakes by it while a kill
    // of three or more is told (from the tick that made it until a restart).
    // Every other drawing leaves the game as it was (the replay tests below
    // hold both to it).  Then the watch sees the tick's state.
    void after_a_tick()
    {
        if (replaying && frames_on && simultanious_kill >= 3) session.compose_frame();
        if (watch.after_each_tick) watch.after_each_tick();
    }

    // As session.tick, run and run_until, with frames as the whole session
    // composed them on the shard's own ticks.
    void tick(const held_struct& held)
    {
        session.compose_frames = frames_on && !replaying;
        session.tick(held);
        after_a_tick();
    }

    void play(const std::string& script)
    {
        session.compose_frames = frames_on && !replaying;
        session.run(script, [this] { after_a_tick(); });
    }

    int play_until(const std::function<bool()>& done, int limit)
    {
        session.compose_frames = frames_on && !replaying;
        return session.run_until([&] {
            after_a_tick();
            return done();
        }, limit);
    }

    // Up presses until the title menu's first item ("new game") has the focus.
    void focus_new_game()
    {
        for (int i = 0; i < 8 && menu_focus != 1; i++) play("1 up; 1");
        ASSERT_EQ(menu_focus, 1);
    }

    // From the round's end or from play: the pause menu's item (1 back,
    // 2 restart, 3 exit to the title) chosen with X, down presses and A.
    void choose_in_the_pause_menu(int item)
    {
        play("1 x; 1");
        ASSERT_EQ(game_state, paused_state);
        for (int i = 1; i < item; i++) play("1 down; 1");
        ASSERT_EQ(menu_focus, item);
        play("1 a; 1");
    }
};

class SoakTest : public ::testing::Test {
protected:
    game_session_class session;
    soak_player_class soak{session};

    void SetUp() override
    {
        peaks = list_bounds_struct{0, 0, 0, 0, 0};  // each case records its own
        session.start();
    }
};

// A level and the number of its shard.
class LevelSoakTest : public SoakTest, public ::testing::WithParamInterface<std::tuple<std::string, int>> {};

// The shard's slice of the level's twenty thousand ticks, after the ticks
// before it replayed.
TEST_P(LevelSoakTest, TwentyThousandTicksOfRandomButtons)
{
    const std::string level = std::get<0>(GetParam());
    const shard_part_struct ticks = part_of_shard(std::get<1>(GetParam()), level_shards, ticks_per_level);
    const int restarts = soak.play_level(level, ticks);
    RecordProperty("restarts_at_the_exit", restarts);
    RecordProperty("lives_left", player_lives);
    record_peaks();
}

// The level's file name without its extension: "01_first_steps".
std::string level_name_of(const std::string& file)
{
    std::string name;
    for (char c : file.substr(0, file.rfind('.')))
        name += isalnum((unsigned char)c) ? c : '_';
    return name;
}

// The level's name, then the shard's ticks: "01_first_steps_ticks_5000_to_9999".
std::string level_case_name(const ::testing::TestParamInfo<std::tuple<std::string, int>>& info)
{
    const shard_part_struct ticks = part_of_shard(std::get<1>(info.param), level_shards, ticks_per_level);
    return level_name_of(std::get<0>(info.param)) + "_ticks_" + std::to_string(ticks.first) + "_to_" +
           std::to_string(ticks.end - 1);
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, LevelSoakTest,
                         ::testing::Combine(::testing::ValuesIn(shipped_levels()), ::testing::Range(0, level_shards)),
                         level_case_name);

// The number of the shard.
class TitleSoakTest : public SoakTest, public ::testing::WithParamInterface<int> {};

// The shard's chooser cycles, after the cycles before them replayed.
TEST_P(TitleSoakTest, TitleDemoAndTheChooserOpenedAgainAndAgain)
{
    const shard_part_struct cycles = part_of_shard(GetParam(), title_shards, chooser_cycles);
    const std::vector<size_t> heap_after_cycle = soak.play_title_cycles(cycles);
    // The first cycles may still fill caches; from then on every cycle ends
    // with the heap it began with, give or take a little (after a cycle with
    // frames some 60 bytes more than after a replayed one: drawing keeps them).
    record_peaks();
    for (size_t k = 0; k < heap_after_cycle.size(); k++)
        RecordProperty("heap_after_cycle_" + std::to_string(k), std::to_string(heap_after_cycle[k]));
    const size_t slack = 64 * 1024;
    for (size_t k = 2; k < heap_after_cycle.size(); k++)
        EXPECT_LE(heap_after_cycle[k], heap_after_cycle[1] + slack)
            << "cycle " << k << ": " << heap_after_cycle[k] << " bytes in use against " << heap_after_cycle[1];
}

INSTANTIATE_TEST_SUITE_P(Shards, TitleSoakTest, ::testing::Range(0, title_shards),
                         [](const ::testing::TestParamInfo<int>& info) {
                             const shard_part_struct cycles = part_of_shard(info.param, title_shards, chooser_cycles);
                             return "cycles_" + std::to_string(cycles.first) + "_to_" + std::to_string(cycles.end - 1);
                         });

// ---- the replay against the frames --------------------------------------------

// One way of playing a session: with its frames, or replayed.
using session_play = std::function<void(soak_player_class&)>;

// Plays a session of its own from the game's start, as a shard's process
// starts it: the game's rand() as a program's is before anything seeds it
// (as srand(1) leaves it), the globals as start-up leaves them.  The log
// watches it, taking the state by name after its tick named_tick too, and
// at its end (named end) before the session is put away.
session_log_class log_of(const session_play& play, const std::string& end, size_t named_tick)
{
    std::srand(1);
    session_log_class log;
    log.named_tick = named_tick;
    game_session_class session;
    session.start();
    soak_player_class soak(session);
    soak.watch = log.watch();
    play(soak);
    log.finish(end);
    return log;
}

// returns each value a and b hold differently, as "name: a's value composed,
// b's value replayed", in a's order, then those only b holds
std::vector<std::string> differences(const checkpoint_struct& a, const checkpoint_struct& b)
{
    std::map<std::string, std::string> in_b;
    for (const named_value_struct& v : b.values) in_b[v.name] = v.value;
    std::map<std::string, bool> in_a;
    std::vector<std::string> found;
    for (const named_value_struct& v : a.values) {
        in_a[v.name] = true;
        auto other = in_b.find(v.name);
        const std::string value_b = other == in_b.end() ? "(none)" : other->second;
        if (value_b != v.value) found.push_back(v.name + ": " + v.value + " composed, " + value_b + " replayed");
    }
    for (const named_value_struct& v : b.values)
        if (!in_a.count(v.name)) found.push_back(v.name + ": (none) composed, " + v.value + " replayed");
    return found;
}

// The differences of two states at one point, the first forty of them a line each.
std::string told_differences(const checkpoint_struct& a, const checkpoint_struct& b)
{
    const std::vector<std::string> found = differences(a, b);
    const size_t most_told = 40;
    std::string told = std::to_string(found.size()) + " of " + std::to_string(a.values.size()) + " values differ";
    for (size_t k = 0; k < found.size() && k < most_told; k++) told += "\n  " + found[k];
    if (found.size() > most_told) told += "\n  ... and " + std::to_string(found.size() - most_told) + " more";
    return told;
}

// Plays a session with its frames composed and again replayed, each in a
// session of its own, and fails where the replay's state parts from the
// composed one's: at the first tick after which the sums of the two states
// differ, with every value that differs there (two more runs take them by
// name), else at the first named point where they differ (the map's cells
// and the game's next rand() are taken only there).  Later ticks differ for
// that alone.  named_points: as many as the session names, its end included.
void expect_replay_reaches_the_composed_state(const session_play& composed, const session_play& replayed,
                                              const std::string& end, size_t named_points)
{
    const session_log_class with_frames = log_of(composed, end, SIZE_MAX);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the session with its frames";
    const session_log_class without = log_of(replayed, end, SIZE_MAX);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the session replayed";
    ASSERT_EQ(with_frames.checkpoints.size(), named_points);
    ASSERT_EQ(without.checkpoints.size(), named_points);
    ASSERT_EQ(with_frames.sums.size(), without.sums.size()) << "ticks the sessions ran";
    ASSERT_GT(with_frames.sums.size(), 0u);
    const size_t parted =
        std::mismatch(with_frames.sums.begin(), with_frames.sums.end(), without.sums.begin()).first -
        with_frames.sums.begin();
    if (parted < with_frames.sums.size()) {
        const session_log_class a = log_of(composed, end, parted), b = log_of(replayed, end, parted);
        ASSERT_FALSE(a.at_named_tick.values.empty() || b.at_named_tick.values.empty())
            << "tick " << parted << " was not played again";
        ADD_FAILURE() << "the replay without frames parted from the session with them after "
                      << a.at_named_tick.where << " (of " << with_frames.sums.size() << " ticks): "
                      << told_differences(a.at_named_tick, b.at_named_tick);
        return;
    }
    for (size_t k = 0; k < named_points; k++) {
        ASSERT_EQ(with_frames.checkpoints[k].where, without.checkpoints[k].where);
        if (differences(with_frames.checkpoints[k], without.checkpoints[k]).empty()) continue;
        ADD_FAILURE() << "the replay without frames parted from the session with them at "
                      << with_frames.checkpoints[k].where << ": "
                      << told_differences(with_frames.checkpoints[k], without.checkpoints[k]);
        return;
    }
}

// A level's first slice, the ticks of shard 0, with its frames composed as
// the whole session and shard 0 compose them, and replayed as every later
// shard replays it: the replay is the whole session only if drawing neither
// draws from rand() nor changes what the game keeps.  Named at every
// thousandth tick and at the slice's end.
class LevelSoakReplayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelSoakReplayTest, ReplayOfTheFirstSliceReachesTheComposedState)
{
    const std::string level = GetParam();
    const shard_part_struct slice = part_of_shard(0, level_shards, ticks_per_level);
    const shard_part_struct replayed = {slice.end, slice.end};
    expect_replay_reaches_the_composed_state([&](soak_player_class& soak) { soak.play_level(level, slice); },
                                             [&](soak_player_class& soak) { soak.play_level(level, replayed); },
                                             "the slice's end, tick " + std::to_string(slice.end - 1),
                                             (size_t)(slice.end - slice.first) / 1000 + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, LevelSoakReplayTest, ::testing::ValuesIn(shipped_levels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return level_name_of(info.param); });

// The title's first chooser cycle, the first of shard 0, with its frames
// (every tick's) and replayed.  Named at demo ticks 999, 1999 and 2499, in
// the chooser, at play and back at the title.
TEST(TitleSoakReplayTest, ReplayOfTheFirstCycleReachesTheComposedState)
{
    const shard_part_struct first_cycle = {0, 1}, replayed = {1, 1};
    expect_replay_reaches_the_composed_state([&](soak_player_class& soak) { soak.play_title_cycles(first_cycle); },
                                             [&](soak_player_class& soak) { soak.play_title_cycles(replayed); },
                                             "cycle 0 back at the title", 6);
}

}  // namespace
