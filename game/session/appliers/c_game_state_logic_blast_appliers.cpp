/*
 * Applies explosion, EMP and flare launch events to the local scene. Each handler first drops an
 * event with non-finite values among those it checks, then produces its effects. An explosion is
 * handed on to the meteor impacts; an EMP plays a sound and a flash, then reaches vehicle bodies
 * and characters by distance; a flare is only light, particles, streaks and sound.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/session/view/world_event_sounds.h"
#include "game/vehicle/body/damage/apply_emp_to_bodies.h"
#include "game/vehicle/body/damage/emp_falloff.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/effects/effect_axes.h"
#include "game/world/explosions/meteor_impacts.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

constexpr uint32_t flare_streak_count = 10;
constexpr float flare_full_launch_speed = 75.0f;

// A random fraction 0 to 1 in steps of 1/32767.
float blast_random_fraction()
{
    // The remainder is at most 32767, so the result can be exactly 1 as well as 0.
    return float(mm_rand() % 32768) / 32767.0f;
}

} // namespace

void c_game_state_logic::apply_spawn_explosion(const mm_vec3_f64& position, float magnitude, float second_value)
{
    if (!physics_all_finite(position, second_value))
        return;
    meteor_impact_make(scene->meteor_impacts, &scene->sources, position, magnitude, second_value);
}

void c_game_state_logic::apply_spawn_emp(const mm_vec3_f64& position, uint32_t duration, float inner_radius,
                                         float outer_radius)
{
    // Tested before anything else, so a bad position or radius leaves no sound, light or changed
    // counter behind.
    if (!physics_all_finite(position, inner_radius, outer_radius))
        return;
    // The sound gets four times the pulse's radii: 100 and 300 become 400 and 1200.
    world_event_play_sound(scene->positional_audio, scene->audio.bank, world_event_emp_sound_id(), position,
                           4.0f * inner_radius, 4.0f * outer_radius, 1.0f, 1.0f, 1.0f);
    scene->particles.add_flash_light(position, {10.0f, 11.0f, 15.0f}, outer_radius, 15);

    mm_queue<c_scene_vehicle_body*> bodies;
    for (c_vehicle_local_container_entry* entry : scene->vehicles.entries)
    {
        if (!entry->is_spawned())
            continue;
        // One queue is reused for all vehicles, so it must be emptied here; otherwise earlier
        // vehicles' bodies would be hit again with each later one.
        bodies.clear();
        for (c_scene_vehicle_body* body : entry->group->bodies)
            bodies.push_back(body);
        // The outer radius comes before the inner one here, the reverse of emp_falloff_ticks
        // below. Both are floats, so the compiler would not notice a swap.
        apply_emp_to_bodies(position.x, position.y, position.z, duration, outer_radius, inner_radius, bodies);
    }

    for (dynamic_object_data* record : scene->dynamic_objects.live_records)
    {
        c_scene_object_character* character =
            record->state == 4 && record->instance != nullptr ? record->instance->character : nullptr;
        // The distance is measured from the capsule, so a character without one is not affected.
        if (character == nullptr || character->capsule == nullptr)
            continue;
        const mm_vec3_f64 at = math_mat4_f64_translation(character->capsule->get_transform());
        const double dx = at.x - position.x;
        const double dy = at.y - position.y;
        const double dz = at.z - position.z;
        const uint32_t ticks =
            emp_falloff_ticks(std::sqrt(dx * dx + dy * dy + dz * dz), inner_radius, outer_radius, duration);
        // Pulses from a peer add up; a counter that wrapped would free the equipment at once.
        character->emp_ticks = uint32_t(std::min<uint64_t>(uint64_t(character->emp_ticks) + ticks,
                                                           std::numeric_limits<uint32_t>::max()));
    }
}

void c_game_state_logic::apply_launch_flare(const mm_vec3_f64& position, const mm_vec3& velocity, float launch_speed)
{
    if (!physics_all_finite(position, velocity, launch_speed))
        return;
    scene->particles.add_flash_light(position, {24.0f, 22.0f, 16.0f}, 5.0f, 5);

    mm_vec3 along = velocity;
    // A zero velocity has no direction to normalise, so the x axis is used and the effect still
    // gets a valid set of axes.
    if (math_vec3_length(along) > 0.0f)
        math_vec3_normalize(along);
    else
        along = {1.0f, 0.0f, 0.0f};
    mm_vec3 across_a;
    mm_vec3 across_b;
    effect_axes_across(along, across_a, across_b);
    scene->particles.spawn_effect(particle_effect_flare_launch, position, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                                  0.5f, 1.0f, along, across_a, across_b, 1.0f);

    mm_shared_data<c_vehicle_world_streak_list> streaks = scene->particles.add_streak_list();
    // The streaks are optional: without a list they are left out, and the sound below still plays.
    if (c_vehicle_world_streak_list* list = streaks.get())
        for (uint32_t i = 0; i < flare_streak_count; ++i)
        {
            // Each component strays by up to 0.2, which spreads the streaks in a narrow cone about
            // the launch direction. The result is not normalised again.
            const mm_vec3 direction{along.x + math_random_float(-0.2f, 0.2f), along.y + math_random_float(-0.2f, 0.2f),
                                    along.z + math_random_float(-0.2f, 0.2f)};
            // Speed falls between 10 and 15, length between 0.1 and 0.4 and time between 0.1 and
            // 0.2.
            const float speed = 10.0f + 5.0f * blast_random_fraction();
            const float length = 0.1f + 0.3f * blast_random_fraction();
            const float time = 0.1f + 0.1f * blast_random_fraction();
            list->add_streak(position, direction, speed, length, time);
        }

    // Launch strength as a fraction of full speed: 37.5 gives 0.5, which passes 0.5 and 0.95 to
    // the sound. Anything above 75 counts as 1 and a negative speed as 0.
    const float g = std::clamp(launch_speed / flare_full_launch_speed, 0.0f, 1.0f);
    world_event_play_sound(scene->positional_audio, scene->audio.bank, world_event_flare_launch_sound_id(), position,
                           1.0f, 50.0f, g, 0.9f + 0.1f * g, 1.0f);
}
