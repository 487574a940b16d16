#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"

#include <cmath>

// How UI drawing brackets a material's draws: bind its program with the camera's
// view-projection (and, for textured programs, "textureDiffuse" on unit 0), draw, then
// unbind, which disables the attributes and leaves no program in use.

// Scale (w, h, 1), then translate (x, y, 0): the unit quad onto a box.
inline mm_mat4 ui_box_matrix(float x, float y, float w, float h)
{
    mm_mat4 m = math_mat4_make_identity();
    m.m[0] = w;
    m.m[5] = h;
    m.m[12] = x;
    m.m[13] = y;
    return m;
}

// The unit quad onto a square of side `side` turned by `angle` radians (counter-clockwise,
// y up) about its centre (cx, cy).
inline mm_mat4 ui_rotated_box_matrix(float cx, float cy, float side, float angle)
{
    const float c = std::cos(angle) * side;
    const float s = std::sin(angle) * side;
    mm_mat4 m = math_mat4_make_identity();
    m.m[0] = c;
    m.m[1] = s;
    m.m[4] = -s;
    m.m[5] = c;
    // The quad's centre (0.5, 0.5) lands on (cx, cy).
    m.m[12] = cx - 0.5f * (c - s);
    m.m[13] = cy - 0.5f * (s + c);
    return m;
}

// False, with nothing bound, when the program is missing or did not build.
template <class M>
bool ui_material_begin(M& material, const mm_camera& camera)
{
    if (material.program == nullptr || !material.program->usable())
        return false;
    material.program->bind();
    glUniformMatrix4fv(material.mat_view_proj->location, 1, GL_FALSE, camera.view_projection.m);
    return true;
}

template <class M>
bool ui_material_begin_textured(M& material, const mm_camera& camera)
{
    if (!ui_material_begin(material, camera))
        return false;
    glUniform1i(material.texture_diffuse->location, 0);
    return true;
}
