#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"

class mm_physics_scene_object;

// One climbable ladder of the world, from a tile's ladder or a vehicle's ladder blocks.
// The world's registry makes and frees it; characters hold it while they climb.
struct c_ladder_record
{
    // One end of the climbable segment and the other: world metres, or the owner's frame
    // when there is an owner.
    mm_vec3_f64 end_a;
    mm_vec3_f64 end_b;
    mm_mat3 orientation;
    // The physics object the ends move with; null for a fixed ladder. Not owned.
    mm_physics_scene_object* owner = nullptr;
    // The distance between the ends plus 2 m.
    float reach = 0.0f;
    // The characters on the ladder (world types, opaque here; not owned), in arrival order.
    mm_queue<void*> climbers;

    // Drops the first entry of the character; the others keep their order.
    void remove_climber(void* character)
    {
        for (uint32_t i = 0; i < climbers.size(); ++i)
            if (climbers.get(i) == character)
            {
                climbers.erase(i);
                return;
            }
    }
};
