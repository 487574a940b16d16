#pragma once

#include "engine/foundation/mm_mat3.h"
#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "game/session/c_event_game_to_logic.h"

// Where the main thread's camera is and how it looks; forward is the rotation's third
// column. The first extra value is the third-person blend.
class c_event_game_to_logic_set_camera_controller_status : public event_game_to_logic_of_kind<29>
{
public:
    mm_vec3_f64 position;
    mm_mat3 rotation;
    float look_yaw = 0.0f;
    float look_pitch = 0.0f;
    mm_vec3 extra;
};
