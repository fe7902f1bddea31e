// The map model: defaults, clear, resize, the list operations and the
// ownership of background pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "level/map.h"
#include "shell/paths.h"
#include "tests/support/headless.h"

// Checks every field and every grid cell of a map against the values a freshly built map has, so
// the construction and clear tests share one definition of the empty map.
static void expect_defaults(const map_class& m)
{
    EXPECT_EQ(m.title, "Empty Map");
    EXPECT_EQ(m.width, 20);
    EXPECT_EQ(m.height, 15);
    EXPECT_EQ(m.time_limit, 99999u);
    EXPECT_EQ(m.spawn_x, 48);
    EXPECT_EQ(m.spawn_y, 48);
    EXPECT_EQ(m.camera_start_x, 0);
    EXPECT_EQ(m.camera_start_y, 0);
    EXPECT_EQ(m.camera_max_x, -1.0f);
    EXPECT_EQ(m.camera_max_y, -1.0f);
    EXPECT_EQ(m.camera_min_x, -1.0f);
    EXPECT_EQ(m.camera_min_y, -1.0f);
    EXPECT_EQ(m.bg_color, 0);
    EXPECT_TRUE(m.tile_index.empty());
    EXPECT_EQ(m.num_of_tiles(), 0);
    EXPECT_TRUE(m.cameras.empty());
    EXPECT_TRUE(m.ramps.empty());
    EXPECT_TRUE(m.backgrounds.empty());
    // Counts cells with any layer, boundry or environment set; one count keeps a failure to a
    // single message instead of one per cell of 120000.
    int dirty = 0;
    for (int x = 0; x < map_grid_width; x++)
        for (int y = 0; y < map_grid_height; y++) {
            const map_cell_struct& c = m.tiles[x][y];
            dirty += c.layer[0] || c.layer[1] || c.layer[2] || c.boundry || c.environment;
        }
    EXPECT_EQ(dirty, 0);
}

// The grid is indexed tiles[column][row] with 300 rows per column, so cell (2, 7) lies 2 * 300 + 7
// cells from cell (0, 0); the size check shows all 400 x 300 = 120000 cells are stored inside the
// object itself.
TEST(MapModel, GridIsColumnMajorWithEveryCellInsideTheObject)
{
    // The map object carries its whole grid inline, so the tests here build it with make_unique on
    // the heap.
    auto m = std::make_unique<map_class>();
    EXPECT_EQ(&m->tiles[2][7] - &m->tiles[0][0], 2 * 300 + 7);
    EXPECT_EQ(sizeof m->tiles / sizeof(map_cell_struct), 120000u);
}

TEST(MapModel, ConstructionGivesTheEmptyMap)
{
    auto m = std::make_unique<map_class>();
    expect_defaults(*m);
    // The global current_map is checked too: it must also start as the empty map.
    expect_defaults(current_map);
}

// Every field is set away from its default, including the first cell (0, 0) and the last cell
// (399, 299), before clear must bring all of them back.
TEST(MapModel, ClearResetsEveryFieldAndEveryCell)
{
    auto m = std::make_unique<map_class>();
    m->title = "Caves";
    m->resize(300, 200);
    m->time_limit = 5;
    m->spawn_x = m->spawn_y = 7;
    m->camera_start_x = m->camera_start_y = 9;
    m->camera_max_x = m->camera_max_y = m->camera_min_x = m->camera_min_y = 3.0f;
    m->bg_color = 1234;
    m->tiles[0][0] = {{1, 2, 3}, 4, 5};
    m->tiles[399][299] = {{9, 9, 9}, 800999, 9};
    m->tiles[123][45].environment = 1;
    m->tile_index.push_back({1, "a.bmp"});
    m->add_empty_camera();
    m->add_empty_ramp();
    m->backgrounds.push_back(background_struct());
    m->clear();
    expect_defaults(*m);
}

// Width is clamped into 1..399 and height into 1..299, one less than the grid in each direction;
// e.g. (0, 500) gives (1, 299) and the most negative and most positive int give the same ends
// without overflowing.
TEST(MapModel, ResizeClampsToOneLessThanTheGridAndLeavesCells)
{
    struct { int w, h, width, height; } cases[] = {
        {0, 500, 1, 299},   {400, 300, 399, 299}, {399, 299, 399, 299}, {-5, -5, 1, 1},
        {1, 1, 1, 1},       {20, 15, 20, 15},     {180, 20, 180, 20},
        {-2147483647 - 1, 2147483647, 1, 299},
    };
    for (auto& c : cases) {
        auto m = std::make_unique<map_class>();
        m->tiles[10][10].layer[1] = 42;
        m->tiles[399][299].boundry = 3;
        m->resize(c.w, c.h);
        EXPECT_EQ(m->width, c.width) << c.w;
        EXPECT_EQ(m->height, c.height) << c.h;
        // Resize only changes the used area: cells inside and outside it keep their contents.
        EXPECT_EQ(m->tiles[10][10].layer[1], 42);
        EXPECT_EQ(m->tiles[399][299].boundry, 3u);
    }
}

// New ramps and camera zones start with id -1 and every coordinate or limit at -1, except the zone
// position which uses -999.
TEST(MapModel, EmptyRampAndZoneHaveTheirDefaults)
{
    auto m = std::make_unique<map_class>();
    m->add_empty_ramp();
    m->add_empty_camera();
    ASSERT_EQ(m->ramps.size(), 1u);
    const ramp_class& r = m->ramps[0];
    EXPECT_EQ(r.id, -1);
    EXPECT_EQ(r.bottom_x, -1);
    EXPECT_EQ(r.bottom_y, -1);
    EXPECT_EQ(r.top_x, -1);
    EXPECT_EQ(r.top_y, -1);
    ASSERT_EQ(m->cameras.size(), 1u);
    const camera_struct& z = m->cameras[0];
    EXPECT_EQ(z.id, -1);
    // A zone block without "x: " or "y: " keeps the camera's own position.
    EXPECT_EQ(z.x, -999.0f);
    EXPECT_EQ(z.y, -999.0f);
    for (float v : {z.lock_x, z.lock_y, z.min_x, z.max_x, z.min_y, z.max_y}) EXPECT_EQ(v, -1.0f);
}

TEST(MapModel, NumOfTilesCountsTheIndex)
{
    auto m = std::make_unique<map_class>();
    // Forty entries numbered 1..40 give a count of 40.
    for (int i = 0; i < 40; i++) m->tile_index.push_back({i + 1, "t.bmp"});
    EXPECT_EQ(m->num_of_tiles(), 40);
}

// Backgrounds load pictures from next to the executable; these tests put an
// executable path in a folder of their own with a few pictures in it.
class MapBackgroundTest : public HeadlessTest {
protected:
    // dir is the temporary folder; exe is the pretend executable path inside it.
    std::string dir, exe;
    void SetUp() override
    {
        HeadlessTest::SetUp();
        // mkdtemp replaces the XXXXXX in the buffer in place, so the buffer then holds the real
        // folder name.
        char pattern[] = "/tmp/kelvoran_map_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_EQ(system(("mkdir -p '" + dir + "/images/backgrounds'").c_str()), 0);
        exe = dir + "/kelvoran";
        // arg_string points into exe's buffer, so exe must stay alive and unchanged for as long as
        // pictures are loaded through it.
        arg_string = exe.c_str();
        // hill.bmp is 8 x 4 and sky.bmp 5 x 5, so a test can tell which picture a background holds
        // by its size.
        write_picture("hill.bmp", 8, 4, makecol(10, 200, 30));
        write_picture("sky.bmp", 5, 5, makecol(255, 0, 0));
        current_map.clear();
    }
    void TearDown() override
    {
        current_map.clear();
        HeadlessTest::TearDown();
        // Removal runs after the base teardown, once the map no longer holds pictures from the
        // folder.
        EXPECT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
    }
    // Writes a w x h picture of one colour under images/backgrounds; a failed save ends only this
    // helper, not the calling test.
    void write_picture(const char* name, int w, int h, int color)
    {
        BITMAP* b = create_bitmap(w, h);
        clear_to_color(b, color);
        std::string path = dir + "/images/backgrounds/" + name;
        ASSERT_EQ(save_bitmap(path.c_str(), b, nullptr), 0);
        destroy_bitmap(b);
    }
};

// Arguments go file name, loop x, loop y, x offset, y offset, rate, x speed, y speed; the final 77
// does not become the id, which stays -1, and positions start at 0.
TEST_F(MapBackgroundTest, AddEmptyBackgroundTakesItsArgumentsInOrder)
{
    current_map.add_empty_background("hill.bmp", true, false, 3, -4, 0.75f, 0.5f, -0.25f, 77);
    ASSERT_EQ(current_map.backgrounds.size(), 1u);
    const background_struct& bg = current_map.backgrounds[0];
    EXPECT_EQ(bg.file_name, "hill.bmp");
    ASSERT_NE(bg.image, nullptr);
    EXPECT_EQ(bg.image->w, 8);
    EXPECT_EQ(bg.image->h, 4);
    EXPECT_EQ(bg.id, -1);
    EXPECT_TRUE(bg.loop_x);
    EXPECT_FALSE(bg.loop_y);
    EXPECT_EQ(bg.x_offset, 3);
    EXPECT_EQ(bg.y_offset, -4);
    EXPECT_EQ(bg.rate, 0.75f);
    EXPECT_EQ(bg.x_speed, 0.5f);
    EXPECT_EQ(bg.y_speed, -0.25f);
    EXPECT_EQ(bg.x_pos, 0.0f);
    EXPECT_EQ(bg.y_pos, 0.0f);
}

// A background whose picture cannot be loaded is still added, with a null image, and its position
// still moves.
TEST_F(MapBackgroundTest, MissingPictureStaysInTheListAndStillDrifts)
{
    current_map.add_empty_background("no_such.bmp", false, false, 0, 0, 1.0f, 0.5f, 2.0f, 0);
    current_map.add_empty_background("sky.bmp", false, false, 0, 0, 1.0f, -1.0f, 0.0f, 0);
    ASSERT_EQ(current_map.backgrounds.size(), 2u);
    EXPECT_EQ(current_map.backgrounds[0].image, nullptr);
    EXPECT_NE(current_map.backgrounds[1].image, nullptr);
    // Each update adds the speed once: after ten ticks 0.5 gives 5, 2.0 gives 20 and -1.0 gives
    // -10.
    for (int tick = 0; tick < 10; tick++) current_map.update_backgrounds();
    EXPECT_FLOAT_EQ(current_map.backgrounds[0].x_pos, 5.0f);
    EXPECT_FLOAT_EQ(current_map.backgrounds[0].y_pos, 20.0f);
    EXPECT_FLOAT_EQ(current_map.backgrounds[1].x_pos, -10.0f);
    EXPECT_FLOAT_EQ(current_map.backgrounds[1].y_pos, 0.0f);
}

// The sanitizers catch a picture released twice, used after release or never released.
TEST_F(MapBackgroundTest, ClearReleasesEachPictureOnceAndASecondClearNothing)
{
    // The first entry has no picture, so clear must cope with a null image next to real ones.
    current_map.add_empty_background("nothing_here.bmp", true, false, 0, 0, 0.5f, 0, 0, 0);
    current_map.add_empty_background("hill.bmp", true, false, 0, 0, 1.0f, 0, 0, 0);
    current_map.add_empty_background("sky.bmp", true, false, 0, 0, 1.0f, 0, 0, 0);
    // Copied before clear; the copy shares the image handle that clear then releases.
    background_struct copy = current_map.backgrounds[2];
    current_map.clear();
    EXPECT_TRUE(current_map.backgrounds.empty());
    // A second clear on an already empty list must release nothing.
    current_map.clear();
    EXPECT_TRUE(current_map.backgrounds.empty());
    EXPECT_EQ(copy.file_name, "sky.bmp");  // a copy keeps its text; its handle is stale
}

// Destroying a copy must not release the picture still held by the list entry.
TEST_F(MapBackgroundTest, DestroyingACopyLeavesThePictureToTheListEntry)
{
    current_map.add_empty_background("sky.bmp", false, false, 0, 0, 1.0f, 0, 0, 0);
    {
        background_struct temporary = current_map.backgrounds[0];
        EXPECT_EQ(temporary.image, current_map.backgrounds[0].image);
    }
    BITMAP* picture = current_map.backgrounds[0].image;
    ASSERT_NE(picture, nullptr);
    // Pixel (2, 2) is still the red sky.bmp was filled with, so the picture survived the copy's
    // destruction.
    rgb_value c = pixel_rgb(picture, 2, 2);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
}

// Loading a new picture releases the old one; a failed load still records the new name and leaves
// the image null.
TEST_F(MapBackgroundTest, NewPictureReplacesTheOldOneWhichIsReleased)
{
    current_map.add_empty_background("hill.bmp", false, false, 0, 0, 1.0f, 0, 0, 0);
    background_struct& bg = current_map.backgrounds[0];
    load_background_picture(bg, "sky.bmp");
    EXPECT_EQ(bg.file_name, "sky.bmp");
    ASSERT_NE(bg.image, nullptr);
    EXPECT_EQ(bg.image->w, 5);
    load_background_picture(bg, "gone.bmp");
    EXPECT_EQ(bg.file_name, "gone.bmp");
    EXPECT_EQ(bg.image, nullptr);
}

// A map other than current_map must release its own pictures when destroyed; the sanitizers report
// any left over.
TEST_F(MapBackgroundTest, ASecondMapReleasesItsPicturesWhenDestroyed)
{
    auto other = std::make_unique<map_class>();
    other->add_empty_background("hill.bmp", false, false, 0, 0, 1.0f, 0, 0, 0);
    other->add_empty_background("sky.bmp", false, false, 0, 0, 1.0f, 0, 0, 0);
    ASSERT_NE(other->backgrounds[1].image, nullptr);
    other.reset();
}
