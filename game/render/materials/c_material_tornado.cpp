/*
 * Fills the g-buffer with a funnel whose shape comes from uniforms. Init builds the program and
 * keeps its slots, bind sets what the draws share, and draw sets one tornado's values and issues
 * its range. Init must run first, since the others use its slots, and bind must come before draw.
 */
#include "game/render/materials/c_material_tornado.h"

void c_material_tornado::init(mm_resource_manager& manager)
{
    // The noise is asked for before the program, whose names follow.
    noise = load_texture(manager, "graphics/noise/fractal_noise_1.txtr");
    // Has to precede the add calls below, which go through program.
    create_program(manager, "tornado");
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_color_in = program->add_attribute("vertex_color_in");
    vertex_coord0_in = program->add_attribute("vertex_coord0_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    mat_view_proj = program->add_uniform("mat_view_proj");
    color = program->add_uniform("color");
    time = program->add_uniform("time");
    tornado_base_pos = program->add_uniform("tornado_base_pos");
    tornado_top_pos = program->add_uniform("tornado_top_pos");
    tornado_base_radius = program->add_uniform("tornado_base_radius");
    tornado_active_factor = program->add_uniform("tornado_active_factor");
    texture_noise = program->add_uniform("texture_noise");
    add_gbuffer_outputs(false);
}

void c_material_tornado::bind(float seconds, const mm_camera& camera)
{
    program->bind();
    set_matrix(mat_view_proj, camera.view_projection);
    set_float(time, seconds);
    // The noise stays on unit 0 for the draws that follow; draw sets no texture of its own.
    set_sampler(texture_noise, 0, noise);
}

void c_material_tornado::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                              const mm_vec3& base, const mm_vec3& top, float base_radius, float active_factor,
                              uint32_t packed_color) const
{
    set_vec3(tornado_base_pos, base);
    set_vec3(tornado_top_pos, top);
    set_float(tornado_base_radius, base_radius);
    set_float(tornado_active_factor, active_factor);
    set_color(color, packed_color);
    if (!begin_draw(geometry))
        return;
    // A vertex takes 36 bytes: position at 0, four colour bytes at 12, uv at 16 and normal at 24,
    // ending at 24 + 12 = 36.
    attribute_floats(vertex_position_in, 3, 36, 0);
    attribute_color(vertex_color_in, 36, 12);
    attribute_floats(vertex_coord0_in, 2, 36, 16);
    attribute_floats(vertex_normal_in, 3, 36, 24);
    draw_range(geometry, first, count);
}
