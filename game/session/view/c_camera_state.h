#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

// The player's view as the session logic describes it at the end of a tick, handed to the
// main thread with the render frame: the view base of this tick and the one before, and
// which view kind is on with its limits. The camera controller reads it, never writes it.
struct c_camera_state
{
    mm_mat4_f64 transform_current;
    mm_mat4_f64 transform_previous;
    // Radians, while `scoped_view` is set.
    float scoped_fov = 1.22173f;
    // How far the third-person camera may pull back, in metres.
    float max_distance = 3.4028235e38f;
    bool seat_look_limits = false;
    bool in_vehicle = false;
    bool third_person = false;
    bool photo_camera = false;
    bool free_camera = false;
    bool orbit = false;
    bool scoped_view = false;
    // Radians, while `seat_look_limits` is set.
    float yaw_min = 0.0f;
    float yaw_max = 0.0f;
    float pitch_min = 0.0f;
    float pitch_max = 1.0f;
};
