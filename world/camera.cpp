// The camera object and the position it published last.
#include "world/camera.h"

camera_class camera;
float camera_x = 0.0f;
float camera_y = 0.0f;
