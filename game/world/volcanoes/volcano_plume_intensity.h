#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

struct volcano_state;

// How deep `position` lies in the ash plume of an erupting volcano: 1 over the vent, falling
// to 0 at its eruption radius (horizontally); 0 for a volcano at rest.
float volcano_plume_intensity(const volcano_state& volcano, const mm_vec3_f64& position);
