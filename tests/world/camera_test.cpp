// The follow camera: look-ahead, easing, locks, vertical limits, zones and
// the map's edges.
#include <cmath>

#include "platform/i_keywait.h"
#include "world/camera_zones.h"
#include "tests/world/scripted_world.h"

namespace {

const int floor_cell_row = 30;  // floor top at y = 480; the map is 1600 x 640

class Camera : public ScriptedWorld {
protected:
    void SetUp() override
    {
        ScriptedWorld::SetUp();
        floor_row(floor_cell_row);
        stand_on(floor_cell_row, 800);  // centre 807, middle 460
    }
    int centre_on_screen() const { return player.get_center_int() - (int)camera_x; }
    int middle_on_screen() const { return player.get_middle_int() - (int)camera_y; }
    // Puts a zone cell under the bear's centre point.
    void zone_under_player(int zone_number)
    {
        set_boundry_block(player.get_center_int() / 16, player.get_middle_int() / 16,
                          camera_block + zone_number);
    }
    camera_struct& add_zone(int id)
    {
        current_map.add_empty_camera();
        camera_struct& z = current_map.cameras.back();
        z.id = id;
        z.x = z.y = z.lock_x = z.lock_y = -999;
        z.min_x = z.min_y = z.max_x = z.max_y = -999;
        return z;
    }
};

TEST_F(Camera, SettledTheCentreIsAThirdInFromTheSideBehindThePlayer)
{
    struct {
        pad_struct turn;
        // The centre's distance from the screen's left edge: the truncation
        // of the offsets can leave the view a pixel or two short of it.
        int low, high;
    } cases[] = {{pad_right(), 107, 109}, {pad_left(), 211, 213}};
    for (auto c : cases) {
        reset_world();
        floor_row(floor_cell_row);
        stand_on(floor_cell_row, 800);
        tick(c.turn);
        ticks(pad_none(), 400);
        EXPECT_GE(centre_on_screen(), c.low);
        EXPECT_LE(centre_on_screen(), c.high);
        EXPECT_NEAR(middle_on_screen(), 120, 1);
    }
}

TEST_F(Camera, ATurnRestartsTheEasingWhichGrowsEveryTickToItsCap)
{
    ticks(pad_none(), 300);
    tick(pad_left());
    EXPECT_FLOAT_EQ(camera.smooth_x, 0.0025f);
    ticks(pad_none(), 199);
    EXPECT_LT(camera.smooth_x, 0.5f);
    EXPECT_NEAR(camera.smooth_x, 0.5f, 1e-4);
    tick(pad_none());
    EXPECT_EQ(camera.smooth_x, 0.5f);
}

TEST_F(Camera, ThePanAfterATurnStartsSlowly)
{
    ticks(pad_none(), 300);
    int before = centre_on_screen();
    tick(pad_left());
    ticks(pad_none(), 9);
    // Less than a third of the 105-pixel pan after ten ticks, all of it later.
    EXPECT_GT(centre_on_screen(), before);
    EXPECT_LT(centre_on_screen() - before, 35);
    ticks(pad_none(), 300);
    EXPECT_GE(centre_on_screen(), 211);
}

TEST_F(Camera, HoldingXFreezesBothFactors)
{
    ticks(pad_none(), 20);
    float sx = camera.smooth_x, sy = camera.smooth_y;
    pad_struct x;
    x.x = true;
    ticks(x, 10);
    EXPECT_EQ(camera.smooth_x, sx);
    EXPECT_EQ(camera.smooth_y, sy);
}

TEST_F(Camera, ALockHoldsTheAxisOnceReachedWhateverThePlayerDoes)
{
    // The view starts at 0 and comes up to each lock.  Locks right of or
    // below the player's centre give a positive offset, where the truncation
    // alone would leave the view a pixel short.
    struct {
        float lock_x, lock_y;
        float rest_x, rest_y;
    } cases[] = {{300, -1, 300, NAN}, {0, -1, 0, NAN},     {900, -1, 900, NAN}, {1500, -1, 1280, NAN},
                 {-1, 100, NAN, 100}, {-1, 380, NAN, 380}, {-1, 0, NAN, 0}};
    for (auto c : cases) {
        reset_world();
        floor_row(floor_cell_row);
        stand_on(floor_cell_row, 800);
        camera.lock_x = c.lock_x;
        camera.lock_y = c.lock_y;
        ticks(pad_none(), 300);
        if (!std::isnan(c.rest_x)) EXPECT_EQ(camera_x, c.rest_x) << c.lock_x;
        if (!std::isnan(c.rest_y)) EXPECT_EQ(camera_y, c.rest_y) << c.lock_y;
        ticks(pad_run_left(), 60);
        if (!std::isnan(c.rest_x)) EXPECT_EQ(camera_x, c.rest_x) << c.lock_x;
        if (!std::isnan(c.rest_y)) EXPECT_EQ(camera_y, c.rest_y) << c.lock_y;
    }
}

TEST_F(Camera, VerticalLimitsBoundTheAimWithTheLowerOneWinning)
{
    // Centred, the view's top would be at 460 - 120 = 340; each limit is reached
    // to the pixel.
    struct {
        float max_y, min_y;
        float rest_y;
    } cases[] = {{-1, -1, 340}, {380, -1, 380}, {300, -1, 340}, {-1, 300, 300},
                 {-1, 380, 340}, {380, 300, 300}};
    for (auto c : cases) {
        reset_world();
        floor_row(floor_cell_row);
        stand_on(floor_cell_row, 800);
        camera.max_y = c.max_y;
        camera.min_y = c.min_y;
        ticks(pad_none(), 300);
        EXPECT_EQ(camera_y, c.rest_y) << c.max_y << " " << c.min_y;
    }
}

TEST_F(Camera, ThePositionStaysInsideTheMap)
{
    struct {
        int map_w, map_h;
        float player_x, player_y;
        float want_x, want_y;
    } cases[] = {{100, 40, 10, 100, 0, 0},        {100, 40, 1580, 590, 1280, 400},
                 {20, 15, 200, 150, 0, 0},         {15, 10, 100, 100, 0, 0}};
    for (auto c : cases) {
        reset_world();
        current_map.width = c.map_w;
        current_map.height = c.map_h;
        player.x = c.player_x;
        player.y = c.player_y;
        camera.x = 700;
        camera.y = 700;
        player.on_ground = true;  // held in the air: no floor needed
        for (int i = 0; i < 300; i++) {
            camera.update();
            EXPECT_GE(camera.x, 0);
            EXPECT_LE(camera.x, std::max(0, c.map_w * 16 - 320));
        }
        EXPECT_EQ(camera_x, c.want_x) << c.map_w << " " << c.player_x;
        EXPECT_EQ(camera_y, c.want_y) << c.map_h << " " << c.player_y;
    }
}

TEST_F(Camera, APositionOfMinusOneIsNotEasedAndTheClampMakesItZero)
{
    ticks(pad_none(), 100);
    camera.x = -1;
    EXPECT_NE(camera_x, -1);  // published only by an update
    camera.update();
    EXPECT_EQ(camera.x, 0);
    EXPECT_EQ(camera_x, 0);
}

TEST_F(Camera, AZoneAppliesItsValuesOnceAndHoldsItsPositionWhileThePlayerStaysOnIt)
{
    camera_struct& z = add_zone(3);
    z.x = 500;
    z.lock_y = 200;
    z.max_y = 150;
    add_zone(3).x = 900;  // a later zone of the same number is never looked at
    zone_under_player(3);
    ticks(pad_none(), 300);
    EXPECT_EQ(camera.lock_y, 200);
    EXPECT_EQ(camera.max_y, 150);
    EXPECT_EQ(camera.lock_x, -1);  // -999 keeps the camera's own value
    EXPECT_NEAR(camera_x, 500, 2);
    EXPECT_EQ(camera_y, 200);
}

TEST_F(Camera, AZoneThatChangesNothingRestartsNoEasing)
{
    add_zone(4);  // every value -999
    camera_struct& same = add_zone(5);
    ticks(pad_none(), 30);
    same.lock_x = camera.lock_x;
    same.max_y = camera.max_y;
    for (int code : {camera_block + 4, camera_block + 5}) {
        camera_class before = camera;
        EXPECT_EQ(set_camera(code), 0);
        EXPECT_EQ(camera.x, before.x);
        EXPECT_EQ(camera.lock_x, before.lock_x);
        EXPECT_EQ(camera.max_y, before.max_y);
        EXPECT_EQ(camera.smooth_x, before.smooth_x);
        EXPECT_EQ(camera.smooth_y, before.smooth_y);
    }
}

TEST_F(Camera, AMissingZoneShowsTheBoxAndLeavesTheCamera)
{
    add_zone(1).lock_x = 40;
    ticks(pad_none(), 30);
    camera_class before = camera;
    int waits = key_waits_so_far();
    clear_black_buffer();
    EXPECT_EQ(set_camera(camera_block + 2), 1);
    EXPECT_EQ(key_waits_so_far(), waits + 1);
    EXPECT_TRUE(screen_shows_error_box("the camera do not exist"));
    EXPECT_EQ(camera.x, before.x);
    EXPECT_EQ(camera.lock_x, before.lock_x);
    EXPECT_EQ(camera.smooth_x, before.smooth_x);
}

TEST_F(Camera, TheReleaseBlockUnlocksAndDropsTheLimits)
{
    camera.lock_x = 100;
    camera.min_y = 50;
    camera.max_x = 10;
    set_boundry_block(player.get_center_int() / 16, player.get_middle_int() / 16, free_camera_block);
    ticks(pad_none(), 1);
    EXPECT_EQ(camera.lock_x, -1);
    EXPECT_EQ(camera.lock_y, -1);
    EXPECT_EQ(camera.min_x, -1);
    EXPECT_EQ(camera.min_y, -1);
    EXPECT_EQ(camera.max_x, -1);
    EXPECT_EQ(camera.max_y, -1);
}

TEST(CameraModel, StartsAtTheOriginUnlockedWithItsLookAhead)
{
    camera_class c;
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.lock_x, -1);
    EXPECT_EQ(c.lock_y, -1);
    EXPECT_EQ(c.look_ahead, 213.0f);
    EXPECT_EQ(c.smooth_rate, 0.0025f);
    c.lock_x = 5;
    c.max_y = 7;
    c.free();
    EXPECT_EQ(c.lock_x, -1);
    EXPECT_EQ(c.max_y, -1);
}

}  // namespace
