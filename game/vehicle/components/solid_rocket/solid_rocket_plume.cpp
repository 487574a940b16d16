// The hot plume behind a rocket nozzle: a ghost box reaching 3.8 m per cell of length from
// the nozzle along its exhaust axis, whose overlaps are the heat hits while it burns.

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/solid_rocket/c_scene_vehicle_component_solid_rocket.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace
{

constexpr uint32_t plume_group = 1;
constexpr uint32_t plume_mask = 256;
// Half sizes for a nozzle length of 1; the box grows with the length in all three directions.
constexpr double plume_half_width = 0.5;
constexpr double plume_half_length = 1.9;
// Heat per unit of burn rate.
constexpr float plume_heat = 50.0f;

// The section's pose in the world with its centre moved half the plume's length along
// its exhaust axis.
mm_mat4_f64 plume_pose(const c_scene_vehicle_component_solid_rocket& section,
                       const mm_physics_scene_object* body_object, const mm_vec3& center_of_mass)
{
    // Without a body object the pose stays in the body's own frame.
    mm_mat4_f64 pose = component_placement_f64(section, center_of_mass);
    if (body_object != nullptr)
        pose = math_mat4_f64_mul(body_object->transform, pose);
    const double u = double(section.definition->door_up_dist);
    const double sy = (section.definition->mirror_flags & 2u) != 0 ? -1.0 : 1.0;
    const mm_vec3_f64 along = math_mat4_f64_rotate_vec3(pose, {0.0, sy, 0.0});
    // Moving the centre by half the length puts one end face at the section's centre. For a length
    // of 2 the centre moves by 3.8 and the box reaches from 0 to 7.6. Changing the half length
    // moves this offset and the shape together, since both use the same constant.
    math_mat4_f64_translation(pose) = {pose.m[12] + along.x * plume_half_length * u,
                                       pose.m[13] + along.y * plume_half_length * u,
                                       pose.m[14] + along.z * plume_half_length * u};
    return pose;
}

} // namespace

// get_kind gives -1 without a definition, so the first test also guards the reads of definition
// below. The second keeps a repeated call from making another ghost.
void c_scene_vehicle_component_solid_rocket::create_physics(mm_physics_scene& scene,
                                                            mm_physics_scene_object* body_object,
                                                            const mm_vec3* center_of_mass)
{
    if (get_kind() != kind_nozzle || heat_ghost != nullptr)
        return;
    if (body != nullptr)
        owner_record = body->user_record;
    // The copied record names the body; this makes the section the owner. The ghost keeps a
    // pointer to the member, so the section must stay at its address while the ghost exists.
    owner_record.owner = this;
    const double u = double(definition->door_up_dist);
    heat_ghost = scene.create_ghost(
        new btBoxShape(btVector3(plume_half_width * u, plume_half_length * u, plume_half_width * u)), plume_group,
        plume_mask);
    heat_ghost->user_data = &owner_record;
    scene.set_transform_ghost(heat_ghost,
                              plume_pose(*this, body_object, center_of_mass != nullptr ? *center_of_mass : mm_vec3{}));
}

// The hits point at physics objects, so they are dropped even when there is no ghost. Clearing
// heat_ghost lets create_physics build a new one.
void c_scene_vehicle_component_solid_rocket::destroy_physics(mm_physics_scene& scene)
{
    exhaust_hits.clear();
    exhaust_hit_positions.clear();
    if (heat_ghost == nullptr)
        return;
    scene.destroy_ghost(heat_ghost);
    heat_ghost = nullptr;
}

// Overlaps are read before the ghost is moved, so they belong to the pose of the last step. The
// ghost follows the body even when unlit and is already in place at ignition.
void c_scene_vehicle_component_solid_rocket::apply_physics(mm_physics_scene& scene,
                                                           mm_physics_scene_object* body_object,
                                                           const mm_vec3& center_of_mass)
{
    exhaust_hits.clear();
    exhaust_hit_positions.clear();
    if (heat_ghost == nullptr || definition == nullptr)
        return;
    // An emptied store has both counts at 0, which compares equal and gives no hits even while
    // triggered is set.
    if (rocket_island != nullptr && triggered != 0 &&
        rocket_island->fuel_burned != rocket_island->fuel_capacity)
    {
        mm_queue<mm_physics_ghost_contact> overlaps;
        heat_ghost->copy_overlaps(overlaps);
        for (const mm_physics_ghost_contact& overlap : overlaps)
        {
            if (overlap.object == nullptr)
                continue;
            // At a burn rate of 0.5 the heat is 25. Both queues are filled together, so the same
            // index means the same hit.
            exhaust_hits.push_back({overlap.object, overlap.object->reference_id, plume_heat * burn_rate});
            exhaust_hit_positions.push_back(overlap.point);
        }
    }
    scene.set_transform_ghost(heat_ghost, plume_pose(*this, body_object, center_of_mass));
}
