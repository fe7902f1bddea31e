// The levels the build ships: each loads cleanly in the game, its source
// comes back unchanged from its level file, the title level keeps the demo
// bear running, and the first level has what the later levels' tests need.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "level/level_file.h"
#include "level/map_file.h"
#include "level/tiles.h"
#include "platform/i_keywait.h"
#include "render/map_view.h"
#include "shell/paths.h"
#include "shell/round.h"
#include "tests/support/headless.h"
#include "tools/levels/level_output.h"
#include "tools/levels/source_build.h"
#include "tools/levels/source_reader.h"
#include "tools/levels/source_writer.h"
#include "world/player.h"

namespace fs = std::filesystem;

namespace {

// Sources are read from the source tree, while built level files are read from build_dir().
std::string sources_folder() { return std::string(KELVORAN_SOURCE_DIR) + "/tools/levels"; }
std::string levels_folder() { return build_dir() + "/levels and maps"; }

// Returns full paths, sorted because directory_iterator gives no fixed order; the extension to
// match includes its dot, as ".lv2".
std::vector<std::string> files_in(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == extension) found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

// A failed read is recorded as a non-fatal failure, and the empty text is still returned so the
// caller goes on.
std::string text_of(const std::string& path)
{
    std::string text;
    EXPECT_TRUE(read_whole_file(path, text)) << path;
    return text;
}

// The legend every level source shares; reverse and build both need it.
legend_class shared_legend()
{
    legend_class shared;
    source_error_struct error;
    EXPECT_TRUE(read_legend_file(text_of(sources_folder() + "/shared.legend"), "shared.legend", shared, error))
        << error.text();
    return shared;
}

// The bear's box at (x, y) lies on the map and no cell under it stops the bear.
bool bear_fits(const map_class& m, int x, int y)
{
    // The box is in pixels on 16-pixel cells, and its far edge must fall strictly inside the map:
    // a map 10 cells wide is 160 pixels, so x plus the bear's width may be at most 159.
    character_class bear;
    if (x < 0 || y < 0 || x + bear.width >= m.width * 16 || y + bear.height >= m.height * 16) return false;
    // Columns x/16 through (x + width)/16 inclusive are checked: with x 20 and a width of 14, the
    // box covers columns 1 and 2.
    for (int c = x / 16; c <= (x + bear.width) / 16; c++)
        for (int r = y / 16; r <= (y + bear.height) / 16; r++) {
            // Only ceiling and wall codes count, so a bear resting on a floor cell still fits.
            int code = (int)m.tiles[c][r].boundry;
            if (is_ceiling_block(code) || is_left_wall_block(code) || is_right_wall_block(code)) return false;
        }
    return true;
}

// True when any cell's boundary code satisfies which, checked over the whole grid.
bool has_code(const map_class& m, bool (*which)(uint32_t))
{
    for (int c = 0; c < m.width; c++)
        for (int r = 0; r < m.height; r++)
            if (which(m.tiles[c][r].boundry)) return true;
    return false;
}

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override { headless_start(32); }
    // current_map and current_level are shared and filled by the loads in these tests, so they are
    // emptied after each test.
    void TearDown() override
    {
        destroy_map_graphics();
        current_map.clear();
        current_level.enemies.clear();
        current_level.power_ups.clear();
        headless_stop();
    }
};

// The title level must be among the built files, and "01_first_steps.lv2" must sort first; each
// .level source must have a .lv2 with the same stem.
TEST_F(ShippedLevels, TheBuildMadeTheTitleLevelAndAPlayableOneThatSortsFirst)
{
    std::vector<std::string> made = files_in(levels_folder(), ".lv2");
    ASSERT_GE(made.size(), 2u);
    std::vector<std::string> names;
    for (const std::string& m : made) names.push_back(fs::path(m).filename().string());
    EXPECT_NE(std::find(names.begin(), names.end(), title_screen_level), names.end());
    EXPECT_EQ(names[0], "01_first_steps.lv2");
    for (const std::string& source : files_in(sources_folder(), ".level"))
        EXPECT_TRUE(fs::exists(levels_folder() + "/" + fs::path(source).stem().string() + ".lv2")) << source;
}

// Every level file loads as the game loads it, with no box of any kind, and
// holds nothing that would misbehave in play.
TEST_F(ShippedLevels, EveryLevelLoadsCleanlyAndEverythingInItIsWhereItCanBe)
{
    for (const std::string& path : files_in(levels_folder(), ".lv2")) {
        std::string name = fs::path(path).filename().string();
        SCOPED_TRACE(name);
        std::string relative = "levels and maps/" + name;
        // If the count of key waits goes up during the loads, a box waited for a key, which the
        // check after the map loop reports.
        int waits = key_waits_so_far();
        // current_level is reused for each file, so enemies and power-ups left by the previous
        // load are cleared first.
        current_level.enemies.clear();
        current_level.power_ups.clear();
        ASSERT_EQ(current_level.load(relative.c_str()), 0);
        level_class level = current_level;
        ASSERT_GE(level.number_of_maps, 1);
        std::vector<std::unique_ptr<map_class>> maps;
        for (int k = 1; k <= level.number_of_maps; k++) {
            // Each map k gets its own level_file_class opened afresh, because read_map_block looks
            // for block k; load_map_from_level then loads the same map into current_map, and every
            // background it names must have an image.
            level_file_class file;
            ASSERT_TRUE(file.open(relative.c_str()));
            maps.push_back(std::make_unique<map_class>());
            EXPECT_TRUE(read_map_block(*maps.back(), file, k)) << "no block for map " << k;
            ASSERT_EQ(load_map_from_level(k, relative), 0);  // tile and background pictures
            for (const background_struct& b : current_map.backgrounds)
                EXPECT_NE(b.image, nullptr) << "map " << k << ": " << b.file_name;
        }
        EXPECT_EQ(key_waits_so_far(), waits) << "a box was shown while the level loaded";

        bool exit_found = false;
        for (int k = 1; k <= level.number_of_maps; k++) {
            const map_class& m = *maps[k - 1];
            SCOPED_TRACE("map " + std::to_string(k));
            // A layer value of 0 is an empty cell; any other tile number on the three layers must
            // be listed in the map's tile_index.
            for (int c = 0; c < m.width; c++)
                for (int r = 0; r < m.height; r++)
                    for (int layer = 0; layer < 3; layer++) {
                        int t = m.tiles[c][r].layer[layer];
                        if (t == 0) continue;
                        bool listed = false;
                        for (const tile_refrence_struct& e : m.tile_index) listed = listed || e.number == t;
                        EXPECT_TRUE(listed) << "tile " << t << " at " << c << "," << r;
                    }
            for (const tile_refrence_struct& e : m.tile_index)
                EXPECT_TRUE(fs::exists(build_dir() + "/images/tiles/" + e.file_name)) << e.file_name;
            EXPECT_TRUE(bear_fits(m, m.spawn_x, m.spawn_y)) << "the bear starts in a wall or off the map";
            // One exit anywhere in the level's maps is enough.
            exit_found = exit_found || has_code(m, [](uint32_t code) { return code == (uint32_t)exit_block; });
        }
        // new_map 0 lands in the map that holds the door, and any other value is a 1-based map
        // number; the landing spot is checked in each map whose grid has door_block plus the
        // door's id.
        for (const door_struct& d : level.doors) {
            ASSERT_GE(d.new_map, 0) << "door " << d.id;
            ASSERT_LE(d.new_map, level.number_of_maps) << "door " << d.id;
            for (int k = 1; k <= level.number_of_maps; k++) {
                const map_class& m = *maps[k - 1];
                bool here = false;
                for (int c = 0; c < m.width; c++)
                    for (int r = 0; r < m.height; r++) here = here || m.tiles[c][r].boundry == (uint32_t)(door_block + d.id);
                if (!here) continue;
                const map_class& target = d.new_map == 0 ? m : *maps[d.new_map - 1];
                EXPECT_TRUE(bear_fits(target, d.spawn_x, d.spawn_y)) << "door " << d.id << " lands in a wall";
            }
        }
        for (const level_enemy_struct& e : level.enemies) {
            ASSERT_GE(e.map_number, 1);
            ASSERT_LE(e.map_number, level.number_of_maps);
            const map_class& m = *maps[e.map_number - 1];
            // The enemy's whole box must lie strictly inside the map's pixels, the same way
            // bear_fits checks the bear's box.
            EXPECT_TRUE(e.x >= 0 && e.y >= 0 && e.x + e.enemy.width < m.width * 16 && e.y + e.enemy.height < m.height * 16)
                << "enemy at " << e.x << "," << e.y;
        }
        // The title level may have no doors and, among codes up to 800999, no exit, camera or door
        // cells; every other level must have an exit.
        if (name == title_screen_level) {
            EXPECT_TRUE(level.doors.empty());
            for (const auto& m : maps)
                EXPECT_FALSE(has_code(*m, [](uint32_t code) {
                    int v = (int)code;
                    return code <= 800999 && (v == exit_block || v == free_camera_block || is_camera_block(v) || is_door_block(v));
                })) << "the demo's tile triggers never run";
        } else {
            EXPECT_TRUE(exit_found) << "a playable level needs an exit";
        }
    }
}

// A folder standing in for the game's, with the build's pictures.
class scratch_game_folder_class {
public:
    // A temporary root holding an empty "levels and maps" and a link to the build's images;
    // arg_string is pointed at a program path inside root, and the test then reads the written
    // file from under root. remove_all deletes the link, not the build's images.
    std::string root, exe;
    scratch_game_folder_class()
    {
        char name[] = "/tmp/kelvoran-levels-XXXXXX";
        root = mkdtemp(name);
        exe = root + "/kelvoran";
        fs::create_directory(root + "/levels and maps");
        fs::create_directory_symlink(build_dir() + "/images", root + "/images");
        arg_string = exe.c_str();
    }
    ~scratch_game_folder_class() { fs::remove_all(root); }
};

// The source of every shipped level is what the reverse of its level file
// writes; a source made with no earlier one builds the very same file.
TEST_F(ShippedLevels, EverySourceComesBackFromItsLevelFileAndBuildsItAgain)
{
    // Reverse with the source's own legend must give its text byte for byte; reverse with an empty
    // legend, read back, built and written must give the shipped file's bytes exactly.
    legend_class shared = shared_legend();
    for (const std::string& source_path : files_in(sources_folder(), ".level")) {
        std::string name = fs::path(source_path).stem().string() + ".lv2";
        SCOPED_TRACE(name);
        std::string text = text_of(source_path);
        source_level_struct source;
        source_error_struct error;
        ASSERT_TRUE(read_level_source(text, source_path, source, error)) << error.text();

        level_class level;
        std::vector<std::unique_ptr<map_class>> maps;
        std::string message;
        std::string built_path = levels_folder() + "/" + name;
        ASSERT_TRUE(read_level_file(built_path, level, maps, message)) << message;
        std::vector<const map_class*> list;
        for (const auto& m : maps) list.push_back(m.get());
        source_level_struct back;
        ASSERT_TRUE(source_of_level(level, list, shared, source.legend, back, message)) << message;
        EXPECT_EQ(source_text(back), text);

        source_level_struct fresh;
        ASSERT_TRUE(source_of_level(level, list, shared, {}, fresh, message)) << message;
        source_level_struct again;
        ASSERT_TRUE(read_level_source(source_text(fresh), "fresh", again, error)) << error.text();
        built_level_struct built;
        build_options_struct options;
        // Only the title level is built with title_level set.
        options.title_level = name == title_screen_level;
        ASSERT_TRUE(build_level(again, shared, options, built, error)) << error.text();
        scratch_game_folder_class folder;
        ASSERT_TRUE(write_level_file(built, name, message)) << message;
        EXPECT_EQ(text_of(folder.root + "/levels and maps/" + name), text_of(built_path));
        // arg_string is reset while folder still exists, before its destructor removes root.
        arg_string = "";
    }
}

// The title demo: the bear runs right, hops at random and whenever it is
// stopped. Without the enemies in its way it must still take 30 seconds (at
// the faster 100 ticks a second) to reach the drop at the scene's end, and
// fall out of the map there (which starts the demo again), never before it.
int last_column_with_ground(const map_class& m)
{
    // Rightmost column holding any platform cell, or -1; (c + 1) * 16 is then the first pixel past
    // the ground, 1600 for c = 99.
    for (int c = m.width - 1; c >= 0; c--)
        for (int r = 0; r < m.height; r++)
            if (is_platform_block((int)m.tiles[c][r].boundry)) return c;
    return -1;
}

TEST_F(ShippedLevels, TheTitleDemoBearRunsAtLeastThirtySecondsAndFallsOutOnlyPastTheEnd)
{
    // The tick cap is 60 seconds, 6000 ticks; fixed seeds make the random hops repeat from run to
    // run.
    const int ticks_per_second = 100;
    for (unsigned seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        player.init();
        ASSERT_EQ(load_map_from_level(1, "levels and maps/" + title_screen_level), 0);
        const int end_of_ground = (last_column_with_ground(current_map) + 1) * 16;
        ASSERT_LT(end_of_ground, current_map.width * 16) << "the scene ends in a drop";
        srand(seed);
        // counter counts down by one each tick; when it falls below 0 it is redrawn from 0 to 199
        // and the bear jumps, and the jump is released once counter is 80 or less, so a draw of
        // 150 holds the jump 70 ticks and a draw of 80 or less releases it at once.
        int counter = 100, fell = -1;
        for (int tick = 0; tick < 60 * ticks_per_second && fell < 0; tick++) {
            player.move_right();
            if (--counter < 0) {
                counter = rand() % 200;
                player.jump();
            }
            if (counter <= 80) player.release_jump();
            if (player.x_velocity == 0) player.jump();
            player.update_state();
            // Falling out means y has reached the map's height in pixels, which also ends the
            // loop.
            if (player.y >= current_map.height * 16) fell = tick;
        }
        ASSERT_GE(fell, 0) << "stuck at x " << player.x;
        // The fall must come past the last ground and no earlier than tick 3000.
        EXPECT_GE(player.get_left_edge_int(), end_of_ground) << "fell out before the scene's end";
        EXPECT_GE(fell, 30 * ticks_per_second);
    }
}

int count_enemies(const level_class& l, int type)
{
    int n = 0;
    for (const level_enemy_struct& e : l.enemies) n += e.type == type;
    return n;
}

// The first level is the one later tests play: it has every basic piece.
TEST_F(ShippedLevels, TheFirstLevelHasFloorsAPlankALadderARampThreeRedBearsAHeartAndTheExit)
{
    current_level.enemies.clear();
    current_level.power_ups.clear();
    ASSERT_EQ(current_level.load("levels and maps/01_first_steps.lv2"), 0);
    ASSERT_EQ(load_map_from_level(1, "levels and maps/01_first_steps.lv2"), 0);
    const map_class& m = current_map;
    EXPECT_TRUE(has_code(m, [](uint32_t c) { return c == 11; }));
    EXPECT_TRUE(has_code(m, [](uint32_t c) { return c == 1; }));
    EXPECT_TRUE(has_code(m, [](uint32_t c) { return c == (uint32_t)ladder_block; }));
    EXPECT_TRUE(has_code(m, [](uint32_t c) { return c == (uint32_t)exit_block; }));
    EXPECT_FALSE(m.ramps.empty());
    // Exactly three red bears; a heart may appear more than once, and the levelshot must be named
    // and present under images/levels.
    EXPECT_EQ(count_enemies(current_level, red_bear_type), 3);
    int hearts = 0;
    for (const power_up_struct& p : current_level.power_ups) hearts += p.type == power_up_heart_type;
    EXPECT_GE(hearts, 1);
    EXPECT_FALSE(current_level.levelshot.empty());
    EXPECT_TRUE(fs::exists(build_dir() + "/images/levels/" + current_level.levelshot));
}

}  // namespace
