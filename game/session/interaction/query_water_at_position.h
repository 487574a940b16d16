#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_scene;

// The water at a world point: the first compartment of a running vehicle that holds it
// decides, else the sea.
struct water_at_position
{
    uint8_t underwater = 0;
    uint8_t in_compartment = 0;
    // Below the sea surface, whether or not a compartment keeps the water out.
    uint8_t below_surface = 0;
    uint32_t compartment_index = 0;
    // Metres below the sea surface; negative above it.
    float surface_depth = 0.0f;
    // The compartment's water level inside one, else the sea surface.
    float water_level = 0.0f;
};

water_at_position query_water_at_position(const c_scene& world, const mm_vec3_f64& point);
