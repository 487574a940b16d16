/*
 * Passes a smoothing step on to the replication state, using the caller's object rather than the
 * physics_object member.
 */
#include "game/vehicle/c_scene_vehicle_body.h"

void c_scene_vehicle_body::smooth_to_network_transform(mm_physics_scene& scene, mm_physics_scene_object* object,
                                                       uint32_t step)
{
    motion_replication.smooth_to_network_transform(scene, object, step);
}
