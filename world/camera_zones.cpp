// Camera zones of the current map applied to the camera.
#include "world/camera_zones.h"

#include <algorithm>
#include <vector>

#include "level/map.h"
#include "level/tiles.h"
#include "shell/notices.h"
#include "world/camera.h"

const float keep_camera_value = -999.0f;

// Zone numbers the current map lacks whose box has been shown since it was
// loaded: a bear standing on such a cell is told once, not on every tick.
static std::vector<int> reported_missing_zones;

void forget_reported_camera_zones() { reported_missing_zones.clear(); }

static void report_missing_zone(int zone_number)
{
    if (std::find(reported_missing_zones.begin(), reported_missing_zones.end(), zone_number) !=
        reported_missing_zones.end())
        return;
    reported_missing_zones.push_back(zone_number);
    my_error_message("the camera do not exist");
}

// Takes a zone's value unless it says "keep" or equals the camera's already;
// returns true when the camera's value changed.
static bool take_value(float& camera_value, float zone_value)
{
    if (zone_value == keep_camera_value || zone_value == camera_value) return false;
    camera_value = zone_value;
    return true;
}

static void apply_zone(const camera_struct& zone)
{
    if (take_value(camera.x, zone.x)) camera.smooth_x = 0;
    if (take_value(camera.y, zone.y)) camera.smooth_y = 0;
    if (take_value(camera.lock_x, zone.lock_x)) camera.smooth_x = 0;
    if (take_value(camera.lock_y, zone.lock_y)) camera.smooth_y = 0;
    if (take_value(camera.min_x, zone.min_x)) camera.smooth_x = 0;
    if (take_value(camera.min_y, zone.min_y)) camera.smooth_y = 0;
    if (take_value(camera.max_x, zone.max_x)) camera.smooth_x = 0;
    if (take_value(camera.max_y, zone.max_y)) camera.smooth_y = 0;
}

int set_camera(int code)
{
    int zone_number = code - camera_block;
    for (const camera_struct& zone : current_map.cameras) {
        if (zone.id != zone_number) continue;
        apply_zone(zone);
        return 0;
    }
    report_missing_zone(zone_number);
    return 1;
}
