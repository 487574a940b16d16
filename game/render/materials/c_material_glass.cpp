/*
 * Draws glass panes, plain or cut by a plane, from one shared setup. Both init methods lead to
 * init_glass, whose slot pointer decides the variant. bind sets the sky, fog and water for the
 * pass, and draw adds the transform and colour of each pane.
 */
#include "game/render/materials/c_material_glass.h"

void c_material_glass::init(mm_resource_manager& manager)
{
    init_glass(manager, nullptr);
}

void c_material_glass_clip::init(mm_resource_manager& manager)
{
    // Passes the address of the derived class's handle, so the base can fill in a field it doesn't
    // know.
    init_glass(manager, &clip_plane);
}

void c_material_glass::init_glass(mm_resource_manager& manager, mm_program_slot** clip_plane_slot)
{
    create_program(manager, "glass");
    vertex_position_in = program->add_attribute("vertex_position_in");
    vertex_normal_in = program->add_attribute("vertex_normal_in");
    add_glass_uniforms(*this);
    if (clip_plane_slot != nullptr)
        *clip_plane_slot = program->add_uniform("clip_plane");
    add_fragment_switch("CLIP_PLANE", clip_plane_slot != nullptr);
}

void c_material_glass::bind(const mm_platform_base& platform, const mm_camera& camera, const mm_vec3& sky_up,
                            const mm_vec3& sky_down, float fog, uint8_t underwater,
                            const mm_resource_target& water_depth)
{
    bind_glass(*this, platform, camera, sky_up, sky_down, fog, underwater, water_depth);
}

void c_material_glass::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                            const mm_mat4& world, uint32_t color)
{
    set_matrix(mat_world, world);
    set_color(override_color, color);
    if (!begin_draw(geometry))
        return;
    attribute_floats(vertex_position_in, 3, 28, 0);
    // The normal starts at byte 16; the colour at byte 12 is skipped, as the pane's colour comes
    // from override_color.
    attribute_floats(vertex_normal_in, 3, 28, 16);
    draw_range(geometry, first, count);
}

void c_material_glass_clip::draw(const mm_resource_geometry& geometry, uint32_t first, uint32_t count,
                                 const mm_mat4& world, uint32_t color, const c_clip_plane& plane)
{
    set_clip_plane(clip_plane, plane);
    // The class name is needed because this draw hides the base's five-argument one.
    c_material_glass::draw(geometry, first, count, world, color);
}
