// A cleared map, camera and mouse for the map maker and overlay tests, and a
// way to run ticks of the map maker with keys and buttons held.
#ifndef KELVORAN_TESTS_EDITOR_EDITOR_FIXTURE_H
#define KELVORAN_TESTS_EDITOR_EDITOR_FIXTURE_H

#include <allegro.h>

#include <string>

#include "editor/map_maker.h"
#include "editor/overlays.h"
#include "level/map.h"
#include "shell/logic.h"
#include "shell/loop.h"
#include "tests/support/headless.h"
#include "world/camera.h"

class editor_test : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        current_map.clear();
        camera.x = camera.y = 0.0f;
        camera_x = camera_y = 0.0f;
        mouse_x = mouse_y = 0;
        mouse_b = 0;
        drawing_destination = paint_boundrys;  // as built; a test before may have changed it
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        clear_to_color(buffer, 0);
    }
    void TearDown() override
    {
        current_map.clear();
        HeadlessTest::TearDown();
    }
    // one tick of the map maker with these keys down ("+" keypad plus, "-" minus, "4" F4)
    static void tick(const std::string& keys, int buttons = 0)
    {
        key[KEY_PLUS_PAD] = keys.find('+') != std::string::npos;
        key[KEY_MINUS_PAD] = keys.find('-') != std::string::npos;
        key[KEY_F4] = keys.find('4') != std::string::npos;
        mouse_b = buttons;
        drawing_mode();
    }
    // puts the pointer over the centre of map cell (column, row) as the camera sees it
    static void point_at_cell(int column, int row)
    {
        mouse_x = 16 * column + 8 - (int)camera.x;
        mouse_y = 16 * row + 8 - (int)camera.y;
    }
};

#endif
