/*
 * Draws the rig's extra meshes in the world, reuses the same path for the editor, and paints
 * markers for debugging. draw picks the meshes by the part's kind; draw_editor calls it with
 * show_lit set, which is what lets a storage part show its rod. draw_debug works from the part's
 * transform, the held string's body and the slider's two frames, so the slider markers appear only
 * where that joint exists, which is on the host.
 */
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"

// The rig's moving and optional parts, its editor preview and its debug view.

namespace
{

constexpr int32_t debug_sphere_segments = 6;
constexpr float debug_sphere_radius = 0.125f;
// Colours are packed with red in the lowest byte and alpha in the highest, so 0xFF0000FF is opaque
// red.
const mm_color8 red = math_color8_from_u32(0xFF0000FFu);
const mm_color8 green = math_color8_from_u32(0xFF00FF00u);
const mm_color8 blue = math_color8_from_u32(0xFFFF0000u);
const mm_color8 magenta = math_color8_from_u32(0xFFFF00FFu);
const mm_color8 yellow = math_color8_from_u32(0xFF00FFFFu);
const mm_color8 cyan = math_color8_from_u32(0xFFFFFF00u);

// length is a true distance only if direction has length 1, as the rotated unit axes passed in
// below do.
mm_vec3_f64 along(const mm_vec3_f64& from, const mm_vec3_f64& direction, double length)
{
    return {from.x + direction.x * length, from.y + direction.y * length, from.z + direction.z * length};
}

} // namespace

void c_scene_vehicle_component_oil_rig::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                             const mm_mat4_f64& previous_world, bool,
                                             const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    const uint8_t damaged = damage != 0 ? 1 : 0;
    switch (get_kind())
    {
    case kind_driver:
    {
        // The turn is multiplied on the right, so the mesh spins about its own y axis before it is
        // placed in the world. The previous transform gets the same current angle, so the pair
        // differs only by the body's movement.
        const mm_mat4_f64 turn = math_mat4_f64_make_rotation_y(double(spin_angle));
        definition->draw_mesh_0(list, math_mat4_f64_mul(world, turn), math_mat4_f64_mul(previous_world, turn), c1, c2,
                                c3, 0, damaged);
        break;
    }
    case kind_well_head:
        // The anchor shows only while anchored.
        if (!args.show_lit && well_head_anchored)
            definition->draw_mesh_0(list, world, previous_world, c1, c2, c3, 0, damaged);
        break;
    case kind_storage:
        // The rod preview of the editor.
        if (args.show_lit && spawn_rod)
            definition->draw_mesh_0(list, world, previous_world, c1, c2, c3, 0, damaged);
        break;
    case kind_grabber:
    case kind_connector:
    case kind_swivel:
    case kind_end_hook:
    {
        definition->draw_mesh_0(list, world, previous_world, c1, c2, c3, 0, damaged);
        const mm_vec3& p = definition->constraint_pos_parent;
        // The second mesh is moved by constraint_pos_parent in the part's own frame, so the shift
        // follows the part's rotation.
        const mm_mat4_f64 moved = math_mat4_f64_make_translation(p.x, p.y, p.z);
        definition->draw_mesh_1(list, math_mat4_f64_mul(world, moved), math_mat4_f64_mul(previous_world, moved), c1,
                                c2, c3, 0, damaged);
        break;
    }
    default:
        break;
    }
}

void c_scene_vehicle_component_oil_rig::draw_editor(const block_shape_meshes& shape_meshes, c_mesh_render_list& list,
                                                    const mm_mat4_f64& world, bool use_alternative, uint32_t color_1,
                                                    uint32_t color_2, uint32_t color_3)
{
    c_scene_vehicle_component_extended_base::draw_editor(shape_meshes, list, world, use_alternative, color_1, color_2,
                                                         color_3);
    if (get_kind() != kind_storage)
        return;
    vehicle_component_draw_args preview;
    // Setting show_lit opens the storage branch of draw, which still shows nothing unless
    // spawn_rod is set too.
    preview.show_lit = true;
    // Only color_1 reaches the preview; color_2 and color_3 go to the base class alone.
    preview.override_colors = true;
    preview.override_color = math_color8_from_u32(color_1);
    // The same transform is passed as current and previous, so the preview has no movement between
    // frames.
    draw(list, world, world, false, preview);
}

void c_scene_vehicle_component_oil_rig::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                   const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                   const mm_vec3& center_of_mass)
{
    mm_camera view;
    camera.copy_to_camera(view);
    const mm_mat4_f64 t = get_block_transform(body_physics_object, center_of_mass);
    const int32_t kind = get_kind();
    if (kind == kind_connector)
    {
        const mm_vec3_s32 signs = definition != nullptr ? definition->get_mirror_signs() : mm_vec3_s32{1, 1, 1};
        // The mirror signs carry the marker to the mirrored side: a y sign of -1 puts it at -0.25
        // instead of 0.25.
        const mm_vec3_f64 side = math_mat4_f64_transform_point(t, {0.0, 0.25 * signs.y, 0.5 * signs.z});
        platform.draw_sphere(view, math_mat4_f64_make_translation(get_hold_point(body_physics_object, center_of_mass)),
                             debug_sphere_radius, debug_sphere_segments, red);
        platform.draw_sphere(view, math_mat4_f64_make_translation(side), debug_sphere_radius, debug_sphere_segments,
                             blue);
    }
    if (kind == kind_well_head)
    {
        // These are the four outer start points that update_well_head casts its ground rays from,
        // and they must be changed together. The lines are drawn 0.1 long, while the rays reach
        // 1.0, and the centre ray has no marker.
        const mm_vec3_f64 probes[] = {{-1.0, -3.0, 0.0}, {1.0, -3.0, 0.0}, {0.0, -3.0, -1.0}, {0.0, -3.0, 1.0}};
        for (const mm_vec3_f64& probe : probes)
            platform.draw_line(view, math_mat4_f64_transform_point(t, probe),
                               math_mat4_f64_transform_point(t, {probe.x, probe.y - 0.1, probe.z}), magenta);
    }
    if (held_string != nullptr && held_string->body != nullptr)
    {
        const mm_mat4_f64& s = held_string->body->get_transform();
        const mm_vec3_f64 centre = math_mat4_f64_translation(s);
        // Red, green and blue stand for the string's own x, y and z, each 1 unit long; z is the
        // one along the rods.
        platform.draw_line(view, centre, along(centre, math_mat4_f64_rotate_vec3(s, {1.0, 0.0, 0.0}), 1.0), red);
        platform.draw_line(view, centre, along(centre, math_mat4_f64_rotate_vec3(s, {0.0, 1.0, 0.0}), 1.0), green);
        platform.draw_line(view, centre, along(centre, math_mat4_f64_rotate_vec3(s, {0.0, 0.0, 1.0}), 1.0), blue);
    }
    if (slider_joint != nullptr && slider_joint->object_a != nullptr && slider_joint->object_b != nullptr)
    {
        // object_a is the string and object_b the body, as create_slider passes them.
        const mm_mat4_f64 string_side = math_mat4_f64_mul(slider_joint->object_a->get_transform(), slider_joint->frame_a);
        const mm_mat4_f64 body_side = math_mat4_f64_mul(slider_joint->object_b->get_transform(), slider_joint->frame_b);
        // The slider value is a distance along x of the string's frame, so this is the spot on the
        // string where the part holds it.
        const mm_vec3_f64 at = math_mat4_f64_transform_point(string_side, {double(slider_joint->get_value()), 0.0, 0.0});
        platform.draw_sphere(view, math_mat4_f64_make_translation(at), debug_sphere_radius, debug_sphere_segments,
                             magenta);
        const mm_vec3_f64 a = math_mat4_f64_translation(string_side);
        const mm_vec3_f64 b = math_mat4_f64_translation(body_side);
        // Both lines run along the slider's axis, one as the string has it and one as the body has
        // it, so an angle between them shows how far the joint is being forced.
        platform.draw_line(view, a, along(a, math_mat4_f64_rotate_vec3(string_side, {1.0, 0.0, 0.0}), 2.0), yellow);
        platform.draw_line(view, b, along(b, math_mat4_f64_rotate_vec3(body_side, {1.0, 0.0, 0.0}), 2.0), cyan);
    }
}
