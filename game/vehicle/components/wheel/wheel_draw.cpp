/*
 * Draws the tyre as a separate mesh that follows the physics sphere, and shows the stored contacts
 * as debug shapes. The position comes from the body's matrix and the definition's wheel centre,
 * while the rotation is copied from the sphere, so spin and steering appear without any angle
 * being tracked here. Without a sphere the tyre keeps the rotation of the matrix it was given. The
 * debug view reads the entries that update_contacts left behind and changes nothing.
 */
#include "game/vehicle/components/wheel/c_scene_vehicle_component_wheel.h"

#include "engine/platform/mm_platform_api.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/contact_debug_draw.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

// The tyre where the sphere is, and the contacts in the developer overlay.

namespace
{

// The matrix moved to the wheel centre and, while the sphere exists, turned as it is.
mm_mat4_f64 at_wheel(const mm_mat4_f64& m, const mm_vec3& centre, const mm_physics_scene_object* sphere)
{
    mm_mat4_f64 out = m;
    // The centre is given in the axes of m, so it is rotated by m before being added to the
    // translation, which sits in elements 12 to 14.
    const mm_vec3_f64 moved = math_mat4_f64_rotate_vec3(m, {double(centre.x), double(centre.y), double(centre.z)});
    math_mat4_f64_translation(out) = {m.m[12] + moved.x, m.m[13] + moved.y, m.m[14] + moved.z};
    // The sphere's transform is already in world space, so its rotation replaces that of m instead
    // of being multiplied onto it.
    if (sphere != nullptr)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                out.m[column * 4 + row] = sphere->get_transform().m[column * 4 + row];
    return out;
}

} // namespace

void c_scene_vehicle_component_wheel::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                           const mm_mat4_f64& previous_world, bool,
                                           const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const mm_vec3& centre = definition->constraint_pos_parent;
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    // Both matrices take the sphere's present rotation, so they differ by the body's movement and
    // not by the wheel's spin.
    definition->draw_mesh_0(list, at_wheel(world, centre, sphere), at_wheel(previous_world, centre, sphere), c1, c2, c3,
                            damage != 0 ? 1 : 0, 0);
}

void c_scene_vehicle_component_wheel::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                 const mm_mat4&, mm_physics_scene_object*, const mm_vec3&)
{
    if (contacts.empty())
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    for (const contact& entry : contacts)
        contact_debug_draw(platform, view, entry.point, entry.normal, entry.slide, {entry.force}, entry.anchor);
}

void c_scene_vehicle_component_wheel::draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world)
{
    draw_component_editor_only_mesh(*this, list, world);
}
