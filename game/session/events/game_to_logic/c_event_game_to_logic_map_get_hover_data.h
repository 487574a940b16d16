#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "game/session/events/c_event_game_to_logic.h"

#include <cstdint>

// What lies under the map cursor, asked by the map screen: the cursor, the map camera's
// view-projection and the waypoint, if one is set.
class c_event_game_to_logic_map_get_hover_data : public event_game_to_logic_of_kind<4>
{
public:
    float cursor_x = 0.0f;
    float cursor_y = 0.0f;
    mm_mat4_f64 view_projection;
    mm_vec3_f64 waypoint;
    uint8_t has_waypoint = 0;
};
