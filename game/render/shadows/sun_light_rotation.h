#pragma once

#include "engine/foundation/math/mm_mat3.h"

// A rotation whose third column points to where the light comes from, turned half about its x
// axis for the sun camera, which looks along its third column the way the light travels. The
// weather's sun and the studio's fixed sun are both given that way.
mm_mat3 sun_light_rotation(const mm_mat3& sun);
