/*
 * Works out the temperature and radiation at a world position from the ocean, weather, particles
 * and source registry passed in, keeping no state of its own. Temperature starts from the blend of
 * air and water, adds the strongest single heat source, then moves toward the flame temperature by
 * the strongest fire. Radiation instead sums its sources, which fall off linearly with distance.
 * Null entries among the heat volumes, fires and radiation sources are skipped.
 */
#include "game/world/environment/environment_queries.h"

#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/world/trees/c_tree_manager.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/weather/c_scene_weather.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include <algorithm>
#include <cmath>

namespace
{
// A radioactive site of the world map that no save changes.
const mm_vec3_f64 environment_fixed_site{-15978.5, 10.0, -25631.5};
constexpr double environment_fixed_site_reach = 200.0;
constexpr float environment_fixed_site_strength = 3.0f;
// Flames and flares fade over this many metres.
constexpr double environment_flame_fade = 5.0;
constexpr float environment_flare_heat = 40.0f;
constexpr float environment_flame_temperature = 500.0f;

double environment_clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}
} // namespace

float environment_get_base_temperature(const mm_vec3_f64& position, const c_scene_ocean& ocean,
                                       const c_scene_weather& weather, bool fixed_wind)
{
    const double surface = ocean.get_surface_height({position.x, position.y + 0.25, position.z});
    // 0 from a quarter metre above the surface, 1 from 24 m under that.
    const float depth_weight = float(environment_clamp01((surface + 0.25 - position.y) / 24.0));
    const float air = weather.get_air_temperature(position, fixed_wind);
    const float water = weather.get_water_temperature(position);
    // With the surface at 0, a position at -11.75 has weight 0.5 and gets the mean of air and
    // water.
    return air + (water - air) * depth_weight;
}

float environment_get_temperature(const mm_vec3_f64& position, const c_world_source_registry& sources,
                                  const c_scene_ocean& ocean, const c_scene_weather& weather,
                                  const c_particle_system& particles, bool fixed_wind)
{
    const float base = environment_get_base_temperature(position, ocean, weather, fixed_wind);

    float heat = 0.0f;
    // Volumes and flares compete for the largest value and do not add up, so two equal ones heat
    // no more than one.
    for (const mm_shared_data<c_heat_volume>& listed : sources.heat_volumes)
        if (const c_heat_volume* volume = listed.get())
            heat = std::max(heat, volume->temperature * volume->get_heat_at(position));
    for (const c_particle_effect_flare* flare : particles.flare_lists)
    {
        const double d = math_vec3_f64_distance(position, flare->last_position);
        // A flare 2 m away keeps 0.6 of its strength; at intensity 1 that is 24 degrees.
        const float near = float(1.0 - environment_clamp01(d / environment_flame_fade));
        heat = std::max(heat, near * flare->intensity * environment_flare_heat);
    }

    float flame = 0.0f;
    for (const mm_shared_data<world_fire_source>& listed : sources.fires)
    {
        const world_fire_source* fire = listed.get();
        if (fire == nullptr)
            continue;
        const double d = math_vec3_f64_distance(position, fire->position);
        // Measured from the fire's edge: with radius 3, a point 5.5 m from the centre gets 0.5,
        // and a point inside the radius gets 1.
        const float near = float(1.0 - environment_clamp01((d - double(fire->radius)) / environment_flame_fade));
        flame = std::max(flame, near * fire->magnitude);
    }
    if (sources.trees != nullptr)
        flame = std::max(flame, sources.trees->fire_heat(position));

    const float t = base + heat;
    // The target is 500 for t from 0 to 500 and t + 500 below 0, so a flame of 1 adds at most 500
    // degrees. With t = 20 and flame 0.5 the result is 20 + 480 * 0.5 = 260.
    return t + (std::min(environment_flame_temperature, t + environment_flame_temperature) - t) * flame;
}

float environment_get_radiation(const mm_vec3_f64& position, const c_world_source_registry& sources,
                                const c_vehicle_compartment* owner)
{
    float r = 0.0f;
    const double site_d2 = math_vec3_f64_distance_squared(position, environment_fixed_site);
    if (site_d2 < environment_fixed_site_reach * environment_fixed_site_reach)
        r = environment_fixed_site_strength *
            float(1.0 - environment_clamp01(std::sqrt(site_d2) / environment_fixed_site_reach));

    for (const mm_shared_data<vehicle_world_radiation_source>& listed : sources.radiation_sources)
    {
        const vehicle_world_radiation_source* source = listed.get();
        if (source == nullptr)
            continue;
        // Strength 30 reaches 300 m for its own compartment and 100 m for others, so 50 m away it
        // gives 25 or 15. At strength 20 or less others get nothing.
        double reach = 10.0 * double(source->strength);
        // Another owner's source is shielded: it reaches 200 m less far.
        if (source->compartment != owner)
            reach -= 200.0;
        if (!(reach > 0.0))
            continue;
        const double d2 = math_vec3_f64_distance_squared(position, source->position);
        if (d2 < reach * reach)
            r += source->strength * float(1.0 - environment_clamp01(std::sqrt(d2) / reach));
    }

    if (owner != nullptr)
        return r + owner->radiation;

    mm_queue<mm_aabb_octree_item*> found;
    sources.query_fallout(found, position);
    for (const mm_aabb_octree_item* item : found)
    {
        const fallout_point* point = mm_aabb_octree<fallout_point>::payload_of(item);
        // Keeps a zero or not-a-number radius out of the division below.
        if (!(point->radius > 0.0f))
            continue;
        const double share = 1.0 - math_vec3_f64_distance(position, point->pos) / double(point->radius);
        r += point->rad * float(std::max(0.0, share));
    }
    return r;
}
