#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/session/events/c_event_game_to_logic.h"

// Where the main thread's camera is and how it looks; forward is the rotation's third
// column. The angles include the heading of the vehicle the camera follows.
class c_event_game_to_logic_set_camera_controller_status : public event_game_to_logic_of_kind<29>
{
public:
    mm_vec3_f64 position;
    mm_mat3 rotation;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float distance = 0.0f;
    // The third-person distance aimed at; 0 in first person.
    float distance_target = 0.0f;
    // How far the zoomed field of view has been reached, 0 to 1.
    float zoom_progress = 0.0f;
};
