/*
 * Registers and fills the uniforms that glass materials share, working on the handles of whichever
 * material is passed in. A material runs add_glass_uniforms once its program exists, and
 * bind_glass later writes the pass's values through those same handles. The world matrix and the
 * override colour are registered here but not filled by bind_glass, so they are left for the
 * material to set.
 */
#pragma once

#include "engine/render/mm_camera.h"
#include "engine/render/mm_resource_target.h"
#include "game/render/materials/c_material_blended.h"

class mm_platform_base;

// What plain, clipped and skinned glass share: their uniforms after the attributes and the
// pass's bind. Templates over the material's own handles.
class c_material_glass_steps : public c_material_blended
{
protected:
    // M needs a created program and a member for each handle assigned below; a missing or misnamed
    // member fails to compile.
    template <class M>
    static void add_glass_uniforms(M& m)
    {
        m.mat_world = m.program->add_uniform("mat_world");
        m.mat_view_proj = m.program->add_uniform("mat_view_proj");
        m.camera_position = m.program->add_uniform("camera_position");
        m.override_color = m.program->add_uniform("override_color");
        m.sky_color_up = m.program->add_uniform("sky_color_up");
        m.sky_color_down = m.program->add_uniform("sky_color_down");
        m.fog_density = m.program->add_uniform("fog_density");
        m.rand_offset = m.program->add_uniform("rand_offset");
        m.screen_size = m.program->add_uniform("screen_size");
        m.texture_water_depth = m.program->add_uniform("texture_water_depth");
        m.is_underwater = m.program->add_uniform("is_underwater");
        m.mat_view_proj_inverse = m.program->add_uniform("mat_view_proj_inverse");
    }

    template <class M>
    static void bind_glass(const M& m, const mm_platform_base& platform, const mm_camera& camera, const mm_vec3& sky_up,
                           const mm_vec3& sky_down, float fog, uint8_t underwater, const mm_resource_target& water_depth)
    {
        // The program has to be in use first, because GL uniform writes go to the current program.
        m.program->bind();
        set_glass_pass(m.mat_view_proj, m.camera_position, m.sky_color_up, m.sky_color_down, m.rand_offset, camera,
                       sky_up, sky_down);
        set_float(m.fog_density, fog);
        set_sampler(m.texture_water_depth, 0, water_depth.depth.gl_name);
        set_screen_size(m.screen_size, platform);
        set_flag(m.is_underwater, underwater != 0);
        // Inverted anew at each bind, from the same camera that feeds set_glass_pass, so the
        // matrix and its inverse stay matched.
        set_matrix(m.mat_view_proj_inverse, math_mat4_inverse(camera.view_projection));
    }

private:
    static void set_glass_pass(const mm_program_slot* view_proj, const mm_program_slot* position,
                               const mm_program_slot* up, const mm_program_slot* down, const mm_program_slot* random,
                               const mm_camera& camera, const mm_vec3& sky_up, const mm_vec3& sky_down);
    static void set_screen_size(const mm_program_slot* slot, const mm_platform_base& platform);
};
