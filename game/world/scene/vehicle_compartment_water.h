#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <span>

class c_scene_vehicle_body;
class c_vehicle_compartment;

// The water inside the first vehicle body, in list order, whose compartment holds `point`:
// its level and the body's velocity at the point (the water moves with the vehicle). Returns
// that body, and its compartment through `out_compartment` when asked; null, with the outputs
// untouched, when no compartment holds the point.
c_scene_vehicle_body* vehicle_compartment_water_at(std::span<c_scene_vehicle_body* const> bodies,
                                                   const mm_vec3_f64& point, double& out_height,
                                                   mm_vec3& out_velocity,
                                                   c_vehicle_compartment** out_compartment = nullptr);
