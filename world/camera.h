// The follow camera: which screen-sized window of the map a frame shows.
#ifndef KELVORAN_WORLD_CAMERA_H
#define KELVORAN_WORLD_CAMERA_H

// The smoothing factors grow to this and stay: the easing is then settled.
const float camera_settled_smoothing = 0.5f;

class camera_class {
public:
    float x = 0.0f;          // left edge of the view in the map, pixels
    float y = 0.0f;          // top edge of the view
    float lock_x = -1.0f;    // aim at x = lock_x when 0 or more; negative: unlocked
    float lock_y = -1.0f;
    float min_x = 0.0f;      // horizontal limit, -1 none; kept, not applied
    float min_y = 0.0f;      // largest y the target may take, -1 none
    float max_x = 0.0f;      // horizontal limit, -1 none; kept, not applied
    float max_y = 0.0f;      // smallest y the target may take, -1 none
    float look_ahead = 213.0f;       // player's centre to the screen edge it faces
    float smooth_rate = 0.0025f;     // growth of the smoothing factors per tick
    float player_in_center_x = 0.0f; // the x that would centre the player
    float player_in_center_y = 0.0f;
    float desired_offset_x = 0.0f;   // target offsets: view centre minus player centre
    float desired_offset_y = 0.0f;
    float min_offset_y = 0.0f;       // bounds of desired_offset_y from max_y and min_y
    float max_offset_y = 0.0f;
    float current_offset_y = 0.0f;   // offsets at the start of an update
    float current_offset_x = 0.0f;
    float smooth_x = 0.0f;           // smoothing factors, 0 to 0.5
    float smooth_y = 0.0f;

    camera_class() { init(); }
    // called by the constructor; position 0, unlocked, default look-ahead and rate
    void init()
    {
        x = y = 0.0f;
        lock_x = lock_y = -1.0f;
        look_ahead = 213.0f;
        smooth_rate = 0.0025f;
    }
    // called by free and the game flow; both axes unlocked
    void unlock() { lock_x = lock_y = -1.0f; }
    // called by free; no limits on either axis
    void no_min_max() { min_x = min_y = max_x = max_y = -1.0f; }
    // called by the release block's trigger; unlocked and without limits
    void free()
    {
        unlock();
        no_min_max();
    }
    // called by the logic tick once a tick (not while paused or timed out);
    // eases toward the player, publishes camera_x and camera_y (camera_follow.cpp)
    void update();

private:
    // The steps of update, in the order it runs them.
    void calc_player_in_center();
    void get_desired_offset_x();
    void get_desired_offset_y();
    void get_current_offsets();
    void grow_smoothing();
    void ease_toward_desired_offsets();
    void prevent_scrolling_off_map();
};

extern camera_class& camera;  // the one camera
extern float& camera_x;      // camera.x as of the last update
extern float& camera_y;      // camera.y as of the last update
// called by reset_game_globals; the camera as built and the published position 0
void reset_camera_state();

#endif
