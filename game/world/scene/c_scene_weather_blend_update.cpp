/*
 * Runs one tick of the weather: samples the environment at the given position and hands the values
 * to the ocean, clouds, particles and audio. Each of these may be null and is then passed over.
 * The sampled values are taken once and shared by the whole tick, the lightning step included. Sky
 * colours, the sun and moon and the underwater tint follow in a fixed order, with the tint last.
 * Lightning is decided on the host alone and sent to the peers as messages.
 */
#include "game/world/scene/c_scene_weather_blend.h"

#include "engine/audio/c_audio_environment_manager.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/world/environment/weather/c_wind_particles.h"
#include "game/world/environment/weather/c_ambient_particle_field.h"
#include "game/world/environment/weather/c_scene_clouds.h"
#include "game/world/environment/weather/c_scene_lightning.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/environment/clock/c_world_clock.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

// The ocean's waves are never built from less wind than this (metres per tick).
constexpr float blend_min_ocean_wind = 0.07f;

// The clamp comes before the cast because converting a negative or too large float to an unsigned
// integer is undefined. Fractions are cut off: 12.9 gives 12.
uint32_t blend_count(float wanted, uint32_t limit)
{
    return uint32_t(std::min(float(limit), std::max(wanted, 0.0f)));
}

// At most the particles the field holds.
void blend_set_active(c_ambient_particle_field::particle_list& list, uint32_t count)
{
    list.active_count = std::min(count, uint32_t(list.particles.size()));
}

} // namespace

void c_scene_weather_blend::update(const weather_blend_update_args& args)
{
    // Without weather the whole tick is skipped, so the sun, the lightning countdown and the
    // underwater sounds stand still too.
    if (args.weather == nullptr)
        return;
    const c_scene_weather& weather = *args.weather;
    const float t = args.clock != nullptr ? args.clock->get_day_fraction() : 0.0f;

    c_environment_values values;
    sample_environment_values(values, weather, args.position);
    if (args.ocean != nullptr)
    {
        // The second component of this vector holds world z; vertical wind is dropped. A weak wind
        // keeps its direction and is stretched to the minimum: (0.03, 0.04) has length 0.05 and
        // becomes (0.042, 0.056), length 0.07. A wind of exactly zero has no direction to divide
        // out, so it is given +x.
        mm_vec2 ocean_wind{values.wind.x, values.wind.z};
        const float length = std::sqrt(math_vec2_length_squared(ocean_wind));
        if (length < blend_min_ocean_wind)
        {
            if (length > 0.0f)
                ocean_wind = {ocean_wind.x / length * blend_min_ocean_wind, ocean_wind.y / length * blend_min_ocean_wind};
            else
                ocean_wind = {blend_min_ocean_wind, 0.0f};
        }
        args.ocean->set_wave_targets(ocean_wind.x, ocean_wind.y, values.ocean_constant);
    }

    apply_sky_colours(weather, args.sky, args.ocean, args.sources, args.volcanoes, args.position, args.view_distance, t);

    if (args.clouds != nullptr)
    {
        args.clouds->wind_x = values.wind.x;
        args.clouds->wind_z = values.wind.z;
        // Only the first tornado counts. With 40 clouds and intensity 0.5 the target is 40 * 0.5 *
        // 4 = 80; at intensity 0.25 or less the sampled count stands. The total is capped at 256.
        const float storm = weather.tornados.empty() ? 0.0f : weather.tornados.get(0).intensity;
        const uint32_t stormy = uint32_t(std::max(0.0f, float(values.cloud_count) * storm * 4.0f));
        args.clouds->target_count = std::min(256u, std::max(values.cloud_count, stormy));
    }

    if (args.wind_particles != nullptr)
    {
        args.wind_particles->wind_strength = values.wind_factor;
        args.wind_particles->wind_x = values.wind.x;
        args.wind_particles->wind_z = values.wind.z;
    }

    if (args.ambient_particles != nullptr)
    {
        c_ambient_particle_field& field = *args.ambient_particles;
        const float p = values.precipitation;
        // Splits precipitation between rain and snow. With p = 0.5 and s = 0.25, rain asks for 0.5
        // * 4000 * 0.75 = 1500 and snow for 0.5 * 16000 * 0.25 = 2000, before the capacity limits.
        const float s = std::clamp(values.snow_fraction, 0.0f, 1.0f);
        // Squaring thins out weak haze: 0.5 becomes 0.25, which asks for 4000 specks rather than
        // 8000.
        const float haze = std::clamp(source_haze * source_haze, 0.0f, 1.0f);
        blend_set_active(field.rain, blend_count(p * 4000.0f * (1.0f - s), c_ambient_particle_field::rain_capacity));
        blend_set_active(field.snow, blend_count(p * 16000.0f * s, c_ambient_particle_field::snow_capacity));
        blend_set_active(field.specks, blend_count(haze * 16000.0f, c_ambient_particle_field::speck_capacity));
        field.point_group_rate =
            blend_count(p * 1000.0f * (1.0f - s), c_ambient_particle_field::max_point_group_rate);
        field.flake_size = p * 0.1f + 0.1f;
        field.speck_size = p * 0.05f + 0.05f;
        field.slant = {values.wind.x * 4.0f, values.wind.y * 4.0f, values.wind.z * 4.0f};
    }

    if (args.audio_environment != nullptr)
    {
        args.audio_environment->wind.weather_intensity = values.wind_loop_gain;
        args.audio_environment->rain.weather_intensity = values.rain;
        args.audio_environment->ocean.weather_intensity = values.ocean_loop_gain;
    }

    update_lightning(args, values);

    // A negative clock rate is raised to 0 before the cast, which would otherwise wrap it to a
    // huge step. Without a clock one tick counts as one.
    const uint32_t rate = args.clock != nullptr ? uint32_t(std::max(args.clock->rate, 0)) : 1u;
    update_sun_and_moon(t, (args.tick - args.previous_tick) * rate, args.sky);

    if (underwater != 0)
    {
        // A tint of 0 keeps the light and 1 replaces it with the water's colour. The result is
        // written back over its own input, so a second pass on the same light would tint it again.
        light_colour = {light_colour.x + (water_colour.x - light_colour.x) * underwater_tint,
                        light_colour.y + (water_colour.y - light_colour.y) * underwater_tint,
                        light_colour.z + (water_colour.z - light_colour.z) * underwater_tint};
    }

    // Called above water as well, with false, so that the sounds learn when the listener surfaces.
    const double listener[3] = {listener_position.x, listener_position.y, listener_position.z};
    underwater_sounds.update(listener, underwater != 0);
}

// The countdown runs only while every gate before it is open, so it pauses in dry or snowy weather
// and while a bolt is active, and resumes where it stopped.
void c_scene_weather_blend::update_lightning(const weather_blend_update_args& args, const c_environment_values& values)
{
    if (!args.host || !game_settings_get_difficulty_settings().lightning)
        return;
    if (args.lightning != nullptr && args.lightning->is_active())
        return;
    // Written as negated comparisons so that a NaN value also returns.
    if (!(values.precipitation > lightning_precipitation) || !(values.snow_fraction < lightning_snow_limit))
        return;
    // The tick that brings the countdown to 0 still returns; the strike comes on the next one that
    // passes the gates.
    if (lightning_countdown != 0)
    {
        --lightning_countdown;
        return;
    }

    mm_queue<mm_vec3_f64> candidates;
    if (args.clouds != nullptr)
    {
        for (const c_scene_clouds::cloud& cloud : args.clouds->clouds)
            if (math_vec3_f64_distance_squared(cloud.position, args.position) > strike_cloud_distance_squared)
                candidates.push_back(cloud.position);
    }
    if (!candidates.empty())
    {
        // A random far cloud is the default source of the bolt. One time in four, a high vehicle
        // is sought as the target instead; if none is high enough, the random cloud stands.
        mm_vec3_f64 strike = candidates.get(next_random() % candidates.size());
        if (next_random() % 4 == 0 && args.vehicles != nullptr)
        {
            mm_queue<mm_vec3_f64> high;
            for (const c_vehicle_local_container_entry* entry : args.vehicles->entries)
            {
                if (entry == nullptr || !entry->is_spawned())
                    continue;
                // Only the first body of a vehicle's group is tested for height.
                const c_scene_vehicle_body* body = entry->group->bodies.get(0);
                if (body == nullptr || body->physics_object == nullptr)
                    continue;
                const mm_vec3_f64& at = math_mat4_f64_translation(body->physics_object->transform);
                if (at.y > strike_vehicle_height)
                    high.push_back(at);
            }
            if (!high.empty())
            {
                const mm_vec3_f64 target = high.get(next_random() % high.size());
                if (args.peers != nullptr)
                    args.peers->push_spawn_emp(target, strike_pulse_ticks, strike_pulse_inner, strike_pulse_outer);
                // The bolt is moved to the candidate cloud nearest the chosen vehicle, so that it
                // starts close to where the pulse was sent.
                double nearest = DBL_MAX;
                for (const mm_vec3_f64& cloud : candidates)
                {
                    const double d = math_vec3_f64_distance_squared(cloud, target);
                    if (d < nearest)
                    {
                        nearest = d;
                        strike = cloud;
                    }
                }
            }
        }
        if (args.peers != nullptr)
            args.peers->push_strike_lightning(strike);
    }

    // One to four minutes at the threshold, a fifth of that in the heaviest storm.
    const uint32_t r = next_random() % 10801;
    // At 0.1 above the threshold q is 0.5 and the wait is divided by 3, so r = 0 gives 1200 ticks.
    // The wait is drawn anew even when no cloud was far enough to strike from.
    const float q = std::clamp((values.precipitation - lightning_precipitation) / 0.2f, 0.0f, 1.0f);
    lightning_countdown = uint32_t(float(3600 + r) / (1.0f + 4.0f * q));
}
