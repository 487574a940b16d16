/*
 * Draws ranges of a mesh into the g-buffer in a colour chosen for each draw. It takes the same
 * path as the sky material: init builds the program from the settings, bind sets the
 * view-projections, and draw sets the world matrices and colour before its geometry check.
 */
#include "game/render/materials/c_material_smoke.h"

void c_material_smoke::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "smoke_flare", settings);
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    add_six_matrices(*this);
    override_color = program->add_uniform("override_color");
    // The define follows the velocity setting, while the output list below is fixed, so the two
    // are set apart here instead of through add_velocity_variant.
    add_fragment_switch(velocity_define, velocity);
    add_gbuffer_outputs(false);
}

void c_material_smoke::bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
}

void c_material_smoke::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                            const mm_mat4& world, const mm_mat4& world_prev, const mm_mat4& world_next,
                            uint32_t color)
{
    set_world_matrices(*this, world, world_prev, world_next);
    set_color(override_color, color);
    if (!begin_draw(geometry))
        return;
    attribute_floats(vertex_position_in, 3, 28, 0);
    attribute_floats(vertex_normal_in, 3, 28, 16);
    draw_range(geometry, first, count);
}
