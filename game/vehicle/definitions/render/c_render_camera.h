#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"

class mm_camera;

// A camera as it was when a render began, so that the render does not follow later moves.
struct c_render_camera
{
    mm_mat4_f64 transform;
    mm_mat4 view;
    mm_mat4 projection;
    mm_mat4 view_projection;
    mm_mat4_f64 view_f64;
    mm_mat4_f64 view_projection_f64;
    mm_vec3 forward;
    mm_vec3 up;
    mm_vec3 right;
    float near_plane = 0.1f;
    float far_plane = 1024.0f;

    void copy_from_camera(const mm_camera& camera);
    // The other way, for drawing that takes a camera.
    void copy_to_camera(mm_camera& camera) const;
};
