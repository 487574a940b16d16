#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/render/c_resource_handle.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_material.h"
#include "engine/render/mm_resource_program.h"

#include <cmath>

class mm_resource_geometry;
class mm_resource_target;
class mm_resource_target_multisample;
class mm_resource_texture;

// What a deferred handle holds once its create request has run; null before.
inline mm_resource_texture* handle_texture(const c_resource_handle& handle)
{
    const auto* object = static_cast<const c_resource_object_texture*>(handle.object);
    return object != nullptr ? object->texture : nullptr;
}
inline mm_resource_texture* handle_atlas_texture(const c_resource_handle& handle)
{
    const auto* object = static_cast<const c_resource_object_atlas*>(handle.object);
    return object != nullptr ? object->texture : nullptr;
}
inline mm_resource_geometry* handle_geometry(const c_resource_handle& handle)
{
    const auto* object = static_cast<const c_resource_object_geometry*>(handle.object);
    return object != nullptr ? object->geometry : nullptr;
}
inline mm_resource_target* handle_target(const c_resource_handle& handle)
{
    const auto* object = static_cast<const c_resource_object_target*>(handle.object);
    return object != nullptr ? object->target : nullptr;
}
inline mm_resource_target_multisample* handle_target_multisample(const c_resource_handle& handle)
{
    const auto* object = static_cast<const c_resource_object_target_multisample*>(handle.object);
    return object != nullptr ? object->target : nullptr;
}

// Makes the material's program current with the camera's view-projection; false when the
// program is not usable yet, and nothing is bound.
inline bool bind_material(const mm_material& material, const mm_program_slot* view_projection, const mm_mat4& matrix)
{
    if (material.program == nullptr || !material.program->usable() || view_projection == nullptr)
        return false;
    material.program->bind();
    glUniformMatrix4fv(view_projection->location, 1, GL_FALSE, matrix.m);
    return true;
}

// Scale (sx, sy), a turn of `angle` radians about z, then the move to (x, y).
inline mm_mat4 microprocessor_draw_matrix(float x, float y, float sx, float sy, float angle = 0.0f)
{
    mm_mat4 m = math_mat4_make_identity();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    m.m[0] = c * sx;
    m.m[1] = s * sx;
    m.m[4] = -s * sy;
    m.m[5] = c * sy;
    m.m[12] = x;
    m.m[13] = y;
    return m;
}
