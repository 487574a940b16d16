/*
 * Combines the current frame with the previous result in one full-screen draw. init looks up the
 * slots and loads the blue noise, bind fixes which sampler reads which unit and sets a new random
 * offset, and apply puts the textures on those units. The unit numbers are written in both methods
 * and have to agree.
 */
#include "game/render/materials/c_material_temporal_aa.h"

void c_material_temporal_aa::init(mm_resource_manager& manager)
{
    create_program(manager, "temporal_aa");
    add_quad_attributes(*this);
    mat_view_proj = program->add_uniform("mat_view_proj");
    texture_color = program->add_uniform("texture_color");
    texture_velocity = program->add_uniform("texture_velocity");
    texture_depth = program->add_uniform("texture_depth");
    texture_color_last_frame = program->add_uniform("texture_color_last_frame");
    texture_noise = program->add_uniform("texture_noise");
    screen_size = program->add_uniform("screen_size");
    noise_texture_size = program->add_uniform("noise_texture_size");
    rand_offset = program->add_uniform("rand_offset");
    blue_noise = load_texture(manager, "graphics/noise/blue_noise.txtr");
}

void c_material_temporal_aa::bind(const mm_camera& camera)
{
    program->bind();
    set_int(texture_color, 0);
    set_int(texture_velocity, 1);
    set_int(texture_depth, 2);
    set_int(texture_color_last_frame, 3);
    set_int(texture_noise, 4);
    set_matrix(mat_view_proj, camera.view_projection);
    // A fresh pair at each bind moves the noise, so its pattern does not stay fixed on the screen.
    set_random_pair(rand_offset);
}

void c_material_temporal_aa::apply(const mm_drawable_geometry<mm_vf_pos_uv>& quad, const mm_resource_target& source,
                                   const mm_resource_target_multiple& gbuffer,
                                   const mm_resource_target& history) const
{
    bind_unit(0, source.color.gl_name);
    // The velocity sampler reads the g-buffer's colour attachment 2, so a change to the attachment
    // order must be followed here.
    bind_unit(1, attachment(gbuffer, 2));
    bind_unit(2, gbuffer.depth.gl_name);
    bind_unit(3, history.color.gl_name);
    bind_unit(4, blue_noise != nullptr ? blue_noise->gl_name : 0u);
    // Sizes are set here, not at bind, because the source is first known in this call.
    set_vec2(screen_size, float(source.width), float(source.height));
    // Without the noise texture a size of 1 by 1 stands in, so the uniform is never set to zero
    // for want of a texture.
    set_vec2(noise_texture_size, blue_noise != nullptr ? float(blue_noise->width) : 1.0f,
             blue_noise != nullptr ? float(blue_noise->height) : 1.0f);
    draw_quad(vertex_position_in, vertex_coord0_in, quad);
}
