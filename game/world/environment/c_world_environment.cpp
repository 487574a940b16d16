/*
 * Forwards each query to a free function together with the world parts it needs, keeping no
 * results between calls.
 */
#include "game/world/environment/c_world_environment.h"

#include "game/world/environment/environment_queries.h"
#include "game/world/environment/weather/c_scene_weather.h"

float c_world_environment::get_temperature(const mm_vec3_f64& position) const
{
    return environment_get_temperature(position, sources, ocean, weather, particles, false);
}

float c_world_environment::get_tile_zone_influence(const mm_vec3_f64& position) const
{
    return tile_zone_get_influence(weather, position.x, position.y, position.z);
}

// Depends on the sources and the given compartment alone; ocean, weather and particles play no
// part.
float c_world_environment::get_radiation(const mm_vec3_f64& position, const c_vehicle_compartment* compartment) const
{
    return environment_get_radiation(position, sources, compartment);
}
