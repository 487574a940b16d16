#pragma once

#include "engine/foundation/mm_vec.h"
#include "engine/foundation/mm_vec3_f64.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// The flames of one burning tree. The tree that holds it emits every update; when the tree
// lets go it calls release, and the list drops the effect once its particles are gone.
class c_particle_effect_forest_fire_object
{
public:
    // The latest emission: where, how strong (0 to 1) and the effect's value.
    mm_vec3_f64 position;
    mm_vec3 velocity{};
    float magnitude = 0.0f;
    float value = 0.0f;
    uint32_t emit_count = 0;
    bool released = false;

    void emit(const mm_vec3_f64& at, const mm_vec3& emit_velocity, float emit_magnitude, float emit_value);
    void release() { released = true; }
    bool is_live() const { return !released; }
};

// The particle system's forest-fire list.
using c_particle_effect_forest_fire_list = mm_queue_owned<c_particle_effect_forest_fire_object>;

// A new effect appended to `list` and returned; without a list there are no flames (null).
c_particle_effect_forest_fire_object* particle_effect_forest_fire_create(c_particle_effect_forest_fire_list* list);

// Deletes the released effects of the list.
void particle_effect_forest_fire_drop_released(c_particle_effect_forest_fire_list& list);

// Effects of the list not yet released.
uint32_t particle_effect_forest_fire_live_count(const c_particle_effect_forest_fire_list& list);
