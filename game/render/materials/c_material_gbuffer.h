#pragma once

#include "engine/render/mm_camera.h"
#include "engine/render/mm_material.h"

#include <cstdint>

class c_persistent_data_graphics;

// The steps the scene's g-buffer materials share beyond the common contract: the velocity
// flag of their variant, the pass and object matrices, and the start of a ranged draw.
// Field names differ per material, so the matrix steps are templates over the material's
// own handles.
class c_material_gbuffer : public mm_material
{
public:
    // Fixed at init from the settings; changed only by a rebuild.
    uint8_t velocity = 0;

    static bool velocity_wanted(const c_persistent_data_graphics& settings);

protected:
    // Init's first step for a material with the velocity variant.
    void create_gbuffer_program(mm_resource_manager& manager, const char* name,
                                const c_persistent_data_graphics& settings);

    // Position at 0, colour at 12 and normal at 16 of a 28-byte vertex (mm_vf_pos_clr_normal).
    template <class M>
    static void pos_clr_normal_attributes(const M& m)
    {
        attribute_floats(m.vertex_position_in, 3, 28, 0);
        attribute_color(m.vertex_color_in, 28, 12);
        attribute_floats(m.vertex_normal_in, 3, 28, 16);
    }
    template <class M>
    static void add_pos_clr_normal_attributes(M& m)
    {
        m.vertex_position_in = m.program->add_attribute("vertex_position_in");
        m.vertex_color_in = m.program->add_attribute("vertex_color_in");
        m.vertex_normal_in = m.program->add_attribute("vertex_normal_in");
    }

    template <class M>
    static void add_view_projections(M& m)
    {
        m.mat_view_proj = m.program->add_uniform("mat_view_proj");
        m.mat_view_proj_prev = m.program->add_uniform("mat_view_proj_prev");
        m.mat_view_proj_next = m.program->add_uniform("mat_view_proj_next");
    }
    // The three view-projections, then the object's world, previous and next transforms.
    template <class M>
    static void add_six_matrices(M& m)
    {
        add_view_projections(m);
        m.mat_world = m.program->add_uniform("mat_world");
        m.mat_world_prev = m.program->add_uniform("mat_world_prev");
        m.mat_world_next = m.program->add_uniform("mat_world_next");
    }
    // "mat_view_proj" from the camera, the other two as the pass gives them.
    template <class M>
    static void set_view_projections(const M& m, const mm_camera& camera, const mm_mat4& prev, const mm_mat4& next)
    {
        set_matrix(m.mat_view_proj, camera.view_projection);
        set_matrix(m.mat_view_proj_prev, prev);
        set_matrix(m.mat_view_proj_next, next);
    }
    // Fire and flares after their attributes: the matrices, their own noise on unit 0 and the
    // timer, the variant, then the noise texture loaded.
    template <class M>
    static void add_flame_uniforms(M& m, mm_resource_manager& manager)
    {
        add_view_projections(m);
        m.mat_world = m.program->add_uniform("mat_world");
        m.texture_noise0 = m.program->add_uniform("texture_noise0");
        m.timer = m.program->add_uniform("timer");
        m.add_velocity_variant(m.velocity);
        m.noise = m.load_texture(manager, "graphics/noise/fractal_noise_0.txtr");
    }
    template <class M>
    static void bind_flame(const M& m, const mm_camera& camera, const mm_mat4& prev, const mm_mat4& next,
                           float seconds)
    {
        m.program->bind();
        set_view_projections(m, camera, prev, next);
        set_sampler(m.texture_noise0, 0, m.noise);
        set_float(m.timer, seconds);
    }

    // The sea's foam materials: the two noises loaded at init, and the frame counter that
    // scrolls them, advanced before use when asked; the timer is counter / 100.
    template <class M>
    static void add_foam_noises(M& m, mm_resource_manager& manager)
    {
        m.noise0 = m.load_texture(manager, "graphics/noise/fractal_noise_0.txtr");
        m.noise1 = m.load_texture(manager, "graphics/noise/fractal_noise_1.txtr");
    }
    template <class M>
    static float advance_foam_timer(M& m, bool advance)
    {
        if (advance)
            ++m.frame_counter;
        return float(m.frame_counter) / 100.0f;
    }

    // The uniforms of the single-colour opaque materials after their six matrices.
    template <class M>
    static void add_paint_uniforms(M& m)
    {
        m.override_color = m.program->add_uniform("override_color");
        m.is_preview = m.program->add_uniform("is_preview");
        m.is_force_color = m.program->add_uniform("is_force_color");
        m.is_disable_color_replace = m.program->add_uniform("is_disable_color_replace");
    }
    // The surface's one override colour and its three switches.
    template <class M>
    static void set_paint(const M& m, uint32_t color, uint8_t preview, uint8_t force_color,
                          uint8_t disable_color_replace)
    {
        set_color(m.override_color, color);
        set_flag(m.is_preview, preview != 0);
        set_flag(m.is_force_color, force_color != 0);
        set_flag(m.is_disable_color_replace, disable_color_replace != 0);
    }
    template <class M>
    static void set_world_matrices(const M& m, const mm_mat4& world, const mm_mat4& prev, const mm_mat4& next)
    {
        set_matrix(m.mat_world, world);
        set_matrix(m.mat_world_prev, prev);
        set_matrix(m.mat_world_next, next);
    }
};
