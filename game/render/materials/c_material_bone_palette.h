#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/render/mm_gl.h"
#include "engine/render/mm_resource_program.h"

#include <cstdint>

// The skinned materials' bone uniforms: the two palettes, the blend between them and the bone
// shrunk towards its origin (a first-person head).

// The palette's length in the programs; a rig has at most this many bones.
constexpr uint32_t material_max_bones = 64;

template <class M>
void add_bone_palette_uniforms(M& m)
{
    m.bone_matrices = m.program->add_uniform("bone_matrices");
    m.bone_matrices_prev = m.program->add_uniform("bone_matrices_prev");
    m.blend_factor = m.program->add_uniform("blend_factor");
    m.bone_clip_index = m.program->add_uniform("bone_clip_index");
    m.bone_clip_weight = m.program->add_uniform("bone_clip_weight");
}

// Both palettes hold `bone_count` matrices (at most material_max_bones are set; 0 sets none).
// `clip_index` names the bone shrunk by `clip_weight` (-1 none).
template <class M>
void set_bone_palette(const M& m, const mm_mat4* bones, const mm_mat4* bones_prev, uint32_t bone_count, float blend,
                      int32_t clip_index, float clip_weight)
{
    // A palette longer than the program's would be cut by GL; a rig never has one.
    const uint32_t n = bone_count < material_max_bones ? bone_count : material_max_bones;
    if (n != 0 && bones != nullptr)
        glUniformMatrix4fv(m.bone_matrices->location, GLsizei(n), GL_FALSE, bones[0].m);
    if (n != 0 && bones_prev != nullptr)
        glUniformMatrix4fv(m.bone_matrices_prev->location, GLsizei(n), GL_FALSE, bones_prev[0].m);
    glUniform1f(m.blend_factor->location, blend);
    glUniform1i(m.bone_clip_index->location, clip_index);
    glUniform1f(m.bone_clip_weight->location, clip_weight);
}
