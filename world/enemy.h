// The enemy bears: a red kind (small, quick, tough, walks off ledges) and a
// yellow kind (large, slow, turns back at ledges).  Each lives inside its
// placement in current_level's enemy list.
#ifndef KELVORAN_WORLD_ENEMY_H
#define KELVORAN_WORLD_ENEMY_H

#include <allegro.h>

class enemy_class {
public:
    float x, y;               // left and top edge, map pixels
    int width, height;        // box size in pixels
    float x_velocity;         // pixels per tick, set from the facing every tick
    float y_velocity;         // pixels per tick, positive downward
    float walk_speed;         // patrol speed
    bool facing_right;        // facing and walking right
    float energy;             // alive while above 0
    float damage;             // energy a touch takes from the player
    int anim_counter;         // ticks since the last picture change
    int anim_period;          // picture change threshold
    BITMAP* picture;          // current frame (shared, not owned)
    bool on_ground;           // standing on a platform face
    bool walks_off_ledges;    // false: turns back at ledges
    int hurt_counter;         // ticks left of the hurt state
    float knockback;          // push-back speed of a hit (0 for every kind)
    int points;               // score for the kill

    // called by add_enemy first; the defaults every kind starts from
    void init();
    // called by add_enemy for type 2022 after init
    void make_red_bear();
    // called by add_enemy for type 2021 after init; starts at a random phase
    void make_yellow_bear();

    int get_left_edge_int() const { return (int)x; }
    int get_top_edge_int() const { return (int)y; }
    float get_right_edge() const { return x + width; }
    int get_right_edge_int() const { return (int)(x + width); }
    int get_bottom_edge_int() const { return (int)(y + height); }
    int get_center_int() const { return (int)(x + width / 2); }
    int get_middle_int() const { return (int)(y + height / 2); }
    void set_left_edge(float v) { x = v; }
    void set_top_edge(float v) { y = v; }
    void set_right_edge(float v) { x = v - width; }

    bool alive() const { return energy > 0; }
    bool dead() const { return !(energy > 0); }
    // called by the stomp logic; returns the energy left
    float take_and_react_to_damage(float d);
    void turn_around() { facing_right = !facing_right; }

    // called by update_enemy_animations; one tick of movement and hurt time
    void update_state();
    // one tick: gravity, facing speed, landing, walls, ledges, map edges
    void update_pos();
    // returns true when a platform lies on the second pixel row below the box,
    // anywhere from one pixel left of it to one pixel right of it
    bool at_platform() const;
    // returns true when a platform lies under the box's first column
    bool at_platform_left_edge() const;
    // returns true when a platform lies under the first column beyond the box
    bool at_platform_right_edge() const;
    void test_if_will_fall_off();
    void update_vertical_velocity();
    void test_map_collision_vertical();
    void test_map_collision_horizontal();
    void prevent_from_going_off_map();
    // takes an enemy that fell below the map's last row out of play
    void fall_out_of_map();

    // called by the enemy drawing in the debug view; box, facing and edge marks
    void draw_bounding_box(BITMAP* bmp) const;
};

// Gravity of a falling enemy, pixels per tick per tick.
const float enemy_gravity = 0.15f;
// Ticks of the hurt state after a hit.
const int enemy_hurt_ticks = 50;

// called by do_logic in every state but paused and time up; moves and
// animates the live enemies of the current map; returns whether any moved
bool update_enemy_animations();

#endif
