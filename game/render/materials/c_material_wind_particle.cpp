/*
 * Draws wind streaks as textured geometry. Init gathers the slots, bind sets the wind, colour,
 * tick and camera values shared by the draws after it, and draw supplies the texture and geometry.
 */
#include "game/render/materials/c_material_wind_particle.h"

void c_material_wind_particle::init(mm_resource_manager& manager)
{
    create_program(manager, "wind_particle");
    // The position and uv slots are not assigned by name below; they are left to this helper.
    add_quad_attributes(*this);
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    vertex_binormal_in = program->add_attribute("vertex_binormal_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    texture_diffuse = program->add_uniform("texture_diffuse");
    wind_factor = program->add_uniform("wind_factor");
    sky_color = program->add_uniform("sky_color");
    max_tick = program->add_uniform("max_tick");
    graphics_offset = program->add_uniform("graphics_offset");
}

void c_material_wind_particle::bind(float wind, const mm_camera& camera, float r, float g, float b,
                                    int32_t maximum_tick, const mm_vec3_f64& origin)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    set_int(texture_diffuse, 0);
    set_float(wind_factor, wind);
    set_vec3(sky_color, r, g, b);
    set_int(max_tick, maximum_tick);
    set_position(graphics_offset, origin);
}

void c_material_wind_particle::draw(const mm_resource_geometry& geometry, const mm_resource_texture& texture,
                                    uint32_t index_count) const
{
    // A count of 0 means none here, not the whole geometry.
    if (index_count == 0)
        return;
    // Goes to unit 0, where bind pointed texture_diffuse.
    bind_unit(0, texture.gl_name);
    if (!begin_draw(geometry))
        return;
    // A vertex is 44 bytes: position ends at 12, uv at 20, normal at 32 and binormal at 44.
    attribute_floats(vertex_position_in, 3, 44, 0);
    attribute_floats(vertex_coord0_in, 2, 44, 12);
    attribute_floats(vertex_normal_in, 3, 44, 20);
    attribute_floats(vertex_binormal_in, 3, 44, 32);
    draw_range(geometry, 0, index_count);
}
