#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_drawable_geometry.h"
#include "engine/render/mm_material.h"
#include "engine/render/mm_resource_target.h"

#include <cstdint>

// The steps the lights, the post-processing passes and the effects share: the full-screen
// quad, vectors, the camera's values, texture units, and the offsets that move noise from
// draw to draw. Field names differ per material, so some steps are templates over its own
// handles.
class c_material_screen : public mm_material
{
protected:
    // The full-screen quad's two attributes under their usual names.
    template <class M>
    static void add_quad_attributes(M& m)
    {
        m.vertex_position_in = m.program->add_attribute("vertex_position_in");
        m.vertex_coord0_in = m.program->add_attribute("vertex_coord0_in");
    }
    // Position (3 floats at 0) and texture coordinate (2 floats at 12) of 20-byte vertices,
    // then every index of the quad.
    void draw_quad(const mm_program_slot* position, const mm_program_slot* coord,
                   const mm_drawable_geometry<mm_vf_pos_uv>& quad) const;

    static void set_vec2(const mm_program_slot* slot, float x, float y);
    static void set_vec3(const mm_program_slot* slot, const mm_vec3& v);
    static void set_vec3(const mm_program_slot* slot, float x, float y, float z);
    static void set_int(const mm_program_slot* slot, int32_t value);
    // "Where the camera is" in the space of its own transform, narrowed to floats.
    static void set_camera_position(const mm_program_slot* slot, const mm_camera& camera);
    static void set_inverse_view_projection(const mm_program_slot* slot, const mm_camera& camera);
    // A texture on a unit without touching any sampler.
    static void bind_unit(uint32_t unit, uint32_t gl_texture);
    // Two fresh random values a then b, passed as (b, a).
    static void set_random_pair(const mm_program_slot* slot);
    // (t, t), then t advances by a sixtieth: once per bind, for the life of the process.
    static void set_accumulated_offset(const mm_program_slot* slot, float& accumulator);
    // A colour attachment of a multiple target; 0 when it has none at that index.
    static uint32_t attachment(const mm_resource_target_multiple& target, uint32_t index);

    // The omni light and the heat-map apply light the g-buffer alike: the same names after
    // their matrices and samplers, and the same surroundings at their binds.
    template <class M>
    static void add_point_light_uniforms(M& m)
    {
        m.light_pos_range = m.program->add_uniform("light_pos_range");
        m.light_color = m.program->add_uniform("light_color");
        m.camera_position = m.program->add_uniform("camera_position");
        m.fog_density = m.program->add_uniform("fog_density");
        m.sky_color_horizon = m.program->add_uniform("sky_color_horizon");
        m.sky_color_zenith = m.program->add_uniform("sky_color_zenith");
        m.underwater_color = m.program->add_uniform("underwater_color");
        m.is_underwater = m.program->add_uniform("is_underwater");
        m.rand_offset = m.program->add_uniform("rand_offset");
        m.is_render_halo = m.program->add_uniform("is_render_halo");
    }
    // The render camera's inverse and position, the g-buffer on units 0 to 2 (normals, depth,
    // colour), the water depth on 3, the colours and the flag.
    template <class M>
    static void bind_point_light_surroundings(const M& m, const mm_camera& render_camera,
                                              const mm_resource_target_multiple& gbuffer,
                                              const mm_resource_target& water_depth_target,
                                              const mm_vec3& underwater_tint, const mm_vec3& sky_horizon,
                                              const mm_vec3& sky_zenith, uint8_t underwater)
    {
        set_inverse_view_projection(m.mat_view_proj_inverse, render_camera);
        set_camera_position(m.camera_position, render_camera);
        set_sampler(m.gnormal, 0, attachment(gbuffer, 0));
        set_sampler(m.gdepth, 1, gbuffer.depth.gl_name);
        set_sampler(m.gcolor, 2, attachment(gbuffer, 1));
        set_sampler(m.water_depth, 3, water_depth_target.depth.gl_name);
        set_vec3(m.underwater_color, underwater_tint);
        set_vec3(m.sky_color_horizon, sky_horizon);
        set_vec3(m.sky_color_zenith, sky_zenith);
        set_flag(m.is_underwater, underwater != 0);
    }
};
