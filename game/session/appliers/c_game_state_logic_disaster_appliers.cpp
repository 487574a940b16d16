/*
 * Applies natural disasters to the local scene: rogue waves, tornados, meteors and their impacts,
 * volcanic eruptions and lightning. Most functions check that their numbers are finite and hand
 * them to the scene system that runs the disaster from then on. The meteor impact does the most:
 * it sets off an explosion and a flash and, for a tsunami meteor, shakes the view, splashes and
 * may start a wave. Its steps run from the unconditional to the conditional, each test ending the
 * function for all that follows.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/server_to_client_events_environment.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// The downward ray that finds the ground below a tornado.
constexpr double tornado_ray_top = 3000.0;
constexpr uint32_t tornado_ray_group = 127;
constexpr uint32_t tornado_ray_mask = 255;

// A tsunami starts only over water deep enough for one and only when none as strong runs.
constexpr float tsunami_min_sea_map = 0.13f;
constexpr float tsunami_strength = 0.5f;
constexpr double tsunami_surface_margin = 3.0;
// The new wave's front left its origin this many ticks ago.
constexpr uint32_t tsunami_start_lead = 30;

} // namespace

void c_game_state_logic::apply_spawn_rogue_wave(const c_server_to_client_event_spawn_rogue_wave& event)
{
    // The ocean makes damaged values safe itself.
    scene->ocean.set_rogue_wave(event.epicentre_x, event.epicentre_z, event.duration_ticks, event.phase,
                                event.wave_level, event.magnitude, event.start_tick, event.event_type);
}

void c_game_state_logic::apply_spawn_tornado(const mm_vec3_f64& position, c_resource_manager_deferred& resources)
{
    if (!std::isfinite(position.x) || !std::isfinite(position.z))
        return;
    mm_queue<mm_physics_ray_hit> hits;
    // The tornado stands at height 0 when there is no physics world or the ray finds no ground.
    // The ray also ends at 0, so ground lying lower than that is not found. The height in position
    // is neither checked nor used.
    double ground_height = 0.0;
    if (scene->physics.world != nullptr &&
        scene->physics.ray_cast_all({{position.x, tornado_ray_top, position.z}, {position.x, 0.0, position.z}}, hits,
                                    tornado_ray_group, tornado_ray_mask))
    {
        // The terrain and the tiles' own objects, not what stands or moves on them.
        for (const mm_physics_ray_hit& hit : hits)
        {
            const void* owner = hit.object != nullptr ? hit.object->get_user_data() : nullptr;
            // Hits on anything else are passed over, and the first hit in the list with kind 0
            // decides the height.
            if (physics_owner_of(owner).kind == 0)
            {
                ground_height = hit.point.y;
                break;
            }
        }
    }
    scene->weather.add_tornado(resources, position.x, ground_height, position.z);
}

void c_game_state_logic::apply_despawn_tornado()
{
    // Tornados are switched off in place; the list keeps its entries.
    for (c_scene_weather::tornado& tornado : scene->weather.tornados)
        tornado.is_active = false;
}

void c_game_state_logic::apply_spawn_meteor(const mm_vec3_f64& position, const mm_vec3& velocity, float magnitude,
                                            bool tsunami)
{
    if (!physics_all_finite(position, velocity, magnitude))
        return;
    meteor_state meteor;
    meteor.pos = position;
    meteor.vel = {double(velocity.x), double(velocity.y), double(velocity.z)};
    meteor.scale = magnitude;
    meteor.tsunami_impact = tsunami;
    scene->sources.meteors.push_back(std::move(meteor));
}

void c_game_state_logic::apply_meteor_impact(const mm_vec3_f64& position, float magnitude, bool tsunami)
{
    if (!physics_all_finite(position, magnitude))
        return;
    const float m = magnitude;
    if (!tsunami)
    {
        apply_spawn_explosion(position, m, 1.0f);
        scene->particles.add_flash_light(position, {10.0f * m, 6.0f * m, 1.5f * m}, 10.0f * m, 60);
        return;
    }
    apply_spawn_explosion(position, 3.0f * m, 1.0f);
    scene->particles.add_flash_light(position, {500.0f * m, 300.0f * m, 75.0f * m}, 100.0f * m, 300);

    // The ground trembles near the impact and not at all from ten times as far.
    const double* view = scene->positional_audio.listener_position;
    const double dx = view[0] - position.x;
    const double dy = view[1] - position.y;
    const double dz = view[2] - position.z;
    const float d = float(std::sqrt(dx * dx + dy * dy + dz * dz));
    // The value e runs from 0 at 20 m to 1 at 200 m. For a magnitude of 1 and a listener 110 away
    // it is 90 / 180 = 0.5, which makes the shake 1.0 out of a possible 2.0.
    const float e = std::clamp((d - 20.0f * m) / (200.0f * m - 20.0f * m), 0.0f, 1.0f);
    // A magnitude of 0 with the listener right at the impact divides 0 by 0, and the NaN passes
    // through the clamp; the test turns it into no shake. The new shake replaces the old one and
    // is not added to it.
    continuous_shake = std::isfinite(e) ? (1.0f - e) * 2.0f : 0.0f;

    // An impact more than the margin above the water surface makes neither splash nor wave.
    // Written as a negated comparison, the test also stops on a NaN height.
    if (!(position.y < scene->ocean.get_surface_height(position) + tsunami_surface_margin))
        return;
    scene->particles.spawn_effect(particle_effect_big_splash, position, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 200.0f,
                                  1.0f, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 1.0f);
    const float sea = scene->ocean.sample_sea_map(position);
    // The ocean is asked before the scripts are told, so they do not hear of a tsunami that is
    // refused here.
    if (!(sea > tsunami_min_sea_map) || !scene->ocean.can_start_rogue_wave(tsunami_strength))
        return;
    // Only the host runs addon scripts.
    if (scene->scripts != nullptr && network_is_server())
    {
        mm_mat4_f64 at;
        // The scripts take a matrix, so the impact point is passed as its translation.
        math_mat4_f64_translation(at) = position;
        scene->scripts->dispatch_on_tsunami(at, tsunami_strength);
    }
    scene->ocean.set_rogue_wave(float(position.x), float(position.z), c_scene_ocean::rogue_wave_lifetime,
                                rogue_wave_state_rising, tsunami_strength, sea,
                                scene->ocean.ocean_time - tsunami_start_lead, rogue_wave_type_tsunami);
}

void c_game_state_logic::apply_spawn_volcanic_eruption(int32_t tile_x, int32_t tile_z)
{
    scene->volcanoes.apply_eruption(tile_x, tile_z);
}

void c_game_state_logic::apply_strike_lightning(const mm_vec3_f64& position, mm_network_api* session)
{
    if (!physics_finite(position))
        return;
    // Without a session, or before the local player has a live instance, the strike is heard from
    // the world origin.
    mm_vec3_f64 listener{0.0, 0.0, 0.0};
    if (session != nullptr)
    {
        const dynamic_object_data* own = scene->find_player_record(*session, session->own_peer_id);
        if (own != nullptr && own->instance != nullptr)
            listener = math_mat4_f64_translation(own->transform);
    }
    // Muting sets the gain to 0 but does not skip the strike, so the lightning itself still
    // happens.
    const float gain = scene->audio.muted ? 0.0f : scene->audio.master_gain;
    scene->lightning.strike(scene->audio, listener, position, gain);
}
