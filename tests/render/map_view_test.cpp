// The map view: loading tile pictures, the placeholder, drawing layers, and
// the same picture as the plain walk on random maps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "level/map.h"
#include "platform/i_keywait.h"
#include "render/map_view.h"
#include "shell/datafile.h"
#include "shell/loop.h"
#include "shell/paths.h"
#include "tests/render/plain_map_walk.h"
#include "tests/support/headless.h"
#include "world/camera.h"

// Colours exact in 16 bits.
static int red() { return makecol(248, 0, 0); }
static int green() { return makecol(0, 252, 0); }
static int blue() { return makecol(0, 0, 248); }
static int yellow() { return makecol(248, 252, 0); }
static int grey() { return makecol(128, 128, 128); }
static int backdrop() { return makecol(40, 80, 120); }

// Fixture that makes a fresh temporary directory with an images/tiles folder, points arg_string at
// a program path inside it and writes four solid pictures there, which the tests expect loading to
// find by bare file name. It resets the shared current_map, camera and buffer, and installs a grey
// 16 by 16 placeholder as empty.
class MapViewTest : public HeadlessTest {
protected:
    std::string dir, exe;
    // Owned by the fixture: TearDown releases the tile pictures first and only then destroys this.
    BITMAP* placeholder = nullptr;

    void SetUp() override
    {
        HeadlessTest::SetUp();
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array, not a
        // literal pointer.
        char pattern[] = "/tmp/kelvoran_tiles_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_EQ(system(("mkdir -p '" + dir + "/images/tiles'").c_str()), 0);
        exe = dir + "/kelvoran";
        // arg_string keeps exe's character pointer, which stays valid because exe is a member that
        // lives for the whole test.
        arg_string = exe.c_str();
        placeholder = create_bitmap(16, 16);
        clear_to_color(placeholder, grey());
        empty = placeholder;
        // current_map, camera and buffer are globals shared by every test, so each test starts
        // from a cleared state.
        current_map.clear();
        camera = camera_class();
        clear_to_color(buffer, backdrop());
        write_picture("red.bmp", 16, 16, red());
        write_picture("green.bmp", 16, 16, green());
        write_picture("blue32.bmp", 32, 32, blue());
        write_picture("yellow.bmp", 16, 16, yellow());
    }
    void TearDown() override
    {
        // Pictures go first while empty still names the placeholder; destroying the placeholder
        // before them would leave entries pointing at freed memory.
        destroy_map_graphics();
        current_map.clear();
        empty = nullptr;
        if (placeholder) destroy_bitmap(placeholder);
        HeadlessTest::TearDown();
        // EXPECT rather than ASSERT, so a failed removal is reported without skipping the rest of
        // TearDown.
        EXPECT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
    }
    void write_picture(const std::string& name, int w, int h, int color)
    {
        BITMAP* b = create_bitmap(w, h);
        clear_to_color(b, color);
        save_picture(name, b);
        destroy_bitmap(b);
    }
    void save_picture(const std::string& name, BITMAP* b)
    {
        // save_bitmap returns 0 on success; a failed ASSERT here returns only from this helper,
        // not from the calling test.
        ASSERT_EQ(save_bitmap((dir + "/images/tiles/" + name).c_str(), b, nullptr), 0);
    }
    // Every test that sets an index this way goes straight through load_map_graphics, so
    // map_graphics always matches the new index.
    void use_index(const std::vector<tile_refrence_struct>& index)
    {
        current_map.tile_index = index;
        load_map_graphics();
    }
};

// The list keeps one entry per index entry in index order, duplicates included. The one missing
// file costs exactly one key wait and gets the placeholder, and a 32 pixel picture keeps its own
// size.
TEST_F(MapViewTest, LoadKeepsOnePicturePerIndexEntryInOrder)
{
    int waits = key_waits_so_far();
    use_index({{5, "red.bmp"}, {9, "missing.bmp"}, {2, "blue32.bmp"}, {9, "green.bmp"}});
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    ASSERT_EQ(map_graphics.size(), 4u);
    int numbers[] = {5, 9, 2, 9};
    for (int k = 0; k < 4; k++) EXPECT_EQ(map_graphics[k].number, numbers[k]);
    EXPECT_EQ(map_graphics[1].bitmap, empty);
    EXPECT_EQ(map_graphics[2].bitmap->w, 32);
    EXPECT_EQ(getpixel(map_graphics[0].bitmap, 3, 3), red());
}

// Each missing file waits once, so two missing give two waits. The box is text length plus 40 wide
// and 40 high, centred: a text length of 140 on a 320 wide screen gives half_w 90, so the box
// spans x 70 to 250.
TEST_F(MapViewTest, EveryMissingFileShowsItsBoxAndWaitsForAKey)
{
    int waits = key_waits_so_far();
    use_index({{1, "gone1.bmp"}, {2, "red.bmp"}, {3, "gone2.bmp"}});
    EXPECT_EQ(key_waits_so_far(), waits + 2);
    EXPECT_EQ(map_graphics[0].bitmap, empty);
    EXPECT_EQ(map_graphics[2].bitmap, empty);

    // The box, presented on the screen: sized by its first line.
    FONT* f = font_or_builtin(font_small);
    int half_w = (text_length(f, "unable to load graphic") + 40) / 2;
    int x1 = SCREEN_W / 2 - half_w, x2 = SCREEN_W / 2 + half_w;
    int y1 = SCREEN_H / 2 - 20, y2 = SCREEN_H / 2 + 20;
    int box = makecol(64, 16, 0);
    EXPECT_EQ(getpixel(screen, x1, y1), box);
    EXPECT_EQ(getpixel(screen, x2, y2), box);
    EXPECT_NE(getpixel(screen, x1 - 1, y1), box);
    EXPECT_NE(getpixel(screen, x2, y2 + 1), box);
    // The first line is looked for inside the box in a band of text height starting t/2+7 above
    // the centre; the file name is looked for in white across the full width, 12 rows lower.
    int first = 0, name = 0, t = text_height(f);
    for (int y = SCREEN_H / 2 - t / 2 - 7; y < SCREEN_H / 2 - t / 2 - 7 + t; y++)
        for (int x = x1; x <= x2; x++) first += getpixel(screen, x, y) == makecol(255, 160, 128);
    for (int y = SCREEN_H / 2 - t / 2 + 5; y < SCREEN_H / 2 - t / 2 + 5 + t; y++)
        for (int x = 0; x < SCREEN_W; x++) name += getpixel(screen, x, y) == makecol(255, 255, 255);
    EXPECT_GT(first, 0);
    EXPECT_GT(name, 0);
}

// Reloading over entries that hold the placeholder, then destroying, must never free it; reading
// its pixel afterwards would touch freed memory if it had been.
TEST_F(MapViewTest, ReloadingAndDestroyingSpareThePlaceholder)
{
    use_index({{1, "red.bmp"}, {2, "gone.bmp"}});
    use_index({{1, "gone.bmp"}, {2, "green.bmp"}});
    destroy_map_graphics();
    EXPECT_TRUE(map_graphics.empty());
    EXPECT_EQ(getpixel(placeholder, 0, 0), grey());  // still alive for the sanitizers
}

// With empty cleared first, placeholder entries no longer compare equal to it, and the list must
// still be emptied.
TEST_F(MapViewTest, DestroyAfterTheDatafileIsGoneReleasesOnlyLoadedPictures)
{
    use_index({{1, "red.bmp"}, {2, "gone.bmp"}});
    empty = nullptr;  // shutdown unloads the datafile before the tile pictures
    destroy_map_graphics();
    EXPECT_TRUE(map_graphics.empty());
}

// With no placeholder the missing entry holds null; drawing it reports 0 yet changes nothing, and
// an unknown number 77 also draws nothing.
TEST_F(MapViewTest, MissingFileWithoutAPlaceholderDrawsNothing)
{
    empty = nullptr;
    use_index({{1, "gone.bmp"}});
    EXPECT_EQ(map_graphics[0].bitmap, nullptr);
    current_map.tiles[0][0].layer[0] = 1;
    current_map.tiles[1][0].layer[0] = 77;
    draw_map_layer(1, 0, 0);
    EXPECT_EQ(draw_tile(buffer, 0, 0, 0), 0);
    EXPECT_EQ(getpixel(buffer, 0, 0), backdrop());
    EXPECT_EQ(getpixel(buffer, 16, 0), backdrop());
}

// draw_tile picks by position in map_graphics, not by tile number, and returns 1 for -1, for one
// past the end and for an empty list. A 16 pixel picture at 10,20 covers up to 25,35, so 26,36
// stays backdrop.
TEST_F(MapViewTest, DrawTileDrawsAListPositionOnly)
{
    EXPECT_EQ(draw_tile(buffer, 0, 0, 0), 1);  // empty list
    use_index({{7, "red.bmp"}, {3, "green.bmp"}});
    struct { int position, result, color; } cases[] = {
        {-1, 1, backdrop()}, {2, 1, backdrop()}, {0, 0, red()}, {1, 0, green()},
    };
    for (auto& c : cases) {
        clear_to_color(buffer, backdrop());
        EXPECT_EQ(draw_tile(buffer, c.position, 10, 20), c.result) << c.position;
        EXPECT_EQ(getpixel(buffer, 10, 20), c.color) << c.position;
        EXPECT_EQ(getpixel(buffer, 25, 35), c.color) << c.position;
        EXPECT_EQ(getpixel(buffer, 26, 36), backdrop()) << c.position;
    }
}

// One drawing case: cells to set, a layer and camera, and pixels to check.
struct cell_set_struct { int x, y, layer, number; };
// The colour is a function so it is computed when the pixel is checked.
struct pixel_struct { int x, y; int (*color)(); };
// A case sets layer slots given as 1 to 3, draws one layer at a camera position and checks named
// pixels.
struct draw_case_struct {
    const char* what;
    std::vector<cell_set_struct> cells;
    int layer, cam_x, cam_y;
    std::vector<pixel_struct> pixels;
};

// A cell x,y lands at x*16-cam_x, y*16-cam_y: cell 2,1 with camera 20,-4 starts at 12,20. A 32
// pixel picture at cell 1,1 with camera 40,40 starts at -24,-24 and so covers 0 to 7. Layer
// numbers below 1 or above 3 fall back to 1 or 3.
TEST_F(MapViewTest, LayersShowTheFirstMatchingEntryAndThePlaceholderElsewhere)
{
    std::vector<draw_case_struct> cases = {
        {"a tile at its cell", {{1, 1, 1, 5}}, 1, 0, 0,
         {{16, 16, red}, {31, 31, red}, {32, 32, backdrop}, {15, 16, backdrop}}},
        {"the first of two entries with one number wins", {{0, 0, 1, 9}}, 1, 0, 0, {{0, 0, green}}},
        {"an unknown number shows the placeholder", {{0, 0, 1, 1234}}, 1, 0, 0, {{5, 5, grey}}},
        {"number 0 draws nothing", {{0, 0, 1, 0}}, 1, 0, 0, {{5, 5, backdrop}}},
        {"layer 0 draws layer 1", {{0, 0, 1, 5}, {0, 0, 3, 9}}, 0, 0, 0, {{0, 0, red}}},
        {"layer 7 draws layer 3", {{0, 0, 1, 5}, {0, 0, 3, 9}}, 7, 0, 0, {{0, 0, green}}},
        {"layer 2 reads its own slot", {{0, 0, 1, 5}, {0, 0, 2, 11}}, 2, 0, 0, {{0, 0, yellow}}},
        {"the camera moves the map left and up", {{2, 1, 1, 5}}, 1, 20, -4,
         {{12, 20, red}, {27, 35, red}, {11, 20, backdrop}, {12, 19, backdrop}}},
        {"a large picture from outside the view reaches in", {{1, 1, 1, 2}}, 1, 40, 40,
         {{0, 0, blue}, {7, 7, blue}, {8, 8, backdrop}}},
        {"a large picture left of the map's top corner", {{0, 0, 1, 2}}, 1, 30, 31,
         {{0, 0, blue}, {1, 0, blue}, {2, 0, backdrop}, {0, 1, backdrop}}},
        {"a large picture is covered by the cells right and below",
         {{2, 2, 1, 2}, {3, 2, 1, 5}, {2, 3, 1, 9}, {3, 3, 1, 11}}, 1, 0, 0,
         {{32, 32, blue}, {47, 47, blue}, {48, 32, red}, {32, 48, green}, {48, 48, yellow}}},
        {"a large picture shows through where later cells are empty", {{2, 2, 1, 2}}, 1, 0, 0,
         {{63, 63, blue}, {64, 64, backdrop}}},
        {"a cell beyond the used area is not drawn", {{20, 0, 1, 5}, {19, 14, 1, 5}}, 1, 0, 0,
         {{304, 224, red}}},
        {"the view's far edge", {{19, 14, 1, 5}}, 1, 0, 0, {{319, 239, red}, {304, 224, red}}},
    };
    for (auto& c : cases) {
        current_map.clear();
        // Number 9 appears twice, green before red, so the green-checking case shows the first
        // matching entry wins.
        use_index({{5, "red.bmp"}, {9, "green.bmp"}, {9, "red.bmp"}, {2, "blue32.bmp"}, {11, "yellow.bmp"}});
        // Slots are 0-based, hence layer minus one.
        for (auto& s : c.cells) current_map.tiles[s.x][s.y].layer[s.layer - 1] = (uint16_t)s.number;
        clear_to_color(buffer, backdrop());
        draw_map_layer(c.layer, c.cam_x, c.cam_y);
        for (auto& p : c.pixels)
            EXPECT_EQ(getpixel(buffer, p.x, p.y), p.color()) << c.what << " at " << p.x << "," << p.y;
    }
}

// After clear the index is empty, so any nonzero number, even the largest 16-bit 65535, shows the
// placeholder.
TEST_F(MapViewTest, AnEmptyIndexShowsThePlaceholderForEveryNumber)
{
    load_map_graphics();
    current_map.tiles[0][0].layer[0] = 1;
    current_map.tiles[1][0].layer[0] = 65535;
    draw_map_layer(1, 0, 0);
    EXPECT_EQ(getpixel(buffer, 0, 0), grey());
    EXPECT_EQ(getpixel(buffer, 16, 0), grey());
}

// Numbers are matched against the index as it is at draw time and mapped to pictures by position:
// 9 now matches entry 0 and shows red, while 5 now matches only entry 2, which has no loaded
// picture, so it shows the placeholder.
TEST_F(MapViewTest, AnIndexChangedAfterLoadingIsFollowed)
{
    use_index({{5, "red.bmp"}, {9, "green.bmp"}});
    current_map.tiles[0][0].layer[0] = 9;
    current_map.tiles[1][0].layer[0] = 5;
    current_map.tile_index[0].number = 9;  // entry 0 now comes first for 9
    current_map.tile_index.push_back({5, "yellow.bmp"});  // no picture loaded for it
    draw_map_layer(1, 0, 0);
    EXPECT_EQ(getpixel(buffer, 0, 0), red());
    EXPECT_EQ(getpixel(buffer, 16, 0), grey());
}

// 10.9 truncates to 10 and -3.7 to -3, so cell 0,0 covers x -10 to 5 and y 3 to 18, which the five
// checks bracket on every side.
TEST_F(MapViewTest, DrawMapTruncatesTheCameraObjectsPosition)
{
    use_index({{5, "red.bmp"}});
    current_map.tiles[0][0].layer[0] = 5;
    camera.x = 10.9f;
    camera.y = -3.7f;
    camera_x = 500.0f;  // the published copy is not what the map view reads
    draw_map();
    EXPECT_EQ(getpixel(buffer, 0, 3), red());
    EXPECT_EQ(getpixel(buffer, 5, 18), red());
    EXPECT_EQ(getpixel(buffer, 6, 3), backdrop());
    EXPECT_EQ(getpixel(buffer, 0, 2), backdrop());
    EXPECT_EQ(getpixel(buffer, 0, 19), backdrop());
}

// Each layer sits in its own column; both draw calls run so each switch can be seen on its own.
TEST_F(MapViewTest, LayerSwitchesLeaveTheirLayerOut)
{
    use_index({{5, "red.bmp"}, {9, "green.bmp"}, {11, "yellow.bmp"}});
    current_map.tiles[0][0].layer[0] = 5;
    current_map.tiles[1][0].layer[1] = 9;
    current_map.tiles[2][0].layer[2] = 11;
    struct { bool l1, l2, l3; } cases[] = {
        {1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {0, 0, 0},
    };
    for (auto& c : cases) {
        F_draw_map_layer_1 = c.l1;
        F_draw_map_layer_2 = c.l2;
        F_draw_map_layer_3 = c.l3;
        clear_to_color(buffer, backdrop());
        draw_map();
        draw_map_front_layer();
        EXPECT_EQ(getpixel(buffer, 0, 0), c.l1 ? red() : backdrop());
        EXPECT_EQ(getpixel(buffer, 16, 0), c.l2 ? green() : backdrop());
        EXPECT_EQ(getpixel(buffer, 32, 0), c.l3 ? yellow() : backdrop());
    }
    // The switches are globals; restoring them keeps later tests unaffected.
    F_draw_map_layer_1 = F_draw_map_layer_2 = F_draw_map_layer_3 = true;
}

// look_ahead is set so the test shows clear_camera leaves it alone.
TEST_F(MapViewTest, ClearCameraZeroesPositionLocksAndLimits)
{
    camera.x = 5;
    camera.y = 6;
    camera.lock_x = camera.lock_y = -1;
    camera.min_x = camera.min_y = camera.max_x = camera.max_y = -1;
    camera.look_ahead = 99;
    clear_camera();
    for (float v : {camera.x, camera.y, camera.lock_x, camera.lock_y, camera.min_x, camera.min_y,
                    camera.max_x, camera.max_y})
        EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(camera.look_ahead, 99.0f);
}

// Position is clamped to 0 up to width*16-320 and height*16-240: width 40 gives a limit of 320, so
// 400 and 320.5 become 320. A map smaller than the view gives a limit below 0, and the camera ends
// at 0. Values inside the range, like 0.25, are kept unrounded.
TEST_F(MapViewTest, KeepCameraInMapClampsIntoTheUsedArea)
{
    struct { int w, h; float x, y, ex, ey; } cases[] = {
        {20, 15, -5, -7, 0, 0},       {20, 15, 10, 10, 0, 0},    {40, 30, 100, 100, 100, 100},
        {40, 30, 400, 300, 320, 240}, {40, 30, -1, 250, 0, 240}, {10, 5, 50, 50, 0, 0},
        {40, 30, 320.5f, 0.25f, 320, 0.25f},
    };
    for (auto& c : cases) {
        current_map.width = c.w;
        current_map.height = c.h;
        camera.x = c.x;
        camera.y = c.y;
        keep_camera_in_map();
        EXPECT_EQ(camera.x, c.ex) << c.w << " " << c.x;
        EXPECT_EQ(camera.y, c.ey) << c.h << " " << c.y;
    }
}

// Random maps drawn both ways must agree on every pixel.
TEST_F(MapViewTest, RandomMapsLookExactlyLikeThePlainWalk)
{
    // A fixed seed keeps every round reproducible.
    std::mt19937 rng(20240611);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    // Pictures with holes of the mask colour, so covering order shows.
    const int picture_count = 6;
    for (int p = 0; p < picture_count; p++) {
        // Odd pictures are 32 pixels, so large pictures overlap their neighbours.
        int side = p % 2 ? 32 : 16;
        BITMAP* b = create_bitmap(side, side);
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++)
                putpixel(b, x, y, uniform(0, 3) == 0 ? makecol(255, 0, 255)
                                                      : makecol(uniform(0, 255), uniform(0, 255), uniform(0, 255)));
        save_picture("p" + std::to_string(p) + ".bmp", b);
        destroy_bitmap(b);
    }
    BITMAP* reference = create_bitmap(SCREEN_W, SCREEN_H);
    // A 24 by 20 placeholder with a magenta border, so a placeholder larger than a cell and partly
    // transparent is compared too.
    BITMAP* big_placeholder = create_bitmap(24, 20);
    clear_to_color(big_placeholder, makecol(255, 0, 255));
    rectfill(big_placeholder, 2, 2, 21, 17, makecol(200, 100, 50));

    for (int round = 0; round < 40; round++) {
        current_map.clear();
        empty = round % 5 == 4 ? big_placeholder : placeholder;
        std::vector<tile_refrence_struct> index;
        int entries = uniform(0, 12);
        for (int k = 0; k < entries; k++) {
            // The range includes picture_count, and no picture p6 is written.
            int file = uniform(0, picture_count);  // picture_count: a missing file
            index.push_back({uniform(1, 20), "p" + std::to_string(file) + ".bmp"});
        }
        // 70000 is above 65535, the largest 16-bit cell value.
        if (round % 7 == 0) index.push_back({70000, "p0.bmp"});  // never matches a 16-bit cell
        use_index(index);

        // Rounds 19 and 39 use the largest size, 400 by 300 cells.
        bool full = round % 20 == 19;
        current_map.width = full ? 400 : uniform(1, 90);
        current_map.height = full ? 300 : uniform(1, 70);
        int density = uniform(1, 4);
        for (int x = 0; x < current_map.width; x++)
            for (int y = 0; y < current_map.height; y++)
                for (int l = 0; l < 3; l++)
                    if (uniform(0, 4) < density)
                        current_map.tiles[x][y].layer[l] = (uint16_t)(uniform(0, 9) ? uniform(0, 24) : uniform(0, 65535));
        // Cells beyond the used area must stay hidden.
        if (current_map.width < 400) current_map.tiles[current_map.width][0].layer[0] = 1;

        for (int view = 0; view < 4; view++) {
            // Camera ranges run past both map edges, so views off the map are covered.
            int cam_x = uniform(-400, current_map.width * 16 + 100);
            int cam_y = uniform(-300, current_map.height * 16 + 100);
            if (view == 0) cam_x = cam_y = 0;
            bool clipped = view == 3;
            for (int layer = 0; layer <= 4; layer++) {
                // Layers 0 and 4 fall back to 1 and 3, so one view per map covers them.
                if ((layer == 0 || layer == 4) && view != 0) continue;  // clamped layers once per map
                clear_to_color(buffer, backdrop());
                clear_to_color(reference, backdrop());
                if (clipped) {
                    set_clip_rect(buffer, 37, 21, 250, 190);
                    set_clip_rect(reference, 37, 21, 250, 190);
                }
                draw_map_layer(layer, cam_x, cam_y);
                plain_draw_map_layer(reference, layer, cam_x, cam_y);
                // Clipping is reset so the comparison and the next round see the whole bitmap.
                set_clip_rect(buffer, 0, 0, SCREEN_W - 1, SCREEN_H - 1);
                set_clip_rect(reference, 0, 0, SCREEN_W - 1, SCREEN_H - 1);
                int differing = 0;  // rows that differ
                for (int y = 0; y < SCREEN_H; y++)
                    differing += memcmp(buffer->line[y], reference->line[y], SCREEN_W * 2) != 0;
                ASSERT_EQ(differing, 0) << "round " << round << " view " << view << " layer " << layer
                                        << " camera " << cam_x << "," << cam_y;
            }
        }
    }
    destroy_map_graphics();
    // TearDown expects empty to be the fixture's placeholder again before the large one is freed.
    empty = placeholder;
    destroy_bitmap(big_placeholder);
    destroy_bitmap(reference);
}

// The game's own tile set, made by the asset tool next to the test programs.
class RealTilesTest : public HeadlessTest {};

// Every built tile picture gets number k+1 and must load without a key wait at 16-bit depth. Cells
// get 0 to size+1, so empty cells and unknown numbers showing the placeholder are mixed in, and
// the camera 37,23 is off the cell grid.
TEST_F(RealTilesTest, TheBuiltTileSetLoadsAndDrawsLikeThePlainWalk)
{
    std::vector<std::string> names;
    struct al_ffblk found;
    std::string pattern = build_dir() + "/images/tiles/*.bmp";
    // al_findfirst returns 0 on a match; the attribute mask leaves directories out.
    if (al_findfirst(pattern.c_str(), &found, FA_ALL & ~FA_DIREC) == 0) {
        do names.push_back(found.name); while (al_findnext(&found) == 0);
        al_findclose(&found);
    }
    // GTEST_SKIP ends the test here when no tile set has been built.
    if (names.empty()) GTEST_SKIP() << "no tile pictures built in " << build_dir();
    BITMAP* placeholder = create_bitmap(16, 16);
    clear_to_color(placeholder, grey());
    empty = placeholder;
    current_map.clear();
    for (size_t k = 0; k < names.size(); k++) current_map.tile_index.push_back({(int)k + 1, names[k]});
    int waits = key_waits_so_far();
    load_map_graphics();
    EXPECT_EQ(key_waits_so_far(), waits);
    for (size_t k = 0; k < names.size(); k++) {
        EXPECT_NE(map_graphics[k].bitmap, empty) << names[k];
        EXPECT_EQ(bitmap_color_depth(map_graphics[k].bitmap), 16) << names[k];
    }
    std::mt19937 rng(3);
    for (int x = 0; x < 40; x++)
        for (int y = 0; y < 30; y++) current_map.tiles[x][y].layer[0] = (uint16_t)(rng() % (names.size() + 2));
    // The used area is set to 40 by 30 after filling those cells, so all of them count.
    current_map.resize(40, 30);
    BITMAP* reference = create_bitmap(SCREEN_W, SCREEN_H);
    clear_to_color(buffer, backdrop());
    clear_to_color(reference, backdrop());
    draw_map_layer(1, 37, 23);
    plain_draw_map_layer(reference, 1, 37, 23);
    for (int y = 0; y < SCREEN_H; y++) EXPECT_EQ(memcmp(buffer->line[y], reference->line[y], SCREEN_W * 2), 0) << y;
    destroy_bitmap(reference);
    destroy_map_graphics();
    empty = nullptr;
    destroy_bitmap(placeholder);
}
