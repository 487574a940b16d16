#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class mm_camera;

// Where a world point shows on screen, kept inside the band of 0.9 from the centre so a
// hint or bubble for something off screen waits at the nearest edge. A point behind the
// camera goes to the opposite edge; a point in the camera's plane (no finite projection)
// goes to the edge in the direction of its clip position. x is scaled by the aspect (screen
// units: -aspect to aspect by -1 to 1, y up).
mm_vec2 project_to_screen_clamped(const mm_camera& camera, float aspect, const mm_vec3_f64& point);
