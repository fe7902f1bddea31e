// Map comparison shared by the writer's and the level tool's round-trip
// tests: every setting, camera zone, ramp and background of two maps.
#ifndef KELVORAN_TESTS_LEVEL_SAME_MAP_H
#define KELVORAN_TESTS_LEVEL_SAME_MAP_H

#include <gtest/gtest.h>

#include <cstring>

#include "level/map.h"

// Everything of a map but its tile index and its grid, which each test
// compares in its own way (by number, or by picture name).
inline void expect_same_map_settings(const map_class& a, const map_class& b)
{
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.time_limit, b.time_limit);
    EXPECT_EQ(a.spawn_x, b.spawn_x);
    EXPECT_EQ(a.spawn_y, b.spawn_y);
    EXPECT_EQ(a.camera_start_x, b.camera_start_x);
    EXPECT_EQ(a.camera_start_y, b.camera_start_y);
    EXPECT_EQ(a.camera_max_x, b.camera_max_x);
    EXPECT_EQ(a.camera_max_y, b.camera_max_y);
    EXPECT_EQ(a.camera_min_x, b.camera_min_x);
    EXPECT_EQ(a.camera_min_y, b.camera_min_y);
    EXPECT_EQ(a.bg_color, b.bg_color);
    ASSERT_EQ(a.cameras.size(), b.cameras.size());
    for (size_t k = 0; k < a.cameras.size(); k++)
        EXPECT_EQ(std::memcmp(&a.cameras[k], &b.cameras[k], sizeof(camera_struct)), 0);
    ASSERT_EQ(a.ramps.size(), b.ramps.size());
    for (size_t k = 0; k < a.ramps.size(); k++)
        EXPECT_EQ(std::memcmp(&a.ramps[k], &b.ramps[k], sizeof(ramp_class)), 0);
    ASSERT_EQ(a.backgrounds.size(), b.backgrounds.size());
    for (size_t k = 0; k < a.backgrounds.size(); k++) {
        const background_struct &p = a.backgrounds[k], &q = b.backgrounds[k];
        EXPECT_EQ(p.file_name, q.file_name);
        EXPECT_EQ(p.id, q.id);
        EXPECT_EQ(p.loop_x, q.loop_x);
        EXPECT_EQ(p.loop_y, q.loop_y);
        EXPECT_EQ(p.x_offset, q.x_offset);
        EXPECT_EQ(p.y_offset, q.y_offset);
        EXPECT_EQ(p.x_speed, q.x_speed);
        EXPECT_EQ(p.y_speed, q.y_speed);
        EXPECT_EQ(p.rate, q.rate);
    }
}

#endif
