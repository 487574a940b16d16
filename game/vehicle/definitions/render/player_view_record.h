#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"

#include <cstdint>

// The view the session draws and listens from, copied into every render frame.
struct player_view_record
{
    mm_mat4_f64 view_transform;
    mm_mat4_f64 previous_view_transform;
    float zoom_factor = 0.0f;
    float orbit_clearance = 0.0f;
    uint8_t look_limited = 0;
    uint8_t seated_view = 0;
    uint8_t third_person_view = 0;
    uint8_t photo_hides_player = 0;
    uint8_t debug_flying = 0;
    uint8_t cinematic_camera = 0;
    uint8_t zoom_active = 0;
    float look_yaw_min = 0.0f;
    float look_yaw_max = 0.0f;
    float look_pitch_min = 0.0f;
    float look_pitch_max = 1.0f;
};
