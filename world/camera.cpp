// The camera object and the position it published last.
#include "world/camera.h"

namespace {

// The camera as the game starts with it; reset_camera_state puts it back.
struct camera_state_struct {
    camera_class camera;
    float camera_x = 0.0f;
    float camera_y = 0.0f;
};

camera_state_struct camera_state;

}  // namespace

camera_class& camera = camera_state.camera;
float& camera_x = camera_state.camera_x;
float& camera_y = camera_state.camera_y;

void reset_camera_state() { camera_state = camera_state_struct(); }
