#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_set_map_camera_transforms.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

void c_game_state_logic::post_map_camera_transforms(c_event_logic_to_game_queue& events)
{
    // The camera's heading on the ground; looking straight up or down it is (nearly) zero and
    // is taken as it is, which still gives a finite turn.
    const mm_vec3& forward = math_mat3_column(camera_rotation, 2);
    mm_vec2 heading = {forward.x, forward.z};
    const float length = std::sqrt(heading.x * heading.x + heading.y * heading.y);
    if (length > 1e-6f)
        heading = {heading.x / length, heading.y / length};
    const float angle = math_vec2_signed_angle(heading, {0.0f, 1.0f});
    const float c = std::cos(angle);
    const float s = std::sin(angle);

    if (scene != nullptr && scene->focus_object != nullptr)
    {
        auto* event = new c_event_logic_to_game_set_map_camera_transforms;
        event->player_transform = scene->focus_object->transform;
        event->map_rotation = mm_mat3{{c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c}};
        events.push(event);
    }
    ++map_icons.logic_tick_count;
}

bool c_game_state_logic::is_world_running() const
{
    // In a multiplayer game photo mode never stops the world: the others play on.
    if (photo_mode != 0 && photo_mode_paused != 0 && !network_session_is_open())
        return false;
    if (simulation_paused != 0)
        return false;
    return debug_scene_paused == 0 || debug_scene_step != 0;
}
