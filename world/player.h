// The bear the player steers: its box, speeds, input operations and the
// per-tick movement step against the map's boundary codes and ramps.
#ifndef KELVORAN_WORLD_PLAYER_H
#define KELVORAN_WORLD_PLAYER_H

struct BITMAP;

// Movement constants that are not fields of the bear.
const float player_gravity = 0.15f;          // added to the fall speed per tick
const float player_fall_threshold = 6.0f;    // above it the fall speed stops growing
const int player_duck_offset = 12;           // the top drops by this much when ducking
const int player_ducking_height = 25;        // box height while ducking

class character_class {
public:
    float x, y;                    // left and top edge of the box, map pixels
    int width, height;             // box size: 14 x 37 standing, 14 x 25 ducking
    float x_velocity, y_velocity;  // pixels per tick, right and down positive
    float walk_speed, run_speed;   // top horizontal speeds
    float max_speed;               // the top speed in force (walk or run)
    float climb_speed;             // speed on a ladder
    float jump_speed;              // upward impulse of a jump
    float jump_release_brake;      // extra slowing of a rise while the jump button is up
    float acceleration;            // horizontal acceleration per tick
    float drag;                    // drag of the current tick
    float air_drag;                // drag in the air
    float ground_friction;         // drag added on the ground
    bool ducking;
    bool facing_right;
    bool on_ground;                // stands on a platform or a ramp
    bool jump_armed;               // a jump may start
    int ramp_id;                   // ramp stood on, -1 none
    int ladder_x;                  // centre x of the ladder column climbed, 0 none
    int move_direction;            // 4 left, 5 none, 6 right
    float energy;
    int max_energy;
    int anim_counter, anim_delay;  // picture timing
    int invincibility_counter;     // ticks left without contact damage
    int knockback;                 // non-zero: a hit pushes the bear back
    float stomp_damage;            // damage a stomp deals to an enemy
    int keys;                      // keys held
    bool been_in_map;              // its top edge was above the map's bottom since the map was loaded

    character_class() { init(); }

    // called by the constructor; every field to its starting value
    void init()
    {
        x = 20.0f; y = 20.0f;
        width = 14; height = 37;
        x_velocity = 0; y_velocity = 0;
        walk_speed = 2.0f; run_speed = 3.0f; max_speed = walk_speed;
        climb_speed = 1.5f; jump_speed = 4.5f; jump_release_brake = 0.15f;
        acceleration = 0.15f; drag = 0; air_drag = 0; ground_friction = 0.075f;
        ducking = false; facing_right = true; on_ground = false; jump_armed = true;
        ramp_id = -1; ladder_x = 0; move_direction = 5;
        energy = 30.0f; max_energy = 30;
        anim_counter = 0; anim_delay = 0; invincibility_counter = 0;
        knockback = 1; stomp_damage = 1.0f; keys = 0;
        been_in_map = false;
    }

    // Input operations, called by the logic tick and the title demo.
    void run() { max_speed = run_speed; }
    void walk() { max_speed = walk_speed; }
    void move_left() { move_direction = 4; facing_right = false; }
    void move_right() { move_direction = 6; facing_right = true; }
    void move_nowhere() { move_direction = 5; }
    // only from the ground and once per press
    void jump()
    {
        if (!on_ground || !jump_armed) return;
        push_vertical(-jump_speed);
        on_ground = false;
        get_off_ramp();
        jump_armed = false;
    }
    // called on every tick the jump button is up: brakes a rise, re-arms on the ground
    void release_jump()
    {
        if (y_velocity < 0) push_vertical(jump_release_brake);
        if (on_ground) jump_armed = true;
    }
    // the feet stay where they are
    void duck()
    {
        if (!ducking) {
            height = player_ducking_height;
            y += player_duck_offset;
        }
        ducking = true;
    }
    void stand()
    {
        if (ducking) {
            height += player_duck_offset;
            y -= player_duck_offset;
        }
        ducking = false;
    }

    // called by the logic tick once per tick (not while paused or timed out); moves the bear
    void update_state()
    {
        update_pos();
        if (invincibility_counter > 0) invincibility_counter--;
    }
    // called by update_state; the whole movement step of one tick
    void update_pos();

    // Edges and pushes.
    float get_center() { return x + width / 2; }
    float get_middle() { return y + height / 2; }
    int get_center_int() { return (int)get_center(); }
    int get_middle_int() { return (int)get_middle(); }
    float get_right_edge() { return x + width; }
    float get_bottom_edge() { return y + height; }
    int get_left_edge_int() { return (int)x; }
    int get_top_edge_int() { return (int)y; }
    int get_right_edge_int() { return (int)(x + width); }
    int get_bottom_edge_int() { return (int)(y + height); }
    void set_left_edge(float v) { x = v; }
    void set_top_edge(float v) { y = v; }
    void set_right_edge(float v) { x = v - width; }
    void set_bottom_edge(float v) { y = v - height; }
    void push_horizontal(float v) { x_velocity += v; }
    void push_vertical(float v) { y_velocity += v; }

    // returns true when the box overlaps the box of inclusive edges given
    bool ditect_collision(int left, int top, int right, int bottom)
    {
        if (x > right || left > x + width) return false;
        if (top > y + height || y > bottom) return false;
        return true;
    }
    // returns true when the centre column and the box's rows meet the box given
    bool ditect_collision_center(int left, int top, int right, int bottom)
    {
        int c = get_center_int();
        if (c > right || c < left) return false;
        if (top > y + height || y > bottom) return false;
        return true;
    }
    // the same as ditect_collision_center after this tick's speeds
    bool ditect_collision_center_post_v(int left, int top, int right, int bottom)
    {
        float c = get_center_int() + x_velocity;
        if (c > right || left > c) return false;
        if (top > y + height + y_velocity || y + y_velocity > bottom) return false;
        return true;
    }

    // Map collision (player_collision.cpp), called by update_pos.
    // returns true when a platform lies directly under the feet
    bool at_platform();
    // returns 0 no wall, 1 stopped by a wall on the right, 2 on the left
    int test_map_collision_horizontal();
    // returns 0 nothing, 1 landed, 2 hit a ceiling, 3 stopped at a ladder's top
    int test_map_collision_vertical();

    // Ladders (ladder.cpp), called by the ladder rules and a stomp.
    // puts the box in the column whose centre x is given
    void get_on_ladder(int column_centre_x);
    void get_off_ladder();
    void jump_off_ladder();

    // Ramps (ramps.cpp).
    // called by the ramp judge; returns 0 attached, 1 refused (negative id)
    int get_on_ramp(int id)
    {
        if (id < 0) return 1;
        y_velocity = 0;
        ramp_id = id;
        on_ground = true;
        return 0;
    }
    // called by jump, the ramp judge and map loads
    void get_off_ramp() { ramp_id = -1; }

    // Energy and keys.
    // called by the contact pass; loses energy, starts 70 ticks of invincibility
    // when none runs, pushes the bear back against its facing; returns the energy left
    float take_and_react_to_damage(float damage)
    {
        energy -= damage;
        if (invincibility_counter == 0) invincibility_counter = 70;
        if (knockback) x_velocity = facing_right ? -2.0f : 2.0f;
        return energy;
    }
    // called by the heart pickup; adds energy up to max_energy; returns the energy
    float energy_up(float amount)
    {
        energy += amount;
        if (energy >= max_energy) energy = (float)max_energy;
        return energy;
    }
    // called by the key pickup; returns the keys now held
    int pickup_key() { return ++keys; }
    // called by a locked door; spends a key and returns the keys left, or -1 when none was held
    int use_key()
    {
        keys--;
        if (keys >= 0) return keys;
        keys = 0;
        return -1;
    }
    // read by the HUD
    int get_keys() { return keys; }
    // called by the frame in the debug view; the box and its values into bmp
    void draw_bounding_box(BITMAP* bmp);

private:
    // The parts of update_pos, in the order it calls them.
    void update_environment_drag();
    void update_vertical_velocity();
    void update_horizontal_velocity();
    void update_velocity_from_player_movement();
    void update_ground_flag();
    void move_vertically(int vertical_result);
    void prevent_from_going_off_map();
    // called by update_pos last; been_in_map set once the top edge is above the map's bottom
    void note_being_in_map();
};

extern character_class player;  // the one bear, built before the program starts

#endif
