#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_camera.h"

// One slice of the render camera's view range with the orthographic camera fitted to it,
// whose view-projection places the slice in its quadrant of the shadow atlas. Four of them
// are built for each frame; the directional light reads them at its bind.
struct c_shadow_cascade
{
    float near = 0.0f;
    float far = 0.0f;
    // The slice's frustum corners in render space, near corners first.
    mm_vec3_f64 corners[8];
    // A new camera has the extents -1 to 1 on both axes.
    mm_camera_orthographic camera;
};
