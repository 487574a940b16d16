/*
 * Lets vehicle code ask for temperature, tile zone influence and radiation through an abstract
 * interface, while the object behind it only refers to one world's parts.
 */
#pragma once

#include "game/vehicle/world/c_vehicle_world_environment.h"

class c_particle_system;
class c_scene_ocean;
class c_scene_weather;
class c_world_source_registry;

// The environment queries as the vehicles reach them, over one world's sources, ocean,
// weather and particles.
class c_world_environment : public c_vehicle_world_environment
{
public:
    c_world_environment(const c_world_source_registry& sources, const c_scene_ocean& ocean,
                        const c_scene_weather& weather, const c_particle_system& particles)
        : sources(sources), ocean(ocean), weather(weather), particles(particles)
    {
    }

    float get_temperature(const mm_vec3_f64& position) const override;
    float get_tile_zone_influence(const mm_vec3_f64& position) const override;
    float get_radiation(const mm_vec3_f64& position, const c_vehicle_compartment* compartment) const override;

private:
    // References, not copies: all four objects must outlive this one, and it cannot be assigned to
    // afterwards.
    const c_world_source_registry& sources;
    const c_scene_ocean& ocean;
    const c_scene_weather& weather;
    const c_particle_system& particles;
};
