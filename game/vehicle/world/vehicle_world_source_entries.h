#pragma once

#include "engine/foundation/mm_vec3_f64.h"

#include <cstdint>

struct c_vehicle_compartment;

// Records that blocks publish in the world's source registry for the world to read.

// A radioactive source, held through a shared handle by the block that owns it.
struct vehicle_world_radiation_source
{
    mm_vec3_f64 position;
    float strength = 0.0f;
    // The compartment it was made in; the world's upkeep sets the one that holds it.
    const c_vehicle_compartment* compartment = nullptr;
};

// A magnetic field of this tick (electric motors and generators): its intensity at a
// distance d is value × radius ÷ d, at most 1.
struct vehicle_world_field_source
{
    mm_vec3_f64 position;
    float value = 0.0f;
    float radius = 1.0f;
};

// A beacon of this tick that radars tuned to its channel find: long-range cameras' laser
// hits, beacon indicators and beacon logic blocks.
struct vehicle_world_beacon_source
{
    mm_vec3_f64 position;
    int32_t channel = 0;
    uint8_t infrared = 0;
};
