// Every ramp of every map of every shipped level takes a bear that walks onto
// it: set down at rest on the floor just before the ramp's low end and held
// toward the ramp (no jump), the bear gets on the ramp and rises along it. A
// wall face at the low end (a solid cell under it, a stone beside it) would
// stop the walk, and only a jump would get the bear on.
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

// How the walk onto one ramp went.
struct ramp_walk_struct {
    bool set_down = false;  // a floor under the bear's place and no wall in its box
    bool got_on = false;    // the bear stood on the ramp
    int rise = 0;           // the most pixels its feet rose above the floor while on the ramp
    float stopped_x = 0;    // where the bear was at the end
};

const int walk_ticks = 90;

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

ramp_walk_struct walk_onto(game_session_class& s, const ramp_class& ramp)
{
    ramp_walk_struct walk;
    walk.set_down = set_down_before(ramp);
    float floor = player.get_bottom_edge();
    held_struct toward;
    (ramp.get_up_going_right() ? toward.right : toward.left) = true;
    for (int i = 0; i < walk_ticks && walk.set_down; i++) {
        s.tick(toward);
        if (player.ramp_id != ramp.id) continue;
        walk.got_on = true;
        walk.rise = std::max(walk.rise, (int)(floor - player.get_bottom_edge()));
    }
    walk.stopped_x = player.x;
    return walk;
}

// Nothing but the map itself in the bear's way: every enemy of the level is
// gone and the bear cannot be hurt.
void clear_the_way()
{
    for (level_enemy_struct& e : current_level.enemies) e.enemy.energy = 0;
}

class RampWalk : public ::testing::TestWithParam<std::string> {};

TEST_P(RampWalk, AWalkingBearGetsOnEveryRampAndRises)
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
            ramp_walk_struct walk = walk_onto(s, ramp);
            std::string where = level + " map " + std::to_string(m) + ", ramp " + std::to_string(ramp.id) +
                                " (cells " + std::to_string(ramp.bottom_x) + "," + std::to_string(ramp.bottom_y) +
                                " to " + std::to_string(ramp.top_x) + "," + std::to_string(ramp.top_y) + ")";
            EXPECT_TRUE(walk.set_down) << where << ": no floor to stand on, or a wall, just before the low end";
            EXPECT_TRUE(walk.got_on) << where << ": the bear stopped at x " << walk.stopped_x;
            EXPECT_GE(walk.rise, 8) << where << ": the bear rose only " << walk.rise << " pixels";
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
