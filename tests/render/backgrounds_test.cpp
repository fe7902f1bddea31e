// Parallax backgrounds.  Each test picture paints its own pixel coordinates
// into red and green, so every pixel on the screen tells which copy it
// belongs to: the tests read back the set of copies that can be seen.
#include <set>
#include <utility>

#include "level/map.h"
#include "render/backgrounds.h"
#include "tests/render/screen_probe.h"
#include "world/camera.h"

namespace {

const int marker_blue = 77;

// A w x h picture whose pixel (x, y) is (x, y, 77); never the mask colour.
BITMAP* coordinate_picture(int w, int h)
{
    BITMAP* b = create_bitmap(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) putpixel(b, x, y, makecol(x, y, marker_blue));
    return b;
}

typedef std::set<std::pair<int, int>> origins_type;

class BackgroundsTest : public ScreenProbeTest {
protected:
    void SetUp() override
    {
        ScreenProbeTest::SetUp();
        camera_x = camera_y = 0.0f;
        current_map.clear();
    }
    void TearDown() override
    {
        current_map.clear();  // releases the pictures the map holds
        ScreenProbeTest::TearDown();
    }
    // The top-left corners of every copy some pixel of which is on the screen.
    origins_type visible_copies(int blue = marker_blue) const
    {
        origins_type seen;
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++) {
                colour_struct c = at(x, y);
                if (c.b == blue) seen.insert({x - c.r, y - c.g});
            }
        return seen;
    }
    static origins_type grid(std::initializer_list<int> xs, std::initializer_list<int> ys)
    {
        origins_type o;
        for (int x : xs)
            for (int y : ys) o.insert({x, y});
        return o;
    }
};

TEST_F(BackgroundsTest, CopiesForRateDriftAndLoops)
{
    struct case_struct {
        const char* name;
        float camera_x, camera_y, rate;
        int x, y, w, h;
        bool loop_x, loop_y;
        origins_type expected;
    } cases[] = {
        {"camera 100 at 0.75, 64 wide", 100, 0, 0.75f, 0, 100, 64, 32, true, false,
         grid({-11, 53, 117, 181, 245, 309}, {100})},
        {"start 0 stays", 0, 0, 0.75f, 0, 10, 64, 32, true, false, grid({0, 64, 128, 192, 256}, {10})},
        {"start -64 stays", 0, 0, 0.75f, -64, 10, 64, 32, true, false, grid({0, 64, 128, 192, 256}, {10})},
        {"one copy", 100, 0, 0.75f, 50, 20, 64, 32, false, false, grid({-25}, {20})},
        {"-0.9 truncates to 0", -1.2f, 0, 0.75f, 10, 20, 64, 32, false, false, grid({10}, {20})},
        {"rate 0 pins it", 5000, 700, 0.0f, 10, 20, 64, 32, false, false, grid({10}, {20})},
        {"rate 1 moves with the tiles", 37, 5, 1.0f, 100, 50, 64, 32, false, false, grid({63}, {45})},
        {"camera far right", 1e6f, 0, 0.75f, 0, 0, 64, 32, true, false, grid({-48, 16, 80, 144, 208, 272}, {0})},
        {"negative offset", 0, 0, 0.75f, -100, 0, 64, 32, true, false, grid({-36, 28, 92, 156, 220, 284}, {0})},
        {"drifted far right", 0, 0, 0.75f, 1000, 0, 64, 32, true, false, grid({-24, 40, 104, 168, 232, 296}, {0})},
        {"vertical", 0, 30, 0.5f, 40, 0, 64, 50, false, true, grid({40}, {-15, 35, 85, 135, 185, 235})},
        {"both", 10, 10, 1.0f, 0, 0, 100, 100, true, true, grid({-10, 90, 190, 290}, {-10, 90, 190})},
        {"both, camera far left and up", -1e5f, -1e5f, 0.5f, 3, 7, 100, 100, true, true,
         grid({-97, 3, 103, 203, 303}, {-93, 7, 107, 207})},
        {"row above the screen", 0, 1000, 1.0f, 0, 0, 64, 32, true, false, {}},
        {"drifted off to the right", 0, 0, 0.75f, 400, 0, 64, 32, false, false, {}},
    };
    for (const case_struct& c : cases) {
        camera_x = c.camera_x;
        camera_y = c.camera_y;
        BITMAP* p = coordinate_picture(c.w, c.h);
        clear_to(buffer, backdrop_colour);
        draw_ms_background(buffer, p, c.x, c.y, c.rate, c.loop_x, c.loop_y);
        EXPECT_EQ(visible_copies(), c.expected) << c.name;
        destroy_bitmap(p);
    }
}

// Copies are masked: the mask colour shows what was there before.
TEST_F(BackgroundsTest, CopiesAreMasked)
{
    BITMAP* p = coordinate_picture(64, 32);
    rectfill(p, 0, 0, 63, 15, makecol(255, 0, 255));
    _draw_ms_background_loop_x(buffer, p, 0, 0, 1.0f);
    EXPECT_EQ(at(10, 5), backdrop_colour);
    EXPECT_EQ(at(10, 20).b, marker_blue);
    destroy_bitmap(p);
}

// An empty picture or none is skipped, whatever the loops.
TEST_F(BackgroundsTest, EmptyPictureIsSkipped)
{
    BITMAP* wide0 = create_bitmap(0, 10);
    BITMAP* high0 = create_bitmap(10, 0);
    for (BITMAP* p : {wide0, high0, (BITMAP*)nullptr})
        for (int loops = 0; loops < 4; loops++) draw_ms_background(buffer, p, 5, 5, 0.75f, loops & 1, loops & 2);
    EXPECT_EQ(count_in(0, 0, 319, 239, backdrop_colour), 320 * 240);
    if (wide0) destroy_bitmap(wide0);
    if (high0) destroy_bitmap(high0);
}

// The map's list: drift truncated toward zero plus the fixed offset, the
// published camera position, list order, and a missing picture skipped.
TEST_F(BackgroundsTest, MapBackgroundsInListOrder)
{
    camera_x = 40.0f;  // the camera object itself is elsewhere: the published position counts
    camera.x = 999.0f;
    background_struct far;
    far.image = coordinate_picture(64, 32);
    far.loop_x = true;
    far.rate = 0.5f;     // scrolled by 20
    far.x_pos = 10.9f;   // 10
    far.x_offset = 5;
    far.y_pos = -3.7f;   // -3
    far.y_offset = 103;  // 100
    current_map.backgrounds.push_back(far);
    background_struct missing;
    missing.loop_x = missing.loop_y = true;
    current_map.backgrounds.push_back(missing);
    background_struct near_one;
    near_one.image = create_bitmap(50, 50);
    clear_to_color(near_one.image, makecol(1, 2, 3));
    near_one.rate = 1.0f;
    near_one.x_pos = -10.9f;  // -10
    near_one.x_offset = 60;   // 50, less the camera's 40: 10
    near_one.y_offset = 90;
    current_map.backgrounds.push_back(near_one);

    draw_map_backgrounds();
    EXPECT_EQ(visible_copies(), grid({-5, 59, 123, 187, 251, 315}, {100}));
    EXPECT_EQ(at(10, 100), (colour_struct{1, 2, 3}));  // the later one covers the earlier
    EXPECT_EQ(at(59, 139), (colour_struct{1, 2, 3}));
    EXPECT_EQ(at(60, 100).b, marker_blue);
}

// Repeating backgrounds stay on the screen however far they drift.
TEST_F(BackgroundsTest, RepeatingBackgroundNeverDriftsAway)
{
    background_struct bg;
    bg.image = coordinate_picture(64, 64);
    bg.loop_x = bg.loop_y = true;
    bg.rate = 0.75f;
    bg.x_pos = -3e9f;  // past the range of an int
    bg.y_pos = 2e9f;
    current_map.backgrounds.push_back(bg);
    draw_map_backgrounds();
    EXPECT_EQ(count_in(0, 0, 319, 239, backdrop_colour), 0);
}

}  // namespace

namespace {

// The copies are the library's masked sprites, pixel for pixel, at every
// depth (15, 16 and 32 bits row by row, 24 through the library), clipped at
// every edge and to the clip rectangle.
class BackgroundDepthTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { headless_start(GetParam()); }
    void TearDown() override { headless_stop(); }
};

INSTANTIATE_TEST_SUITE_P(depths, BackgroundDepthTest, ::testing::Values(15, 16, 24, 32));

TEST_P(BackgroundDepthTest, CopiesMatchTheLibrarysMaskedSprites)
{
    BITMAP* p = create_bitmap(70, 45);
    for (int y = 0; y < p->h; y++)
        for (int x = 0; x < p->w; x++)
            putpixel(p, x, y, (x * 7 + y * 3) % 11 == 0 ? bitmap_mask_color(p) : makecol(x * 3, y * 5, (x ^ y) & 255));
    BITMAP* expected = create_bitmap(SCREEN_W, SCREEN_H);
    struct case_struct {
        int x, y;
        bool clipped;
    } cases[] = {{-30, -20, false}, {290, 220, false}, {100, 100, false}, {-69, 239, false}, {40, 30, true}};
    for (const case_struct& c : cases) {
        for (BITMAP* b : {buffer, expected}) {
            clear_to_color(b, makecol(40, 80, 120));
            if (c.clipped) set_clip_rect(b, 50, 40, 90, 60);
            else set_clip_rect(b, 0, 0, SCREEN_W - 1, SCREEN_H - 1);
        }
        camera_x = camera_y = 0.0f;
        _draw_ms_background(buffer, p, c.x, c.y, 1.0f);
        draw_sprite(expected, p, c.x, c.y);
        int differ = 0;
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++) differ += getpixel(buffer, x, y) != getpixel(expected, x, y);
        EXPECT_EQ(differ, 0) << c.x << "," << c.y;
    }
    set_clip_rect(buffer, 0, 0, SCREEN_W - 1, SCREEN_H - 1);
    destroy_bitmap(expected);
    destroy_bitmap(p);
}

}  // namespace
