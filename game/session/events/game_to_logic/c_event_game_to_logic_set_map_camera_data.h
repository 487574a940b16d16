#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/render/mm_camera.h"
#include "game/session/events/c_event_game_to_logic.h"

// The map screen's camera and four values of its view.
class c_event_game_to_logic_set_map_camera_data : public event_game_to_logic_of_kind<26>
{
public:
    mm_camera_orthographic camera;
    mm_vec4 view_rect;
};
