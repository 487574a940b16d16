#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

struct c_vehicle_compartment;

// Environment values the world works out from its ocean, weather, particles and sources
// together; the world implements it.
class c_vehicle_world_environment
{
public:
    virtual ~c_vehicle_world_environment() = default;

    // The ambient temperature at a world position, degrees.
    virtual float get_temperature(const mm_vec3_f64& position) const = 0;
    // How much the world's tile zones shelter a point, 0 to 1.
    virtual float get_tile_zone_influence(const mm_vec3_f64& position) const = 0;
    // The radiation at a world position from the world's sources, and from the compartment
    // the point lies in when there is one.
    virtual float get_radiation(const mm_vec3_f64& position, const c_vehicle_compartment* compartment) const = 0;
};
