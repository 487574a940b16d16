#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

// The world's oil spill map as the vehicles use it; the world implements it.
class c_vehicle_world_oil
{
public:
    virtual ~c_vehicle_world_oil() = default;

    // The oil at a point: the sum of the four cells around it; 0 above height 10000.
    virtual float get_oil_at(const mm_vec3_f64& point) const = 0;
    // Spreads a signed amount over the four cells around the point, never below 0.
    virtual void add_oil(const mm_vec3_f64& point, uint32_t owner, float amount) = 0;
};
