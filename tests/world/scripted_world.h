// A small world built in code: a map of boundary codes, the bear and the
// camera, driven tick by tick from a list of button states through the
// game's own player step (shell/player_control.h), in the order the logic
// tick runs it.
#ifndef KELVORAN_TESTS_WORLD_SCRIPTED_WORLD_H
#define KELVORAN_TESTS_WORLD_SCRIPTED_WORLD_H

#include <vector>

#include "level/map.h"
#include "level/tiles.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "shell/player_control.h"
#include "shell/notices.h"
#include "tests/support/headless.h"
#include "world/camera.h"
#include "world/player.h"

// The buttons held during one tick.
struct pad_struct {
    bool left = false, right = false, up = false, down = false;
    bool b = false, y = false, x = false;
};

inline pad_struct pad_none() { return pad_struct(); }
inline pad_struct pad_right() { pad_struct p; p.right = true; return p; }
inline pad_struct pad_left() { pad_struct p; p.left = true; return p; }
inline pad_struct pad_run_right() { pad_struct p; p.right = p.y = true; return p; }
inline pad_struct pad_run_left() { pad_struct p; p.left = p.y = true; return p; }
inline pad_struct pad_jump() { pad_struct p; p.b = true; return p; }
inline pad_struct pad_up() { pad_struct p; p.up = true; return p; }
inline pad_struct pad_down() { pad_struct p; p.down = true; return p; }

// What the bear and the camera look like after one tick.
struct snapshot_struct {
    float x, y, x_velocity, y_velocity;
    int height;
    bool on_ground, facing_right;
    int ramp_id, ladder_x;
    float camera_x, camera_y;
};

// True when the screen shows the error box with exactly this text over the
// black the buffer was cleared to (clear_black_buffer) before the box came.
inline void clear_black_buffer() { clear_to_color(buffer, 0); }
inline bool screen_shows_error_box(const char* text)
{
    BITMAP* expected = create_bitmap(SCREEN_W, SCREEN_H);
    clear_to_color(expected, 0);
    draw_error_box(expected, text);
    bool same = true;
    for (int y = 0; y < SCREEN_H && same; y++)
        for (int x = 0; x < SCREEN_W && same; x++) same = getpixel(expected, x, y) == getpixel(screen, x, y);
    destroy_bitmap(expected);
    return same;
}

const int flat_floor_row = 20;  // the floor of flat_floor_world, its top at y 320

class ScriptedWorld : public HeadlessTest {
protected:
    std::vector<snapshot_struct> history;  // one entry per tick run

    void SetUp() override
    {
        HeadlessTest::SetUp();
        reset_world();
    }

    // An empty map of 100 x 40 cells, the bear at its start, the camera as
    // built, no button held.
    void reset_world()
    {
        history.clear();
        current_map.clear();
        current_map.width = 100;
        current_map.height = 40;
        player.init();
        camera = camera_class();
        camera.no_min_max();  // as a map without limits leaves it
        camera_x = camera_y = 0;
        release_a = release_b = release_x = release_up = true;
        set_buttons(pad_none());
    }

    // Boundary code for the cells of columns c1..c2 and rows r1..r2.
    void cells(int c1, int c2, int r1, int r2, int code)
    {
        for (int c = c1; c <= c2; c++)
            for (int r = r1; r <= r2; r++) set_boundry_block(c, r, code);
    }
    // A row of platform cells (top face only) across the whole map.
    void floor_row(int row) { cells(0, current_map.width - 1, row, row, 1); }

    // Puts the bear at left edge x standing on the top of the given cell row.
    void stand_on(int row, float x)
    {
        player.x = x;
        player.y = (float)(row * 16 - player.height - 1);
        player.on_ground = true;
    }

    // A fresh world: a floor across the map on flat_floor_row (top at y 320)
    // with the bear standing on it at x 100.
    void flat_floor_world()
    {
        reset_world();
        floor_row(flat_floor_row);
        stand_on(flat_floor_row, 100);
    }

    // One logic tick of play with the game's own steps, in the tick's order:
    // the cell under the centre, the press edges, the player's input with the
    // tile triggers and ladder rules, the movement step, the camera.
    void tick(const pad_struct& pad)
    {
        set_buttons(pad);
        int tile = tile_under_player();
        update_release_flags();
        steer_the_player(tile);
        player.update_state();
        camera.update();
        history.push_back(snapshot());
        set_buttons(pad_none());
    }
    void ticks(const pad_struct& pad, int n)
    {
        for (int i = 0; i < n; i++) tick(pad);
    }
    // Runs ticks until done() holds or the limit passes; returns the ticks run.
    template <class F> int ticks_until(const pad_struct& pad, int limit, F done)
    {
        for (int i = 1; i <= limit; i++) {
            tick(pad);
            if (done()) return i;
        }
        return -1;
    }

    const snapshot_struct& last() const { return history.back(); }

private:
    static void set_buttons(const pad_struct& pad)
    {
        button_left = pad.left; button_right = pad.right;
        button_up = pad.up; button_down = pad.down;
        button_b = pad.b; button_y = pad.y; button_x = pad.x;
        button_a = false;
    }
    static snapshot_struct snapshot()
    {
        return {player.x, player.y, player.x_velocity, player.y_velocity, player.height,
                player.on_ground, player.facing_right, player.ramp_id, player.ladder_x,
                camera_x, camera_y};
    }
};

#endif
