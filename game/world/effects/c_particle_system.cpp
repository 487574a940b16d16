#include "game/world/effects/c_particle_system.h"

#include "engine/foundation/mm_network_session_flags.h"

c_particle_system::c_particle_system() = default;

c_particle_system::~c_particle_system() = default;

void c_particle_system::load_effects(mm_file_system& files)
{
    (void)files;
}

c_particle_emitter_handle c_particle_system::create_emitter(e_particle_effect_type type)
{
    c_particle_emitter_handle handle;
    if (type >= particle_effect_count)
        return handle;
    auto* emitter = new c_particle_emitter(&definitions[type]);
    emitter->effect_index = type;
    handle.reset(emitter);
    emitters.push_back(handle);
    return handle;
}

void c_particle_system::spawn_effect(e_particle_effect_type type, const mm_vec3_f64& position,
                                     const mm_vec3& velocity, const mm_vec3& spread, float magnitude, float scale,
                                     const mm_vec3& axis_a, const mm_vec3& axis_b, const mm_vec3& axis_c, float size)
{
    c_particle_emitter_handle handle = create_emitter(type);
    if (auto* emitter = static_cast<c_particle_emitter*>(handle.get()))
        emitter->emit(position, velocity, spread, magnitude, scale, axis_a, axis_b, axis_c, size);
}

void c_particle_system::queue_explosion(const mm_vec3_f64& position, float magnitude, float pulse_strength,
                                        uint32_t pulse_duration)
{
    if (!network_is_server())
        return;
    queued_explosion entry;
    entry.position = position;
    entry.magnitude = magnitude;
    entry.pulse_strength = pulse_strength;
    entry.pulse_duration = pulse_duration;
    explosions.push_back(entry);
}

void c_particle_system::update(const mm_vec3& wind)
{
    (void)wind;
}

void c_particle_system::spawn_effect(uint32_t effect_index, const mm_vec3_f64& position, const mm_vec3& velocity,
                                     const mm_vec3& spread, float magnitude_a, float magnitude_b,
                                     const mm_vec3 axes[3], float scale)
{
    (void)effect_index, (void)position, (void)velocity, (void)spread, (void)magnitude_a, (void)magnitude_b,
        (void)axes, (void)scale;
}

mm_shared_data<c_vehicle_world_emitter> c_particle_system::create_emitter(const mm_vec3& direction,
                                                                          uint32_t effect_index)
{
    (void)direction;
    return create_emitter(static_cast<e_particle_effect_type>(effect_index));
}

void c_particle_system::queue_explosion(float magnitude, float pulse_strength, const mm_vec3_f64& position,
                                        uint32_t duration_ticks)
{
    queue_explosion(position, magnitude, pulse_strength, duration_ticks);
}
