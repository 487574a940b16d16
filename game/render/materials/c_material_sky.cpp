/*
 * Draws ranges of a mesh into the g-buffer with a two-colour gradient. The settings given to init
 * shape the program, bind sets the view-projections, colours and random offsets, and draw sets the
 * world matrices. Both steps take a current, a previous and a next matrix, so the two sets must
 * describe the same frames.
 */
#include "game/render/materials/c_material_sky.h"

#include "engine/render/mm_gl.h"

void c_material_sky::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "sky", settings);
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    // The helper gets the material itself and fills its three view-projection and three world
    // slots.
    add_six_matrices(*this);
    sky_color_up = program->add_uniform("sky_color_up");
    sky_color_down = program->add_uniform("sky_color_down");
    rand_offset = program->add_uniform("rand_offset");
    add_velocity_variant(velocity);
}

void c_material_sky::bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next,
                          const mm_vec3& color_up, const mm_vec3& color_down)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
    glUniform3f(sky_color_up->location, color_up.x, color_up.y, color_up.z);
    glUniform3f(sky_color_down->location, color_down.x, color_down.y, color_down.z);
    // Two statements fix which draw becomes x and which y; as arguments of one call their order
    // would be unspecified.
    const float a = random_unit();
    const float b = random_unit();
    glUniform2f(rand_offset->location, a, b);
}

void c_material_sky::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                          const mm_mat4& world, const mm_mat4& world_prev, const mm_mat4& world_next)
{
    set_world_matrices(*this, world, world_prev, world_next);
    if (!begin_draw(geometry))
        return;
    attribute_floats(vertex_position_in, 3, 28, 0);
    attribute_floats(vertex_normal_in, 3, 28, 16);
    draw_range(geometry, first, count);
}
