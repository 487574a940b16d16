/*
 * Draws the turning part of a control surface and, for developers, lines showing its force, normal
 * and hinge axis. The deflection comes from get_deflection_matrix, so the picture follows the
 * angle that the tick last set. The debug lines read force_total, force_point and normal as update
 * left them and compute no forces of their own.
 */
#include "game/vehicle/components/rudder/c_scene_vehicle_component_rudder.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec3_f64_offset.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

// The moving part of the surface, and its forces in the developer overlay.

namespace
{

constexpr mm_color8 debug_force{255, 255, 255, 255};
constexpr mm_color8 debug_normal{255, 0, 0, 127};
constexpr mm_color8 debug_axis_inverted{255, 128, 0, 255};
constexpr mm_color8 debug_axis{255, 255, 0, 255};
// An impulse of 100 is drawn as a line one metre long.
constexpr float debug_force_scale = 0.01f;

// The matrix moved to the pivot (component metres) and turned there by the deflection.
mm_mat4_f64 at_pivot(const mm_mat4_f64& m, const mm_vec3_f64& pivot, const mm_mat3& deflection)
{
    // The product applies local first: a vertex is turned about the mesh's own origin, then moved
    // to the pivot, then placed by m. Turning after the move would swing the part around the
    // component's origin instead of its hinge.
    mm_mat4_f64 local;
    math_mat4_f64_set_rotation(local, deflection);
    math_mat4_f64_translation(local) = pivot;
    return math_mat4_f64_mul(m, local);
}

} // namespace

void c_scene_vehicle_component_rudder::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                            const mm_mat4_f64& previous_world, bool,
                                            const vehicle_component_draw_args& args)
{
    // Also protects get_deflection_matrix, which reads the definition without a check of its own.
    if (definition == nullptr)
        return;
    const mm_vec3_s32& cell = definition->dynamic_body_position;
    // The pivot is given in cells of 0.25 m, so a cell of (2, 0, -1) puts it at (0.5, 0, -0.25).
    const mm_vec3_f64 pivot = {double(cell.x) * 0.25, double(cell.y) * 0.25, double(cell.z) * 0.25};
    // One deflection serves both the current and the previous matrix. The difference between them
    // therefore holds the motion of the body and none of the surface's own turning.
    const mm_mat3 deflection = get_deflection_matrix();
    // An override replaces all three paint colours with the same one.
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    definition->draw_mesh_0(list, at_pivot(world, pivot, deflection), at_pivot(previous_world, pivot, deflection), c1,
                            c2, c3, damage != 0 ? 1 : 0, 0);
}

void c_scene_vehicle_component_rudder::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                  const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                  const mm_vec3& center_of_mass)
{
    if (body_physics_object == nullptr || definition == nullptr)
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    // The tick sets force_point only in its water branch, so for a surface in the air these lines
    // start at the last wet point.
    platform.draw_line(view, force_point, math_vec3_f64_offset(force_point, force_total, debug_force_scale),
                       debug_force);
    platform.draw_line(view, force_point, math_vec3_f64_offset(force_point, normal, 1.0f), debug_normal);

    // The placement is relative to the centre of mass, which is why that has to be passed in
    // before the body's transform is applied.
    const mm_mat4_f64 placed = math_mat4_f64_mul(body_physics_object->get_transform(),
                                                 component_placement_f64(*this, center_of_mass));
    const mm_vec3_f64 centre = math_mat4_f64_translation(placed);
    const mm_vec3& axis = definition->dynamic_rotation_axes;
    // Only rotated, not moved, since it is a direction. The deflection is left out because turning
    // about an axis leaves that axis where it is.
    const mm_vec3_f64 turned = math_mat4_f64_rotate_vec3(placed, {double(axis.x), double(axis.y), double(axis.z)});
    platform.draw_line(view, centre, {centre.x + turned.x, centre.y + turned.y, centre.z + turned.z},
                       invert_input ? debug_axis_inverted : debug_axis);
}

void c_scene_vehicle_component_rudder::draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world)
{
    draw_component_editor_only_mesh(*this, list, world);
}
