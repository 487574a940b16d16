#pragma once

#include "engine/templates/mm_queue.h"

#include <cstdint>

class c_scene_vehicle_body;

// A blast at (x, y, z): every dynamic component of the listed bodies gets the full
// strength inside the inner radius, falling linearly to nothing at the outer radius
// (measured to each body's physics object).
void apply_emp_to_bodies(double x, double y, double z, uint32_t strength, float outer_radius, float inner_radius,
                         const mm_queue<c_scene_vehicle_body*>& bodies);
