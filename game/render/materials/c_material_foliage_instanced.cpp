/*
 * Draws many plants with one call, taking their matrices from an instance buffer. init fixes
 * whether the program has wind animation. bind sets the camera matrices and, for the swaying
 * variant, the wind, and draw sets the paint and light shared by all its instances before passing
 * the buffers on.
 */
#include "game/render/materials/c_material_foliage_instanced.h"

#include "engine/render/mm_draw_geometry.h"
#include "engine/render/mm_gl.h"

void c_material_foliage_instanced::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings,
                                        bool is_still)
{
    still = is_still;
    create_gbuffer_program(manager, "foliage_instanced", settings);
    add_pos_clr_normal_attributes(*this);
    add_view_projections(*this);
    instance_offset_world = program->add_uniform("instance_offset_world");
    add_paint_uniforms(*this);
    light_factor = program->add_uniform("light_factor");
    time_phase = program->add_uniform("time_phase");
    wind_intensity = program->add_uniform("wind_intensity");
    wind_normal_a = program->add_uniform("wind_normal_a");
    wind_normal_b = program->add_uniform("wind_normal_b");
    wind_blend_factor = program->add_uniform("wind_blend_factor");
    add_fragment_switch(velocity_define, velocity);
    add_fragment_switch("CLIP_PLANE", false);
    // The opposite of still, and fixed here along with the program; bind's early return relies on
    // the same flag.
    add_vertex_switch("WIND_ANIMATION", !still);
    add_gbuffer_outputs(velocity);
}

void c_material_foliage_instanced::bind(const mm_camera& camera, const mm_mat4& view_proj_prev,
                                        const mm_mat4& view_proj_next, float phase, float intensity,
                                        const mm_vec2& normal_a, const mm_vec2& normal_b, float blend)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
    // The still variant has no wind animation, so the five wind arguments are ignored and can hold
    // anything. The matrices are set above this test because both variants need them.
    if (still)
        return;
    set_float(time_phase, phase);
    set_float(wind_intensity, intensity);
    glUniform2f(wind_normal_a->location, normal_a.x, normal_a.y);
    glUniform2f(wind_normal_b->location, normal_b.x, normal_b.y);
    set_float(wind_blend_factor, blend);
}

void c_material_foliage_instanced::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                        const mm_resource_buffer_instance& instances, uint32_t first_byte,
                                        uint32_t instance_count, const mm_vec3& offset, float light, uint32_t color,
                                        uint8_t preview, uint8_t force_color, uint8_t disable_color_replace)
{
    set_paint(*this, color, preview, force_color, disable_color_replace);
    set_float(light_factor, light);
    // Filled by position, not by name: the instance offset sits between the position and colour
    // slots, so this order must follow the struct's fields.
    mm_depth_draw_slots slots{program, vertex_position_in, instance_offset_world, vertex_color_in, vertex_normal_in};
    // first_byte goes last here, although draw itself takes it before instance_count.
    draw_geometry_instanced(slots, geometry, first, count, instances, instance_count, offset.x, offset.y, offset.z,
                            first_byte);
}
