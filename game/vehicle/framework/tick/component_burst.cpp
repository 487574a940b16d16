/*
 * Starts a fire effect and a burst sound, each only when its own service pointer is set, so a call
 * without audio still shows the fire.
 */
#include "game/vehicle/framework/tick/component_burst.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"

void component_burst(c_vehicle_world_particles* particles, c_audio_positional_manager* pool,
                     const c_audio_sound& sound, const mm_vec3_f64& effect_at, const mm_vec3& velocity,
                     float magnitude, const mm_vec3_f64& sound_at)
{
    if (particles != nullptr)
    {
        // The unit axes z, x, y, fixed in the world: the effect does not turn with the body.
        const mm_vec3 axes[3] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
        particles->spawn_effect(c_vehicle_world_particles::effect_fire, effect_at, velocity, {0.5f, 0.5f, 0.5f},
                                magnitude, magnitude, axes, 1.0f);
    }
    if (pool != nullptr)
    {
        const double position[3] = {sound_at.x, sound_at.y, sound_at.z};
        pool->play_sound(sound, position, 50.0f, 200.0f, 1.0f, 1.0f, 1.0f, false, true).release();
    }
}
