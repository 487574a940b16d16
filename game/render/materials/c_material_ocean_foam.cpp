/*
 * Draws sea foam into the G-buffer. init builds the program from the graphics settings and obtains
 * the noise textures; bind loads the camera, sea map, oil spill, noise and wave state once; draw
 * then issues a range of one geometry with its world matrix. bind also moves the foam timer when
 * asked to, so the number of binds made with advance set affects the animation.
 */
#include "game/render/materials/c_material_ocean_foam.h"

#include "engine/render/mm_gl.h"
#include "engine/templates/mm_vertex_formats.h"
#include "game/render/frame/c_sea_surface_uniforms.h"

#include <cstddef>

void c_material_ocean_foam::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings)
{
    create_gbuffer_program(manager, "ocean_foam", settings);
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    vertex_uv_in = program->add_attribute("vertex_uv_in");
    mat_view = program->add_uniform("mat_view");
    add_view_projections(*this);
    mat_world = program->add_uniform("mat_world");
    texture_noise0 = program->add_uniform("texture_noise0");
    texture_noise1 = program->add_uniform("texture_noise1");
    texture_depth = program->add_uniform("texture_depth");
    add_sea_map_uniforms(*this);
    is_scale_height = program->add_uniform("is_scale_height");
    world_offset = program->add_uniform("world_offset");
    texture_oil_spill_a = program->add_uniform("texture_oil_spill_a");
    texture_oil_spill_b = program->add_uniform("texture_oil_spill_b");
    oil_spill_blend = program->add_uniform("oil_spill_blend");
    is_oil_spill = program->add_uniform("is_oil_spill");
    noise_scroll_timer = program->add_uniform("noise_scroll_timer");
    underwater_color = program->add_uniform("underwater_color");
    camera_position = program->add_uniform("camera_position");
    add_wave_event_uniforms(*this);
    add_velocity_variant(velocity);
    // Supplies noise0 and noise1, which bind puts on units 4 and 5, so init must have run before
    // the first bind.
    add_foam_noises(*this, manager);
    frame_counter = 0;
}

void c_material_ocean_foam::bind(const mm_camera& camera, const mm_mat4& view_proj_prev,
                                 const mm_mat4& view_proj_next, uint32_t depth,
                                 const mm_resource_texture* sea_map, const mm_resource_texture* oil_spill_a,
                                 const mm_resource_texture* oil_spill_b, float oil_blend, const mm_vec3& underwater,
                                 bool advance, float wave_timer_value, const mm_vec3& wave_origin_value,
                                 float wave_magnitude_value, float whirlpool_factor_value, const mm_vec3_f64& offset)
{
    program->bind();
    set_matrix(mat_view, camera.view);
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
    glUniform3f(underwater_color->location, underwater.x, underwater.y, underwater.z);
    // A null sea map is a valid input: the flag tells the shader there is none, and set_sea_map is
    // still called with the null pointer.
    set_flag(is_scale_height, sea_map != nullptr);
    set_sea_map(*this, sea_map, offset);
    // Both oil textures are needed, since the shader blends between them. With just one given the
    // flag is off and units 1 and 2 keep whatever they held.
    const bool oil_given = oil_spill_a != nullptr && oil_spill_b != nullptr;
    set_flag(is_oil_spill, oil_given);
    if (oil_given)
    {
        set_sampler(texture_oil_spill_a, 1, oil_spill_a);
        set_sampler(texture_oil_spill_b, 2, oil_spill_b);
    }
    set_float(oil_spill_blend, oil_blend);
    set_position(camera_position, math_mat4_f64_translation(camera.transform));
    // Units 3 to 5 are fixed whether or not oil is given, so the optional textures never shift the
    // others.
    set_sampler(texture_depth, 3, depth);
    set_sampler(texture_noise0, 4, noise0);
    set_sampler(texture_noise1, 5, noise1);
    // Passing advance as false is for a further bind that should not push the timer on, such as a
    // second view of the same frame.
    set_float(noise_scroll_timer, advance_foam_timer(*this, advance));
    set_wave_event(*this, wave_timer_value, wave_origin_value, wave_magnitude_value, whirlpool_factor_value);
}

void c_material_ocean_foam::draw(const mm_resource_geometry& geometry, const mm_mat4& world, uint32_t first,
                                 uint32_t count)
{
    set_matrix(mat_world, world);
    if (!begin_draw(geometry))
        return;
    // Stride and offsets come from the vertex struct itself, so reordering its fields keeps this
    // code correct as long as the types stay the same.
    constexpr uint32_t stride = sizeof(mm_vf_pos_uv_normal);
    attribute_floats(vertex_position_in, 3, stride, offsetof(mm_vf_pos_uv_normal, x));
    attribute_floats(vertex_uv_in, 2, stride, offsetof(mm_vf_pos_uv_normal, u));
    attribute_floats(vertex_normal_in, 3, stride, offsetof(mm_vf_pos_uv_normal, nx));
    // The caller's range is passed through, so one geometry can be drawn in parts; 0 and 0 mean
    // the whole of it.
    draw_range(geometry, first, count);
}
