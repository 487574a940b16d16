#pragma once

#include "engine/render/mm_camera.h"

// The editor's camera 300 m above (x, z), looking straight down: a cursor at the window's
// centre points at (x, z).
inline void mission_camera_look_down_at(mm_camera_perspective& camera, double x, double z)
{
    mm_mat4_f64& t = camera.transform;
    t = mm_mat4_f64{};
    t.m[5] = 0.0;
    t.m[6] = 1.0;
    t.m[8] = 0.0;
    t.m[9] = -1.0;
    t.m[10] = 0.0;
    t.m[12] = x;
    t.m[13] = 300.0;
    t.m[14] = z;
}
