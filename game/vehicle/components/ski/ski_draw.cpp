/*
 * Submits two meshes for the ski: the runner, placed by its own physics body when there is one,
 * and the mount, which follows the block. Drawing also changes state, since previous_transform
 * holds the runner pose last drawn and create_physics seeds it. The debug view works from the
 * contact records that update_contacts left behind.
 */
#include "game/vehicle/components/ski/c_scene_vehicle_component_ski.h"

#include "engine/platform/mm_platform_api.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/contact_debug_draw.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

// The runner where its body is (or, in previews, at the hinge point), the mount turned by
// the steering, and the contacts in the developer overlay.

namespace
{

// The offset goes through m, so it turns with the block; the rotation is copied as it is.
mm_mat4_f64 moved(const mm_mat4_f64& m, const mm_vec3& local)
{
    mm_mat4_f64 out = m;
    math_mat4_f64_translation(out) =
        math_mat4_f64_transform_point(m, {double(local.x), double(local.y), double(local.z)});
    return out;
}

// The turn stands on the right, so it acts about m's own y axis and leaves m's translation alone.
mm_mat4_f64 turned(const mm_mat4_f64& m, float angle)
{
    mm_mat4_f64 turn;
    math_mat4_f64_set_rotation_y(turn, double(angle));
    return math_mat4_f64_mul(m, turn);
}

} // namespace

void c_scene_vehicle_component_ski::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                         const mm_mat4_f64& previous_world, bool,
                                         const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    const uint8_t damaged = damage != 0 ? 1 : 0;
    if (runner != nullptr)
    {
        const mm_mat4_f64 current = runner->get_transform();
        definition->draw_mesh_0(list, current, previous_transform, c1, c2, c3, damaged, 0);
        // Stored after the draw call: stored before it, both poses would be equal and the runner
        // would show no motion between frames.
        previous_transform = current;
    }
    else
        definition->draw_mesh_0(list, moved(world, definition->constraint_pos_parent),
                                moved(previous_world, definition->constraint_pos_parent), c1, c2, c3, damaged, 0);
    // Both poses take the current steer, so a change of angle adds no motion between them.
    definition->draw_mesh_1(list, turned(world, steer), turned(previous_world, steer), c1, c2, c3, damaged, 0);
}

void c_scene_vehicle_component_ski::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                               const mm_mat4&, mm_physics_scene_object*, const mm_vec3&)
{
    if (contacts.empty())
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    for (const contact& entry : contacts)
        contact_debug_draw(platform, view, entry.point, entry.normal, entry.slide, {entry.body_point, entry.impulse},
                           entry.anchor);
}
