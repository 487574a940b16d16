#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_camera.h"

#include <cmath>

// A square-view camera for the gizmo tests, and the mouse position over a world point.
namespace gizmo_test
{

// At `position`, looking along `forward`, up near +Y (near +Z when looking nearly straight up
// or down, where +Y gives no right axis).
inline mm_camera_perspective camera_looking(const mm_vec3_f64& position, mm_vec3_f64 forward)
{
    math_vec3_f64_normalize(forward);
    const mm_vec3_f64 near_up = std::fabs(forward.y) > 0.9 ? mm_vec3_f64{0.0, 0.0, 1.0} : mm_vec3_f64{0.0, 1.0, 0.0};
    mm_vec3_f64 right;
    math_vec3_f64_cross(right, near_up, forward);
    math_vec3_f64_normalize(right);
    mm_vec3_f64 up;
    math_vec3_f64_cross(up, forward, right);
    mm_camera_perspective camera;
    const mm_vec3_f64 columns[3] = {right, up, forward};
    for (int c = 0; c < 3; ++c)
    {
        camera.transform.m[4 * c] = columns[c].x;
        camera.transform.m[4 * c + 1] = columns[c].y;
        camera.transform.m[4 * c + 2] = columns[c].z;
    }
    math_mat4_f64_translation(camera.transform) = position;
    camera.update(1.0f);
    return camera;
}

// The mouse position (-1..1, y down) over the world point.
inline mm_vec2 mouse_over(const mm_camera& camera, const mm_vec3_f64& point)
{
    const mm_vec2 projected = camera.project_point(point);
    return {projected.x, -projected.y};
}

} // namespace gizmo_test
