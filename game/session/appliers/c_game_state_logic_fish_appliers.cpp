/*
 * Hands spawn, sync and despawn events to the scene's wildlife, the first two only when their
 * numbers are finite, and works out damage here. A damaged fish is found by id, may bleed, and is
 * put into its dead state whatever the amount; the event's flag also removes it. The blood comes
 * first because it reads the fish's transform, scale, species and submersion.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/events/server_to_client_events_creature.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/services/c_application_data.h"
#include "game/world/creatures/fish_types.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/effects/effect_axes.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{

// "blood_level": 0 full, 1 reduced, 2 off.
constexpr int32_t fish_blood_reduced = 1;
constexpr int32_t fish_blood_off = 2;

// The blood of a hit on the fish; nothing for a light hit or a species outside the table.
void fish_spawn_blood(c_particle_system& particles, const wildlife_fish& fish,
                      const c_server_to_client_event_damage_fish& event, int32_t blood_level)
{
    // An amount of 10 or less gives 0 and no blood, 50 or more gives 1. An amount of 30 gives 0.5,
    // hence a magnitude of 0.65 and a spread of 0.5.
    const float c = std::clamp((event.amount - 10.0f) / 40.0f, 0.0f, 1.0f);
    if (!(c > 0.0f) || !fish_species_is_valid(fish.species))
        return;
    // The hit point is given in the fish's own space and is carried into the world by its
    // transform.
    const mm_vec3_f64 local{double(event.vector_a.x), double(event.vector_a.y), double(event.vector_a.z)};
    const mm_vec3_f64 at = math_mat4_f64_transform_point(fish.transform, local);
    float magnitude = c * 0.7f + 0.3f;
    float spread = c;
    if (event.flag)
    {
        // With the flag the fish's size replaces the hit's strength: a length of 2 at scale 1
        // gives a magnitude of 10 and a spread of 2.5.
        magnitude = fish_types[uint32_t(fish.species)].length * fish.scale * 5.0f;
        spread = magnitude * 0.25f;
    }
    // A magnitude of 0.65 would fall to 0.195 and is held at 0.3. The spread is not reduced.
    if (blood_level == fish_blood_reduced)
        magnitude = std::max(magnitude * 0.3f, 0.3f);

    mm_vec3 along = event.vector_b;
    // A direction this short cannot be normalized reliably, so the x axis stands in. The negated
    // test catches a NaN length too.
    if (!(math_vec3_length(along) >= 0.001f))
        along = {1.0f, 0.0f, 0.0f};
    math_vec3_normalize(along);
    mm_vec3 across_a;
    mm_vec3 across_b;
    effect_axes_across(along, across_a, across_b);

    // Submersion is tested first, so a fully submerged fish gets the underwater effect with or
    // without the flag.
    const e_particle_effect_type type = fish.submersion >= 1.0f ? particle_effect_player_blood_splash_underwater
                                        : event.flag           ? particle_effect_player_blood_splash
                                                               : particle_effect_player_blood;
    particles.spawn_effect(type, at, {0.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.1f}, magnitude, 0.2f * spread, along,
                           across_a, across_b, 1.0f);
}

} // namespace

void c_game_state_logic::apply_spawn_fish(const c_server_to_client_event_spawn_fish& event)
{
    // A fish at no place or of no size would carry its NaN into the physics.
    if (!physics_all_finite(event.position, event.vector, event.value))
        return;
    scene->wildlife.apply_spawn_fish(event);
}

void c_game_state_logic::apply_despawn_fish(const c_server_to_client_event_despawn_fish& event)
{
    scene->wildlife.apply_despawn_fish(scene->physics, event);
}

void c_game_state_logic::apply_sync_fish(const c_server_to_client_event_sync_fish& event)
{
    // value_a and value_b carry the bits of a float, so they are reinterpreted; a numeric
    // conversion would make a NaN pattern look finite.
    if (!physics_all_finite(event.vector, std::bit_cast<float>(event.value_a), std::bit_cast<float>(event.value_b)))
        return;
    scene->wildlife.apply_sync_fish(event);
}

void c_game_state_logic::apply_damage_fish(const c_server_to_client_event_damage_fish& event,
                                           const c_application_data* application)
{
    wildlife_fish* fish = scene->wildlife.find_fish(event.fish_id);
    if (fish == nullptr || !physics_all_finite(event.amount, event.vector_a, event.vector_b))
        return;
    const int32_t blood_level = application != nullptr ? application->graphics.blood_level : 0;
    if (blood_level != fish_blood_off)
        fish_spawn_blood(scene->particles, *fish, event, blood_level);
    // Not forced: a fish already dead keeps its swim values.
    fish->set_state(fish_state_dead, false);
    // Comes last, as the fish pointer must not be used after the removal.
    if (event.flag)
        scene->wildlife.remove_fish(scene->physics, event.fish_id);
}
