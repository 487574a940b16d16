/*
 * Draws opaque meshes that are partly faded, using the "opaque" program with its dither switch on.
 * The order of use is init once, then bind, then the draws, each with its own opacity.
 */
#include "game/render/materials/c_material_opaque_dither.h"

void c_material_opaque_dither::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "opaque", settings);
    add_pos_clr_normal_attributes(*this);
    add_six_matrices(*this);
    // Covers the override colour and the preview, force-colour and disable-replace flags in one
    // step; set_paint in draw is its counterpart and writes the same four.
    add_paint_uniforms(*this);
    light_factor = program->add_uniform("light_factor");
    dither_opacity = program->add_uniform("dither_opacity");
    add_fragment_switch("CLIP_PLANE", false);
    add_fragment_switch("DITHER", true);
    add_velocity_variant(velocity);
}

void c_material_opaque_dither::bind(const mm_camera& camera, const mm_mat4& view_proj_prev,
                                    const mm_mat4& view_proj_next)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
}

void c_material_opaque_dither::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                    const mm_mat4& world, const mm_mat4& world_prev, const mm_mat4& world_next,
                                    float light, uint32_t color, uint8_t preview, uint8_t force_color,
                                    uint8_t disable_color_replace, float dither_opacity_value)
{
    set_world_matrices(*this, world, world_prev, world_next);
    set_float(light_factor, light);
    set_paint(*this, color, preview, force_color, disable_color_replace);
    // Set per draw and not in bind, so meshes at different stages of a fade can follow one another
    // under a single bind.
    set_float(dither_opacity, dither_opacity_value);
    if (!begin_draw(geometry))
        return;
    pos_clr_normal_attributes(*this);
    draw_range(geometry, first, count);
}
