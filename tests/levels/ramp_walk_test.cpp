// Every ramp of every map of every shipped level takes a bear that only
// walks: set down at rest on the floor just before the ramp's low end and held
// toward the ramp (no jump), the bear gets on the ramp, rises along it and
// walks on past its high end by a cell; held back the other way it comes down
// again and walks on past the low end by a cell.  A wall face at the low end
// (a solid cell under it, a stone beside it) would stop the walk up, and
// ground beyond the high end that the feet meet from inside its cell row would
// stop the bear just past the top; only a jump would free it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "level/level.h"
#include "level/map.h"
#include "level/map_file.h"
#include "level/tiles.h"
#include "shell/logic.h"
#include "tests/support/session.h"
#include "world/player.h"

namespace fs = std::filesystem;

namespace {

// Every level file of the built "levels and maps", the title level too.
std::vector<std::string> shipped_level_files()
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(std::string(KELVORAN_BUILD_DIR) + "/levels and maps", ec))
        if (e.path().extension() == ".lv2") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// How the walk over one ramp went.
struct ramp_walk_struct {
    bool set_down = false;    // a floor under the bear's place and no wall in its box
    bool got_on = false;      // the bear stood on the ramp
    int rise = 0;             // the most pixels its feet rose above the floor while on the ramp
    bool past_top = false;    // its centre went a cell past the high end
    bool past_foot = false;   // and back down, a cell past the low end
    float stopped_x = 0, stopped_y = 0;  // where the bear was when a leg ended short
};

// Five seconds of the logic tick for each way.
const int leg_ticks = 500;

// No cell under the bear's box stops it sideways or from above.
bool box_is_clear()
{
    for (int c = player.get_left_edge_int() / 16; c <= player.get_right_edge_int() / 16; c++)
        for (int r = player.get_top_edge_int() / 16; r <= player.get_bottom_edge_int() / 16; r++) {
            int code = block_type_at(c * 16, r * 16);
            if (is_left_wall_block(code) || is_right_wall_block(code) || is_ceiling_block(code)) return false;
        }
    return true;
}

// The bear at rest with its feet on the top of the cell row under the ramp's
// low end, one pixel column between its near edge and the ramp's first column.
bool set_down_before(const ramp_class& ramp)
{
    player.ladder_x = 0;
    player.get_off_ramp();
    player.x_velocity = player.y_velocity = 0;
    player.ducking = false;
    int floor_row = ramp.bottom_y + 1;
    player.y = (float)(floor_row * 16 - player.height - 1);
    if (ramp.get_up_going_right())
        player.x = (float)(ramp.get_left_edge() - player.width - 2);
    else
        player.x = (float)(ramp.get_right_edge() + 2);
    player.on_ground = true;
    return player.at_platform() && box_is_clear();
}

// The bear's centre column is a whole cell beyond the pixel column end_x, on
// the side the direction points to (+1 right, -1 left).
bool centre_a_cell_beyond(int end_x, int direction)
{
    return direction * (player.get_center_int() - end_x) > 16;
}

// Holds the direction until the centre is a cell past end_x or the leg's
// ticks run out; after_tick is called after every tick.  returns true when it got there
template <class F> bool hold_until_past(game_session_class& s, int direction, int end_x, F after_tick)
{
    held_struct toward;
    (direction > 0 ? toward.right : toward.left) = true;
    for (int i = 0; i < leg_ticks; i++) {
        s.tick(toward);
        after_tick();
        if (centre_a_cell_beyond(end_x, direction)) return true;
    }
    return false;
}

ramp_walk_struct walk_over(game_session_class& s, const ramp_class& ramp)
{
    ramp_walk_struct walk;
    walk.set_down = set_down_before(ramp);
    if (!walk.set_down) return walk;
    float floor = player.get_bottom_edge();
    int up = ramp.get_up_going_right() ? 1 : -1;
    walk.past_top = hold_until_past(s, up, ramp.get_top_map_x(), [&] {
        if (player.ramp_id != ramp.id) return;
        walk.got_on = true;
        walk.rise = std::max(walk.rise, (int)(floor - player.get_bottom_edge()));
    });
    if (walk.past_top) walk.past_foot = hold_until_past(s, -up, ramp.get_bottom_map_x(), [] {});
    walk.stopped_x = player.x;
    walk.stopped_y = player.y;
    return walk;
}

// Nothing but the map itself in the bear's way: every enemy of the level is
// gone and the bear cannot be hurt.
void clear_the_way()
{
    for (level_enemy_struct& e : current_level.enemies) e.enemy.energy = 0;
}

class RampWalk : public ::testing::TestWithParam<std::string> {};

TEST_P(RampWalk, AWalkingBearGoesUpOverAndBackDownEveryRamp)
{
    const std::string level = GetParam();
    game_session_class s;
    s.start();
    s.start_level(level);
    s.run("259");  // the countdown
    int maps = current_level.number_of_maps, ramps_walked = 0;
    for (int m = 1; m <= maps; m++) {
        if (m != current_level.get_current_map_index()) {
            ASSERT_EQ(load_map_from_level(m, "levels and maps/" + level), 0);
            current_level.current_map_index = m;
        }
        std::vector<ramp_class> ramps = current_map.ramps;
        for (const ramp_class& ramp : ramps) {
            clear_the_way();
            player.energy = (float)player.max_energy;
            ramp_walk_struct walk = walk_over(s, ramp);
            std::string where = level + " map " + std::to_string(m) + ", ramp " + std::to_string(ramp.id) +
                                " (cells " + std::to_string(ramp.bottom_x) + "," + std::to_string(ramp.bottom_y) +
                                " to " + std::to_string(ramp.top_x) + "," + std::to_string(ramp.top_y) + ")";
            std::string stopped = " (stopped at x " + std::to_string((int)walk.stopped_x) + ", y " +
                                  std::to_string((int)walk.stopped_y) + ")";
            EXPECT_TRUE(walk.set_down) << where << ": no floor to stand on, or a wall, just before the low end";
            if (!walk.set_down) continue;
            EXPECT_TRUE(walk.got_on) << where << ": the bear never got on" << stopped;
            EXPECT_GE(walk.rise, 8) << where << ": the bear rose only " << walk.rise << " pixels";
            EXPECT_TRUE(walk.past_top) << where << ": the bear did not get a cell past the high end" << stopped;
            EXPECT_TRUE(!walk.past_top || walk.past_foot)
                << where << ": the bear did not get back a cell past the low end" << stopped;
            ramps_walked++;
        }
    }
    RecordProperty("ramps", ramps_walked);
}

std::string test_name(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = fs::path(info.param).stem().string();
    for (char& c : name)
        if (!isalnum((unsigned char)c)) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, RampWalk, ::testing::ValuesIn(shipped_level_files()), test_name);

}  // namespace
