#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <initializer_list>

class mm_platform_api;
class mm_camera;

// One ground contact of a wheel or runner in the developer overlay: a small red box round
// the point, the normal in red, the sliding velocity in cyan, each further vector (forces,
// offsets) a thousandth long in white, and a magenta line to the anchor.
void contact_debug_draw(mm_platform_api& platform, const mm_camera& view, const mm_vec3_f64& point,
                        const mm_vec3& normal, const mm_vec3& slide, std::initializer_list<mm_vec3> scaled,
                        const mm_vec3_f64& anchor);
