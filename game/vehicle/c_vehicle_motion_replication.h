#pragma once

#include "engine/foundation/mm_mat4_f64.h"

#include <cstdint>

class mm_physics_scene;
class mm_physics_scene_object;

// The network motion state of one vehicle body or advanced wheel: on a peer that does not
// host, its physics object glides to the transform the host replicated instead of
// jumping there.
class c_vehicle_motion_replication
{
public:
    // One step towards the target at step number `step`: the rotation by the shorter arc
    // and the translation each a 1 / (steps left) part of the way, so an unchanged target
    // is reached on the step before the target step and copied exactly from then on (also
    // when the target step is 0). The result is queued as the object's kinematic target.
    // On the host nothing happens. A target that is not finite (a broken peer) is ignored,
    // so it never spoils the current transform.
    void smooth_to_network_transform(mm_physics_scene& scene, mm_physics_scene_object* object, uint32_t step);

    // Last given to the physics object.
    mm_mat4_f64 current_transform;
    // Replicated by the host.
    mm_mat4_f64 target_transform;
    // When the target is to be reached.
    uint32_t target_step = 0;
};
