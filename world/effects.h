// Short-lived effects: puffs, blood drops, floating pickup pictures, the
// floating enemies-left numbers and one-up icons; and the emptying of the
// level's lists at a round start.
#ifndef KELVORAN_WORLD_EFFECTS_H
#define KELVORAN_WORLD_EFFECTS_H

#include <allegro.h>

#include <vector>

// A puff where an enemy died.
class poof_class {
public:
    int counter = 0;  // ticks left to show, 20 when set
    int x = 0;        // centre, map pixels
    int y = 0;
    void set_coordinates(int px, int py) { counter = 20; x = px; y = py; }
};

// A drop of blood thrown at a kill.
class blood_drop_class {
public:
    float x_velocity, y_velocity;  // pixels per tick, down positive
    float x, y;
    int life;                      // ticks left: 600 built, 500 launched
    bool landed;                   // resting on a platform face
    blood_drop_class() : x_velocity(0), y_velocity(0), x(0), y(0), life(600), landed(false) {}
    void set_coordinate(int px, int py) { x = (float)px; y = (float)py; landed = false; }
    void set_velocity(float vx, float vy) { x_velocity = vx; y_velocity = vy; life = 500; landed = false; }
    // called by update_blood_drops; one tick of movement against the map; a drop
    // below the map's last row stops there
    void update_pos();
};

// A picked-up item's picture rising from where it was.
struct picked_up_item_struct {
    float x = 0, y = 0;  // top-left of the picture, map pixels
    int counter = 40;    // ticks left
    int type = 0;        // 1 heart, 2 key, 4 one-up
};

// The number of enemies left, floating up from a kill.
class num_of_bears_left_class {
public:
    float x, y;   // centre x and y of the number
    int counter;  // ticks left to show
    int number;   // the number shown
    num_of_bears_left_class() : x(0), y(0), counter(75), number(0) {}
    void place_here(int px, int py) { x = (float)px; y = (float)(py - 10); }
    void update_pos()
    {
        counter--;
        if (counter < 0) counter = 0;
        else y -= 0.5f;
    }
};

// A one-up icon floating up.
class draw_one_up_class {
public:
    float x = 0, y = 0;  // centre x, bottom y
    int counter = 0;     // ticks left to show
    void update_pos()
    {
        counter--;
        if (counter < 0) counter = 0;
        else y -= 0.25f;
    }
};

extern std::vector<poof_class> poofs;                      // a kill's puffs
extern std::vector<blood_drop_class> blood_drops;          // a kill's drops
extern std::vector<picked_up_item_struct> picked_up_item;  // pictures of collected power-ups
extern std::vector<num_of_bears_left_class> bears_left_notif;  // enemies-left numbers; a kill drops the finished ones
extern std::vector<draw_one_up_class> draw_one_ups;        // one-up icons; nothing fills it

// called by do_logic in the world update; one tick of every puff
void update_poofs();
// called by the frame; the running puffs into bmp
void draw_poofs(BITMAP* bmp);
// called by a kill; launches n drops from one point
void make_drops(int n, float x, float y);
// offered, not called; make_drops with another spread
void make_drops2(int n, float x, float y);
// called by do_logic in the world update unless blood_censored; one tick of every drop
void update_blood_drops();
// called by the frame unless blood_censored; the living drops into bmp
void draw_blood_drops(BITMAP* bmp);
// called by a pickup; appends the rising picture of a power-up type
void begin_drawing_picked_up_item(int type, float x, float y);
// called by update_picked_up_items; one tick of an item's rise
void _recalc_picked_up_item_pos(picked_up_item_struct* item);
// called by do_logic early in every tick; one tick of every pickup picture
void update_picked_up_items();
// called by the frame; the pickup pictures into buffer
void draw_picked_up_items();
// called by a kill before it adds its number; drops the numbers whose count
// has ended (never drawn nor moved again), so the list holds only those on show
void remove_finished_bears_left_notifs();

// The emptying operations: each removes from the back until its list is empty.
void empty_the_bad_bear_vector();    // current_level's enemies
void empty_the_power_up_vector();    // current_level's power-ups
void empty_the_blood_drop_vector();
void empty_the_poofs_vector();
void empty_the_1_ups_vector();       // a hook: nothing
// called by restart_stats; enemies, blood drops, one-ups, puffs, power-ups
void empty_all_the_vectors();
// called by a door passage; blood drops, one-ups, puffs
void empty_the_effects_vectors();
// called by reset_game_globals; all five effect lists empty, as the game starts
void reset_effect_lists();

#endif
