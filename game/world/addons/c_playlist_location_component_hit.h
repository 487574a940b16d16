#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/e_sort_compare_result.h"

#include <cstdint>

// One component a pick through a location crossed.
struct c_playlist_location_component_hit
{
    uint32_t component_id = 0;
    // As the box test gives it: the squared distance from the segment's start.
    float distance = 0.0f;
    mm_vec3_f64 position;
    mm_vec3 normal{};
    uint32_t component_type = 0;
};

// Nearer first.
e_sort_compare_result addon_component_hit_compare(const c_playlist_location_component_hit& a,
                                                  const c_playlist_location_component_hit& b);
