#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"

#include <cstdint>

// Keeps an emitter of `effect`, replacing one that died or was made for another effect.
inline void keep_world_emitter(mm_shared_data<c_vehicle_world_emitter>& emitter, c_vehicle_world_particles& particles,
                               const mm_vec3& direction, uint32_t effect)
{
    const c_vehicle_world_emitter* held = emitter.get();
    if (held != nullptr && held->alive && held->effect_index == effect)
        return;
    emitter.release();
    emitter = particles.create_emitter(direction, effect);
}
