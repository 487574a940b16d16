/*
 * Blurs the picture in passes that come in pairs: each bind picks the sampling offset for one
 * pass, and apply then binds the source, velocity and depth textures and draws the quad. The pair
 * state is static but last_random belongs to the object, so both passes of a pair must be bound
 * through the same object, once each.
 */
#include "game/render/materials/c_material_motion_blur.h"

bool c_material_motion_blur::draws_next = true;
uint32_t c_material_motion_blur::pass_counter = 0;

void c_material_motion_blur::init(mm_resource_manager& manager)
{
    create_program(manager, "motion_blur");
    add_quad_attributes(*this);
    mat_view_proj = program->add_uniform("mat_view_proj");
    texture_color = program->add_uniform("texture_color");
    texture_velocity = program->add_uniform("texture_velocity");
    texture_depth = program->add_uniform("texture_depth");
    screen_size = program->add_uniform("screen_size");
    rand_offset = program->add_uniform("rand_offset");
}

void c_material_motion_blur::bind(const mm_camera& camera)
{
    program->bind();
    set_int(texture_color, 0);
    set_int(texture_velocity, 1);
    set_int(texture_depth, 3);
    set_matrix(mat_view_proj, camera.view_projection);
    // Read before the increment, so the two passes of a pair differ in parity: the first pair gets
    // x = 0 then 1, the second 1 then 0.
    const uint32_t x = pass_counter;
    if (draws_next)
    {
        last_random = random_unit();
        ++pass_counter;
    }
    set_vec2(rand_offset, float(x & 1), last_random);
    draws_next = !draws_next;
}

void c_material_motion_blur::apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& source,
                                   const mm_resource_target_multiple& gbuffer) const
{
    set_vec2(screen_size, float(gbuffer.width), float(gbuffer.height));
    bind_unit(0, source.color.gl_name);
    bind_unit(1, attachment(gbuffer, 2));
    bind_unit(3, gbuffer.depth.gl_name);
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}
