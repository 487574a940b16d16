/*
 * Finds the world point the camera looks at. The end helper builds a segment from the camera and
 * hands it to the cast, which waits out any running physics step before reading the scene.
 */
#include "game/session/events/game_to_logic_view_ray.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/session/events/game_to_logic_handlers.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/world/scene/c_scene.h"

namespace
{

constexpr uint32_t view_ray_group = 127;
constexpr uint32_t view_ray_mask = 255;
constexpr double view_ray_length = 1000.0;

} // namespace

bool game_to_logic_ray_cast(c_game_state_logic& logic, const mm_vec3_f64& from, const mm_vec3_f64& to,
                            mm_vec3_f64& out_point, mm_physics_scene_object*& out_object)
{
    c_scene& world = *logic.scene;
    if (world.physics_step_in_flight != 0)
        logic.join_physics_step(nullptr);
    out_object = nullptr;
    return world.physics.ray_cast_closest({from, to}, out_point, out_object, view_ray_group, view_ray_mask);
}

mm_vec3_f64 game_to_logic_view_ray_end(c_game_state_logic& logic)
{
    const mm_vec3_f64 forward = game_to_logic_camera_forward(logic);
    const mm_vec3_f64& from = logic.camera_position;
    // A camera at (10, 20, 30) looking along +x gives the end (1010, 20, 30).
    const mm_vec3_f64 end{from.x + view_ray_length * forward.x, from.y + view_ray_length * forward.y,
                          from.z + view_ray_length * forward.z};
    mm_vec3_f64 hit;
    mm_physics_scene_object* object = nullptr;
    // `hit` is read only after a successful cast, so a miss still yields a point.
    return game_to_logic_ray_cast(logic, from, end, hit, object) ? hit : end;
}
