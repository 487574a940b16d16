#include "game/world/effects/c_particle_effect_forest_fire_object.h"

void c_particle_effect_forest_fire_object::emit(const mm_vec3_f64& at, const mm_vec3& emit_velocity,
                                                float emit_magnitude, float emit_value)
{
    if (released)
        return;
    position = at;
    velocity = emit_velocity;
    magnitude = emit_magnitude;
    value = emit_value;
    ++emit_count;
}

c_particle_effect_forest_fire_object* particle_effect_forest_fire_create(c_particle_effect_forest_fire_list* list)
{
    if (list == nullptr)
        return nullptr;
    auto* effect = new c_particle_effect_forest_fire_object();
    list->push_back_owned(effect);
    return effect;
}

void particle_effect_forest_fire_drop_released(c_particle_effect_forest_fire_list& list)
{
    for (uint32_t i = list.size(); i-- > 0;)
    {
        if (list.get(i)->released)
            list.remove_at(i);
    }
}

uint32_t particle_effect_forest_fire_live_count(const c_particle_effect_forest_fire_list& list)
{
    uint32_t live = 0;
    for (uint32_t i = 0; i < list.size(); ++i)
        live += list.get(i)->released ? 0u : 1u;
    return live;
}
