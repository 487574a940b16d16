#include "game/world/objects/movables/c_scene_object_movable.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/world/scene/vehicle_compartment_water.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float movable_ticks_per_second = 60.0f;
// Falling into water faster than this (m/s, relative to the water) throws up a splash.
constexpr float movable_splash_speed = 2.0f;
// Ticks out of the water before falling in again splashes.
constexpr uint32_t movable_splash_dry_ticks = 30;

} // namespace

void c_scene_object_movable::update(mm_physics_scene* physics, c_resource_manager_deferred* resources,
                                    const c_vehicle_world_ocean* ocean, c_water_splash_list& splashes,
                                    std::span<c_scene_vehicle_body* const> vehicle_bodies)
{
    if (parent == nullptr)
        propagate_child_transforms(physics);
    if (physics == nullptr || body == nullptr)
        return;

    const mm_vec3 vb = body->linear_velocity;
    const mm_vec3_f64 p = get_position();

    // The water: inside a vehicle's flooded compartment it moves with the vehicle.
    double water_height = -1.0e9;
    mm_vec3 vw{0.0f, 0.0f, 0.0f};
    const bool found = vehicle_compartment_water_at(vehicle_bodies, p, water_height, vw) != nullptr;
    if (!found && ocean != nullptr)
        ocean->sample_surface(p.x, p.z, water_height, vw);

    // 0 with the lowest point above the water, 1 with the highest below.
    const float half = std::min({size.x, size.y, size.z}) / 2.0f;
    float submerged = 0.0f;
    if (half > 0.0f)
        submerged = std::clamp(float(((p.y - water_height) - double(half)) / (-2.0 * double(half))), 0.0f, 1.0f);
    else
        submerged = p.y < water_height ? 1.0f : 0.0f;

    const float weight = 0.2f * mass;
    const mm_vec3 drag{(vw.x - vb.x) * submerged * weight, (vw.y - vb.y) * submerged * weight,
                       (vw.z - vb.z) * submerged * weight};
    // No lift at rest relative to the water: the object settles until it moves.
    if (drag.x * drag.x + drag.y * drag.y + drag.z * drag.z > 0.00001f)
    {
        const float lift = 0.3f * mass * submerged * movable_kind_buoyancy(kind);
        physics->apply_impulse(body,
                               {drag.x * movable_ticks_per_second, (lift + drag.y) * movable_ticks_per_second,
                                drag.z * movable_ticks_per_second},
                               {0.0f, 0.0f, 0.0f}, true);
    }

    const float sink_speed = vw.y - vb.y;
    if (submerged > 0.0f && sink_speed > movable_splash_speed && ticks_out_of_water > movable_splash_dry_ticks)
    {
        if (c_water_splash* splash = water_splash_create(resources, p, splashes, sink_speed - movable_splash_speed))
            splash->released = true;
    }

    physics->set_damping(body, 0.0f, 0.05f + 0.8f * submerged);
    ticks_out_of_water = submerged > 0.0f ? 0 : ticks_out_of_water + 1;
}
