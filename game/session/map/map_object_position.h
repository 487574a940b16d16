#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class c_scene;
struct map_object;

// Where a scripted map object stands now: on its carrying vehicle (the loaded vehicle's
// transform, else its record's) or carrying object, else at its stored position.
mm_vec3_f64 map_object_position(const map_object& object, const c_scene& world);
