/*
 * Owns the effect definitions and the running effects made from them, and advances them all once
 * per tick. Emitters are shared through handles: the system's list keeps one while it has
 * particles, and a caller may keep another. Fire, forest fire and flare lists are raw pointers
 * that the system deletes itself, either when a tick finds them dead or in the destructor. The
 * overloads taking plain indices and axis arrays only reorder their arguments and forward to the
 * main calls.
 */
#include "game/world/effects/c_particle_system.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/world/effects/c_foam_particles.h"
#include "game/world/effects/c_foam_trail.h"

namespace
{
template <typename T>
void particle_system_delete_lists(mm_queue<T*>& lists)
{
    // The pointer is deleted before its slot is erased, since after the erase index 0 already
    // names the next list.
    while (!lists.empty())
    {
        delete lists.get(0);
        lists.erase(0);
    }
}
} // namespace

c_particle_system::c_particle_system() = default;

c_particle_system::~c_particle_system()
{
    // Objects still holding a list are told to forget it.
    particle_system_delete_lists(fire_lists);
    particle_system_delete_lists(forest_fire_lists);
    particle_system_delete_lists(flare_lists);
}

void c_particle_system::load_effects(mm_file_system& files)
{
    // Every slot gets its name and index before the first load runs. The slot number equals the
    // effect type, which is what lets create_emitter index the array directly.
    for (uint32_t i = 0; i < particle_effect_count; ++i)
    {
        definitions[i].file_name.assign_c_string(particle_effect_file_name(e_particle_effect_type(i)));
        definitions[i].effect_index = i;
    }
    for (c_particle_effect_definition& definition : definitions)
        definition.load(files);
}

c_particle_emitter_handle c_particle_system::create_emitter(e_particle_effect_type type)
{
    c_particle_emitter_handle handle;
    // The vehicles' calls cast a plain number to the enum, so an out-of-range type can arrive
    // here; it yields an empty handle and adds nothing to the list.
    if (type >= particle_effect_count)
        return handle;
    // The emitter points into the system's own array, so that pointer is valid only as long as the
    // system lives.
    auto* emitter = new c_particle_emitter(&definitions[type]);
    emitter->effect_index = type;
    emitter->rate = definitions[type].spawn_magnitude;
    handle.reset(emitter);
    emitters.push_back(handle);
    return handle;
}

void c_particle_system::spawn_effect(e_particle_effect_type type, const mm_vec3_f64& position,
                                     const mm_vec3& velocity, const mm_vec3& spread, float magnitude, float scale,
                                     const mm_vec3& axis_a, const mm_vec3& axis_b, const mm_vec3& axis_c, float size)
{
    // This handle goes away on return and the list's copy keeps the emitter until its particles
    // are gone. The null test covers a type that create_emitter refused.
    c_particle_emitter_handle handle = create_emitter(type);
    if (auto* emitter = static_cast<c_particle_emitter*>(handle.get()))
        emitter->emit(position, velocity, spread, magnitude, scale, axis_a, axis_b, axis_c, size);
}

void c_particle_system::queue_explosion(const mm_vec3_f64& position, float magnitude, float pulse_strength,
                                        uint32_t pulse_duration)
{
    // Off the server the request is dropped, so callers need no check of their own.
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
    // The index moves on only when an emitter is kept, because an erase brings the next one into
    // place i. An emitter that nobody has emitted into by the time of this call is dropped as
    // well.
    uint32_t i = 0;
    while (i < emitters.size())
    {
        auto* emitter = static_cast<c_particle_emitter*>(emitters.get(i).get());
        if (emitter != nullptr && !emitter->particles.empty())
        {
            emitter->update(wind);
            ++i;
            continue;
        }
        // Its owner's handle stays valid; the owner sees it is no longer alive and makes a
        // new one.
        if (emitter != nullptr)
            emitter->alive = false;
        emitters.erase(i);
    }
    update_streak_lists();
    update_effects(fire_lists, wind);
    update_effects(forest_fire_lists, wind);
    update_effects(flare_lists, wind);
    update_timed_records();
}

void c_particle_system::spawn_effect(uint32_t effect_index, const mm_vec3_f64& position, const mm_vec3& velocity,
                                     const mm_vec3& spread, float magnitude_a, float magnitude_b,
                                     const mm_vec3 axes[3], float scale)
{
    // Here magnitude_b becomes the main call's scale and scale becomes its particle size. The
    // index is not checked until create_emitter.
    spawn_effect(static_cast<e_particle_effect_type>(effect_index), position, velocity, spread, magnitude_a,
                 magnitude_b, axes[0], axes[1], axes[2], scale);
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

mm_shared_data<c_vehicle_world_fire_effect> c_particle_system::create_fire_effect()
{
    mm_shared_data<c_vehicle_world_fire_effect> effect;
    // The effect is given the address of the system's own queue, the same one that update and the
    // destructor delete from.
    effect.reset(new c_particle_effect_fire_object(&fire_lists));
    return effect;
}

mm_shared_data<c_vehicle_world_foam> c_particle_system::create_foam_trail()
{
    mm_shared_data<c_vehicle_world_foam> foam;
    foam.reset(new c_foam_trail());
    return foam;
}

mm_shared_data<c_vehicle_world_foam> c_particle_system::create_foam_particles()
{
    mm_shared_data<c_vehicle_world_foam> foam;
    foam.reset(new c_foam_particles());
    return foam;
}
