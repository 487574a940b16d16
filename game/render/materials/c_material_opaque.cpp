/*
 * Draws opaque meshes into the g-buffer with three override colours and, on request, a second pass
 * that lays black lines over the same index range. The handles are registered once by init, bind
 * makes the program current and sets the view projections, and each draw then sets everything that
 * belongs to one mesh. The draws rely on the last bind, since they don't select the program
 * themselves.
 */
#include "game/render/materials/c_material_opaque.h"

#include "engine/render/mm_gl.h"

void c_material_opaque::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "opaque", settings);
    add_pos_clr_normal_attributes(*this);
    add_six_matrices(*this);
    override_color_1 = program->add_uniform("override_color_1");
    override_color_2 = program->add_uniform("override_color_2");
    override_color_3 = program->add_uniform("override_color_3");
    is_preview = program->add_uniform("is_preview");
    is_force_color = program->add_uniform("is_force_color");
    is_disable_color_replace = program->add_uniform("is_disable_color_replace");
    light_factor = program->add_uniform("light_factor");
    add_fragment_switch("CLIP_PLANE", false);
    // The dither material builds from the same "opaque" name with this switch on, so it is what
    // tells the two programs apart.
    add_fragment_switch("DITHER", false);
    add_velocity_variant(velocity);
}

void c_material_opaque::bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
}

void c_material_opaque::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                             const mm_mat4& world, const mm_mat4& world_prev, const mm_mat4& world_next, float light,
                             uint32_t color_1, uint32_t color_2, uint32_t color_3, uint8_t preview,
                             uint8_t force_color, uint8_t disable_color_replace, uint8_t wireframe)
{
    set_world_matrices(*this, world, world_prev, world_next);
    set_float(light_factor, light);
    set_color(override_color_1, color_1);
    set_color(override_color_2, color_2);
    set_color(override_color_3, color_3);
    set_flag(is_preview, preview != 0);
    set_flag(is_force_color, force_color != 0);
    set_flag(is_disable_color_replace, disable_color_replace != 0);
    if (!begin_draw(geometry))
        return;
    pos_clr_normal_attributes(*this);
    draw_range(geometry, first, count);
    // The solid pass is already drawn here, so leaving at this point loses only the overlay.
    if (wireframe == 0 || !begin_draw(geometry))
        return;
    // The overlay's values stay set: every draw sets them again.
    set_color(override_color_1, 0xff000000u);
    // Raised even when the caller passed force_color as 0; colours 2 and 3, the light and the
    // preview flag keep the solid pass's values.
    set_flag(is_force_color, true);
    pos_clr_normal_attributes(*this);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    draw_range(geometry, first, count);
    // The polygon mode belongs to the GL context and not to the program: left at GL_LINE, later
    // draws of other materials would come out as lines too.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
