// Effect lists: puffs, blood drops, pickup pictures, floating numbers and
// one-up icons; their ticks, their drawing and the round's emptying.
#include "world/effects.h"

#include <algorithm>
#include <cstdlib>

#include "level/level.h"
#include "level/map.h"
#include "level/tiles.h"
#include "render/sprites.h"
#include "shell/assets.h"
#include "shell/loop.h"
#include "world/camera.h"

std::vector<poof_class> poofs;
std::vector<blood_drop_class> blood_drops;
std::vector<picked_up_item_struct> picked_up_item;
std::vector<num_of_bears_left_class> bears_left_notif;
std::vector<draw_one_up_class> draw_one_ups;

// ---- puffs ----------------------------------------------------------------

// Finished puffs stay while any other still runs; then the list shrinks by
// one element a tick.
void update_poofs()
{
    bool running = false;
    for (poof_class& p : poofs) {
        p.counter--;
        if (p.counter < 0) p.counter = 0;
        if (p.counter > 0) running = true;
    }
    if (!running && !poofs.empty()) poofs.pop_back();
}

void draw_poofs(BITMAP* bmp)
{
    if (!bmp || !poof) return;
    int cx = (int)camera_x, cy = (int)camera_y;
    for (const poof_class& p : poofs)
        if (p.counter != 0) draw_sprite(bmp, poof, p.x - poof->w / 2 - cx, p.y - poof->h / 2 - cy);
}

// ---- blood drops ----------------------------------------------------------

static bool platform_at(int x, int y) { return is_platform_block(block_type_at(x, y)); }

// A falling drop stops on the row above a platform it reaches this tick; a
// rising one stops under a ceiling.  The landing row is the row of the
// platform found, so a fast drop lands on it and not on a row above it.
static void test_vertical_map_collisions(blood_drop_class& d)
{
    int px = (int)d.x;
    if (d.y_velocity > 0) {
        int below = (int)(d.y + d.y_velocity) + 1;
        if (platform_at(px, below) && !platform_at(px, (int)d.y)) {
            d.y_velocity = 0;
            d.y = (float)(block_top_edge(below / 16) - 1);
            d.landed = true;
        }
    } else if (d.y_velocity < 0) {
        if (is_ceiling_block(block_type_at(px, (int)(d.y + d.y_velocity) - 1))) {
            d.y_velocity = 0;
            d.y = (float)(block_bottom_edge(((int)(d.y - 8) - 1) / 16) + 1);
        }
    }
}

// Friction in the air as on the ground, never past 0.
static void update_horizontal_velocity(blood_drop_class& d)
{
    if (d.x_velocity > 0) {
        d.x_velocity -= 0.02f;
        if (d.x_velocity < 0) d.x_velocity = 0;
    } else if (d.x_velocity < 0) {
        d.x_velocity += 0.02f;
        if (d.x_velocity > 0) d.x_velocity = 0;
    }
}

// Below the map's last row of cells nothing can stop a drop: it would fall
// for ever, faster each tick, until its position ran past what an int holds.
static bool below_the_map(const blood_drop_class& d)
{
    return d.y >= (float)(get_map_height() * tile_size);
}

void blood_drop_class::update_pos()
{
    if (below_the_map(*this)) {  // out of sight: it stops there
        x_velocity = 0;
        y_velocity = 0;
        return;
    }
    if (!platform_at((int)x, (int)y + 1)) landed = false;
    if (!landed) y_velocity += 0.15f;
    test_vertical_map_collisions(*this);
    y += y_velocity;
    update_horizontal_velocity(*this);
    x += x_velocity;
}

void make_drops(int n, float x, float y)
{
    for (int i = 0; i < n; i++) {
        blood_drop_class d;
        d.set_coordinate((int)x, (int)y);
        int r1 = rand();
        int r2 = rand();
        d.set_velocity((float)(r2 % 500) / 100.0f - 2.5f, (float)(r1 % 400) / 100.0f - 4.0f);
        blood_drops.push_back(d);
    }
}

void make_drops2(int n, float x, float y)
{
    for (int i = 0; i < n; i++) {
        blood_drop_class d;
        d.set_coordinate((int)x, (int)y);
        int r1 = rand();
        int r2 = rand();
        d.set_velocity((float)(r2 % 400) / 100.0f - 2.0f, (float)(r1 % 500) / 100.0f - 5.0f);
        blood_drops.push_back(d);
    }
}

// Dead drops move on unseen; once all are dead the list shrinks by one a tick.
void update_blood_drops()
{
    bool living = false;
    for (size_t i = blood_drops.size(); i-- > 0;) {
        blood_drop_class& d = blood_drops[i];
        d.update_pos();
        d.life--;
        if (d.life < 0) d.life = 0;
        if (d.life > 0) living = true;
    }
    if (!living && !blood_drops.empty()) blood_drops.pop_back();
}

// A drop is drawn largest just after its launch.
static int drop_size_step(int life)
{
    if (life > 490) return 5;
    if (life > 480) return 2;
    if (life > 460) return 1;
    return 0;
}

static void draw_one_drop(BITMAP* bmp, const blood_drop_class& d, int px, int py)
{
    int s = drop_size_step(d.life);
    if (d.landed) {
        hline(bmp, px - 3, py, px + 3, makecol(120, 0, 0));
        hline(bmp, px - 2, py - 1, px + 1, makecol(160, 0, 0));
        putpixel(bmp, px + 2, py - 1, makecol(200, 132, 132));
        return;
    }
    int v = std::abs((int)d.y_velocity);
    if (v >= 3) {
        ellipsefill(bmp, px, py, 2 * s + 2, 2 * s + 4, makecol(160, 0, 0));
    } else if (v >= 1) {
        ellipsefill(bmp, px, py, 2 * s + 3, 2 * s + 2, makecol(160, 0, 0));
    } else {
        putpixel(bmp, px, py, makecol(120, 0, 0));
        putpixel(bmp, px + 1, py + 1, makecol(120, 0, 0));
        putpixel(bmp, px, py + 1, makecol(175, 0, 0));
        putpixel(bmp, px + 1, py, makecol(200, 128, 128));
    }
}

void draw_blood_drops(BITMAP* bmp)
{
    if (!bmp) return;
    int cx = (int)camera_x, cy = (int)camera_y;
    for (size_t i = blood_drops.size(); i-- > 0;) {
        const blood_drop_class& d = blood_drops[i];
        if (d.life != 0) draw_one_drop(bmp, d, (int)d.x - cx, (int)d.y - cy);
    }
}

// ---- pickup pictures ------------------------------------------------------

void begin_drawing_picked_up_item(int type, float x, float y)
{
    picked_up_item_struct item;
    item.x = x;
    item.y = y - 20;
    item.counter = 40;
    item.type = type;
    picked_up_item.push_back(item);
}

// Fast at first, slower, then a little back down; still from counter 9 on.
void _recalc_picked_up_item_pos(picked_up_item_struct* item)
{
    if (item->counter > 9) item->y = item->y - (float)item->counter / 6.0f + 3.4f;
}

void update_picked_up_items()
{
    for (size_t i = 0; i < picked_up_item.size(); i++) {
        picked_up_item_struct& item = picked_up_item[i];
        item.counter--;
        _recalc_picked_up_item_pos(&item);
        if (i + 1 == picked_up_item.size() && item.counter < -20) {
            picked_up_item.pop_back();
            break;
        }
    }
}

void draw_picked_up_items()
{
    if (!buffer) return;
    int cx = (int)camera.x, cy = (int)camera.y;
    for (const picked_up_item_struct& item : picked_up_item) {
        BITMAP* pic = power_up_picture(item.type);
        if (item.counter >= -20 && pic) draw_sprite(buffer, pic, (int)item.x - cx, (int)item.y - cy);
    }
}

// ---- floating numbers -----------------------------------------------------

void remove_finished_bears_left_notifs()
{
    bears_left_notif.erase(std::remove_if(bears_left_notif.begin(), bears_left_notif.end(),
                                          [](const num_of_bears_left_class& n) { return n.counter == 0; }),
                           bears_left_notif.end());
}

// ---- emptying -------------------------------------------------------------

void empty_the_bad_bear_vector() { while (!current_level.enemies.empty()) current_level.enemies.pop_back(); }
void empty_the_power_up_vector() { while (!current_level.power_ups.empty()) current_level.power_ups.pop_back(); }
void empty_the_blood_drop_vector() { while (!blood_drops.empty()) blood_drops.pop_back(); }
void empty_the_poofs_vector() { while (!poofs.empty()) poofs.pop_back(); }
void empty_the_1_ups_vector() {}

void empty_all_the_vectors()
{
    empty_the_bad_bear_vector();
    empty_the_blood_drop_vector();
    empty_the_1_ups_vector();
    empty_the_poofs_vector();
    empty_the_power_up_vector();
}

void empty_the_effects_vectors()
{
    empty_the_blood_drop_vector();
    empty_the_1_ups_vector();
    empty_the_poofs_vector();
}

void reset_effect_lists()
{
    poofs.clear();
    blood_drops.clear();
    picked_up_item.clear();
    bears_left_notif.clear();
    draw_one_ups.clear();
}
