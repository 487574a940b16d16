/*
 * Draws fish whose swimming motion comes from phases the caller passes with each draw. The variant
 * is settled in init from the velocity flag and is_additive. After that, bind makes the program
 * current and sets the camera matrices, and each draw sends one fish's transforms and animation
 * values, so bind has to come before draw.
 */
#include "game/render/materials/c_material_fish.h"

void c_material_fish::init(mm_resource_manager& manager, const c_persistent_data_graphics& settings,
                           bool is_additive)
{
    additive = is_additive;
    create_gbuffer_program(manager, "fish", settings);
    add_pos_clr_normal_attributes(*this);
    add_six_matrices(*this);
    animation_scale = program->add_uniform("animation_scale");
    time_phase = program->add_uniform("time_phase");
    time_phase_offset = program->add_uniform("time_phase_offset");
    light_phase = program->add_uniform("light_phase");
    light_factor = program->add_uniform("light_factor");
    // velocity was filled in by create_gbuffer_program above, so the switches can't move ahead of
    // that call.
    add_fragment_switch(velocity_define, velocity);
    add_fragment_switch("IS_ADDITIVE", additive != 0);
    add_gbuffer_outputs(velocity);
}

void c_material_fish::bind(const mm_camera& camera, const mm_mat4& view_proj_prev, const mm_mat4& view_proj_next)
{
    program->bind();
    set_view_projections(*this, camera, view_proj_prev, view_proj_next);
}

void c_material_fish::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                           const mm_mat4& world, const mm_mat4& world_prev, const mm_mat4& world_next, float light,
                           float scale, float phase, float phase_offset, float glow_phase)
{
    set_world_matrices(*this, world, world_prev, world_next);
    set_float(light_factor, light);
    set_float(animation_scale, scale);
    set_float(time_phase, phase);
    set_float(time_phase_offset, phase_offset);
    set_float(light_phase, glow_phase);
    // When this fails the uniforms are already changed, but nothing is drawn.
    if (!begin_draw(geometry))
        return;
    pos_clr_normal_attributes(*this);
    draw_range(geometry, first, count);
}
