#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_vehicle_fluid_slot;
struct fluid_volume;
struct vehicle_component_update_args;

// The rules several fluid kinds share: the sea surface at a point, a fresh moved record, and
// the pass-through chamber between two ports.

// v × k.
inline mm_vec3 water_scaled(const mm_vec3& v, float k)
{
    return {v.x * k, v.y * k, v.z * k};
}

// The ocean surface height at a point; far below it where the world has no sea.
double water_surface_height(const vehicle_component_update_args& args, const mm_vec3_f64& point);

// The room left in a store, never below 0 (an overfull store takes nothing more).
float water_room(float capacity, const fluid_volume& mixture);

// A moved record as every exchange starts it: empty at 20 degrees.
fluid_volume water_fresh_moved();

// How a chamber's two ports feed it: a store or radiator feeds from the port of higher
// pressure against the difference and hands on at half rate; a heat exchanger's circuit
// uses the ports' own pressures and hands on in proportion to what it holds.
enum e_water_chamber_rule : int32_t
{
    water_chamber_store = 0,
    water_chamber_exchanger = 1,
};

// Fluid through a chamber of `capacity` holding `mixture` between ports a and b (both
// connected): the port of higher adjusted pressure feeds, the other is fed. `openness`
// scales both exchanges (a damaged steam exchanger passes less).
void water_chamber_pass(c_vehicle_fluid_slot& a, c_vehicle_fluid_slot& b, const mm_vec3_f64& at, float capacity,
                        fluid_volume& mixture, e_water_chamber_rule rule, float openness = 1.0f);
