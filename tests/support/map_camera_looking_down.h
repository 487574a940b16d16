#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"

// A map camera looking straight down on a ground point: screen x and y are the ground's x and
// z from that point, `metres` to a screen unit (column-major view-projection, w 1).
inline mm_mat4_f64 map_camera_looking_down(const mm_vec3_f64& centre, double metres)
{
    mm_mat4_f64 m;
    for (double& v : m.m)
        v = 0.0;
    m.m[0] = 1.0 / metres;
    m.m[9] = 1.0 / metres;
    m.m[12] = -centre.x / metres;
    m.m[13] = -centre.z / metres;
    m.m[15] = 1.0;
    return m;
}
