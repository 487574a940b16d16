#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class c_particle_system;
class c_scene_ocean;
class c_scene_weather;
class c_world_source_registry;
struct c_vehicle_compartment;

// What a body, sensor or character feels at a world position.

// Degrees: the air and sea temperatures blended by depth below the water surface, without
// any heat source.
float environment_get_base_temperature(const mm_vec3_f64& position, const c_scene_ocean& ocean,
                                       const c_scene_weather& weather, bool fixed_wind);
// Degrees: the base temperature raised by heat volumes and flares, then pulled toward 500 by
// nearby fires and the forest fire.
float environment_get_temperature(const mm_vec3_f64& position, const c_world_source_registry& sources,
                                  const c_scene_ocean& ocean, const c_scene_weather& weather,
                                  const c_particle_system& particles, bool fixed_wind);
// The radiation of the fixed radioactive site and the registered sources; with an owner its
// own radiation is added, without one the fallout's. Sources of another owner reach 200 m
// less far.
float environment_get_radiation(const mm_vec3_f64& position, const c_world_source_registry& sources,
                                const c_vehicle_compartment* owner);
