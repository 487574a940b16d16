#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/session/events/c_event_logic_to_game.h"

// Where the local player stands and how the map turns with the camera's heading, posted
// every tick for the map screen.
class c_event_logic_to_game_set_map_camera_transforms : public event_logic_to_game_of_kind<42>
{
public:
    // The world transform of the local player's record.
    mm_mat4_f64 player_transform;
    // A turn about the vertical axis, by columns.
    mm_mat3 map_rotation;
};
