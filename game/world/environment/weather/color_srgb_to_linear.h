#pragma once

#include "engine/foundation/math/mm_vec.h"

// sRGB components (0 to 1) to linear light with the plain 2.2 power curve.
mm_vec3 color_srgb_to_linear(float r, float g, float b);
