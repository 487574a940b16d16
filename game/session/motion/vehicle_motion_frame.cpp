/*
 * Gathers one vehicle's transforms in stages, each run at most once per begin and its outcome
 * remembered. begin only picks the vehicle and the main body; take_bodies reads the world
 * transforms and forms the main body's inverse, which take_heads then uses to make the heads
 * relative, so take_bodies must have answered true first. The vectors are kept from one vehicle to
 * the next and resized to fit.
 */
#include "game/session/motion/vehicle_motion_frame.h"

#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include <algorithm>

void vehicle_motion_frame::begin(c_scene_vehicle_group& group)
{
    vehicle = &group;
    // The heaviest body leads; an index left behind by a removed body falls back to the first.
    main_body = group.heaviest_body_index < group.bodies.size() ? group.heaviest_body_index : 0;
    bodies_state = 0;
    heads_state = 0;
    heads_collected = false;
}

bool vehicle_motion_frame::take_bodies()
{
    if (bodies_state != 0)
        return bodies_state == 1;
    // Marked as failed up front, so either early return below leaves the refusal standing for
    // later calls; only reaching the end turns it to 1.
    bodies_state = 2;
    const uint32_t count = vehicle->bodies.size();
    transforms.resize(count);
    radii.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        c_scene_vehicle_body& body = *vehicle->bodies.get(i);
        // A body without a physics object keeps the world transform it already had.
        if (body.physics_object != nullptr)
            body.motion_replication.world_transform = body.physics_object->get_transform();
        if (!physics_finite(body.motion_replication.world_transform))
            return false;
        const mm_aabb_f64& box = body.local_bounds;
        // A box of 4 by 2 by 6 gives 3.
        radii[i] = float(std::max({box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z}) / 2.0);
    }
    const mm_mat4_f64& main = vehicle->bodies.get(main_body)->motion_replication.world_transform;
    main_inverse = math_mat4_f64_inverse(main);
    if (!physics_finite(main_inverse))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        transforms[i] = i == main_body ? main
                                       : math_mat4_f64_mul(main_inverse,
                                                           vehicle->bodies.get(i)->motion_replication.world_transform);
    bodies_state = 1;
    return true;
}

void vehicle_motion_frame::collect_heads()
{
    if (heads_collected)
        return;
    heads_collected = true;
    // Until here the list still holds the previous vehicle's heads.
    heads.heads.clear();
    for (c_scene_vehicle_body* body : vehicle->bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            component->collect_physics_states(heads);
}

bool vehicle_motion_frame::take_heads()
{
    if (heads_state != 0)
        return heads_state == 1;
    heads_state = 2;
    collect_heads();
    head_transforms.resize(heads.heads.size());
    for (uint32_t i = 0; i < heads.heads.size(); ++i)
    {
        const mm_mat4_f64& world = heads.heads.get(i)->world_transform;
        if (!physics_finite(world))
            return false;
        head_transforms[i] = math_mat4_f64_mul(main_inverse, world);
    }
    heads_state = 1;
    return true;
}
