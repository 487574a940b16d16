#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <span>

class c_scene_vehicle_body;
struct c_vehicle_compartment;

// The first compartment of the bodies, in order, holding the world point, with its water
// level; null (the level untouched) when none does. Null bodies are passed over.
c_vehicle_compartment* vehicle_bodies_find_compartment(std::span<c_scene_vehicle_body* const> bodies,
                                                       const mm_vec3_f64& point, float& out_water_level);
