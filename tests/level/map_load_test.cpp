// Loading a map block into current_map and putting the player and the camera on it.
#include <gtest/gtest.h>

#include <memory>

#include "level/map_file.h"
#include "platform/i_keywait.h"
#include "render/map_view.h"
#include "tests/level/temp_game_folder.h"
#include "tests/support/bmp_bytes.h"
#include "tests/support/headless.h"
#include "world/camera.h"
#include "world/player.h"

namespace {

class map_load_test : public HeadlessTest {
protected:
    std::unique_ptr<temp_game_folder_class> folder;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        folder = std::make_unique<temp_game_folder_class>();
        current_map.clear();
    }
    void TearDown() override
    {
        destroy_map_graphics();
        current_map.clear();
        folder.reset();
        HeadlessTest::TearDown();
    }
};

TEST_F(map_load_test, places_the_player_and_the_camera)
{
    folder->picture("images/tiles/a.bmp", 16, 16);
    std::string path = folder->level("l.lv2",
        "[////////////////]\n[map 1]\n[params]\nspawn x: 64\nspawn y: 32\ncamera start x: 10\n"
        "camera start y: 20\ncamera max x: 1.5\ncamera max y: -999\ncamera min x: -1\ncamera min y: 300\n"
        "[tile_index]\n1 \"a.bmp\"\n[ramp 3]\ntop x: 1\n");
    player.x_velocity = 3;
    player.y_velocity = -2;
    player.ramp_id = 3;
    camera.lock_x = 50;
    ASSERT_EQ(load_map_from_level(1, path), 0);
    EXPECT_FLOAT_EQ(player.x, 64);
    EXPECT_FLOAT_EQ(player.y, 32);
    EXPECT_FLOAT_EQ(player.x_velocity, 0);
    EXPECT_FLOAT_EQ(player.y_velocity, 0);
    EXPECT_EQ(player.ramp_id, -1);  // also though the new map has a ramp 3
    EXPECT_FLOAT_EQ(camera.x, 10);
    EXPECT_FLOAT_EQ(camera.y, 20);
    EXPECT_FLOAT_EQ(camera.max_x, 1.5f);
    EXPECT_FLOAT_EQ(camera.max_y, -999);
    EXPECT_FLOAT_EQ(camera.min_x, -1);
    EXPECT_FLOAT_EQ(camera.min_y, 300);
    EXPECT_FLOAT_EQ(camera.lock_x, 50);  // locks are left alone
    ASSERT_EQ(map_graphics.size(), 1u);  // the tile pictures were loaded
}

// Tile and background names that leave their folders are missing pictures,
// though a picture lies where they point: the tile gets the placeholder after
// its box, the background stays without a picture.
TEST_F(map_load_test, picture_names_that_leave_their_folders_are_missing)
{
    folder->picture("images/tiles/a.bmp", 16, 16);
    folder->picture("images/backgrounds/b.bmp", 32, 32);
    folder->picture("outside.bmp", 16, 16);
    std::string outside = folder->root + "/outside.bmp";
    std::string path = folder->level("l.lv2",
        "[map 1]\n[tile_index]\n1 \"a.bmp\"\n2 \"../../outside.bmp\"\n3 \"" + outside + "\"\n"
        "4 \"./a.bmp\"\n[background 1]\nimg: \"../../outside.bmp\"\n"
        "[background 2]\nimg: \"" + outside + "\"\n[background 3]\nimg: \"./b.bmp\"\n" + one_cell_grids());
    int waits = key_waits_so_far();
    ASSERT_EQ(current_map.load(path, 1), 0);
    EXPECT_EQ(key_waits_so_far(), waits + 2);  // "unable to load graphic" for tiles 2 and 3
    ASSERT_EQ(map_graphics.size(), 4u);
    EXPECT_TRUE(map_graphics[0].owned);
    EXPECT_FALSE(map_graphics[1].owned);
    EXPECT_FALSE(map_graphics[2].owned);
    EXPECT_TRUE(map_graphics[3].owned);
    ASSERT_EQ(current_map.backgrounds.size(), 3u);
    EXPECT_EQ(current_map.backgrounds[0].image, nullptr);
    EXPECT_EQ(current_map.backgrounds[1].image, nullptr);
    EXPECT_NE(current_map.backgrounds[2].image, nullptr);
    EXPECT_EQ(current_map.backgrounds[0].file_name, "../../outside.bmp");  // kept as the file gives it
}

// A tile picture whose header lies about its size, or that is cut short, is
// a picture that cannot be loaded: its box, then the placeholder.
TEST_F(map_load_test, tile_pictures_with_lying_headers_are_missing)
{
    bmp_bytes_struct huge;
    huge.width = huge.height = 65536;
    huge.pixel_bytes = 64;
    huge.write(folder->root + "/images/tiles/huge.bmp");
    bmp_bytes_struct cut;
    cut.pixel_bytes = 10;
    cut.write(folder->root + "/images/tiles/cut.bmp");
    bmp_bytes_struct good;
    good.write(folder->root + "/images/tiles/good.bmp");
    std::string path = folder->level("l.lv2",
        "[map 1]\n[tile_index]\n1 \"huge.bmp\"\n2 \"cut.bmp\"\n3 \"good.bmp\"\n" + one_cell_grids());
    int waits = key_waits_so_far();
    ASSERT_EQ(current_map.load(path, 1), 0);
    EXPECT_EQ(key_waits_so_far(), waits + 2);
    ASSERT_EQ(map_graphics.size(), 3u);
    EXPECT_FALSE(map_graphics[0].owned);
    EXPECT_FALSE(map_graphics[1].owned);
    EXPECT_TRUE(map_graphics[2].owned);
}

TEST_F(map_load_test, missing_file_moves_nothing)
{
    player.x = 7;
    camera.x = 9;
    current_map.title = "kept";
    int waits = key_waits_so_far();
    EXPECT_EQ(load_map_from_level(1, "levels and maps/none.lv2"), 1);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    EXPECT_FLOAT_EQ(player.x, 7);
    EXPECT_FLOAT_EQ(camera.x, 9);
    EXPECT_EQ(current_map.title, "kept");
}

TEST_F(map_load_test, missing_block_gives_the_empty_map_and_succeeds)
{
    std::string path = folder->level("l.lv2", "[map 2]\n[params]\ntitle: Two\n");
    current_map.title = "old";
    EXPECT_EQ(current_map.load(path, 1), 0);
    EXPECT_EQ(current_map.title, "Empty Map");
    EXPECT_EQ(load_map_from_level(1, path), 0);
    EXPECT_FLOAT_EQ(player.x, 48);
    EXPECT_FLOAT_EQ(player.y, 48);
}

TEST_F(map_load_test, old_map_3_remake_sets_its_fixed_values)
{
    old_map_3_remake();
    EXPECT_EQ(current_map.width, 180);
    EXPECT_EQ(current_map.height, 20);
    EXPECT_EQ(current_map.spawn_x, 32);
    EXPECT_EQ(current_map.spawn_y, 144);
    EXPECT_EQ(current_map.time_limit, 12000u);
    EXPECT_FLOAT_EQ(camera.y, 80);
    EXPECT_FLOAT_EQ(camera.lock_y, 80);
}

}  // namespace
