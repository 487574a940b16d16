/*
 * Carries the physics result back to the vehicles after a physics step. The first body's physics
 * transform becomes the vehicle's transform, and each body is then updated with the inverse of it,
 * from which it can work out its place relative to the vehicle.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/world/vehicle_world.h"

void c_vehicle_local_container::sync_transforms(const vehicle_container_tick_args& args)
{
    const vehicle_world none;
    // Without a world the bodies are handed a default one, which lives on this stack frame until
    // the call returns.
    const vehicle_world& world = args.world != nullptr ? *args.world : none;
    for (c_vehicle_local_container_entry* entry : entries)
    {
        if (!entry->is_spawned())
            continue;
        c_scene_vehicle_group& group = *entry->group;
        // A vehicle still missing a body's physics keeps its transforms as they are.
        bool complete = true;
        for (const c_scene_vehicle_body* body : group.bodies)
            complete = complete && body->physics_object != nullptr;
        // One body without physics holds back the whole vehicle, so its bodies are not updated
        // against a stale vehicle transform.
        if (!complete)
            continue;
        group.transform = group.bodies.get(0)->physics_object->get_transform();
        const mm_mat4_f64 inverse = math_mat4_f64_inverse(group.transform);
        for (uint32_t i = 0; i < group.bodies.size(); ++i)
            group.bodies.get(i)->post_physics_update(*args.scene, *args.resources, world, args.audio, inverse, i,
                                                     args.message_sink, entry->vehicle_id);
    }
}
