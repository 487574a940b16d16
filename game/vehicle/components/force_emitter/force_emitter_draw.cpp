/*
 * Draws the rotor hub and blades for the game and the editor, and debug marks for thrust and blade
 * contacts. The hub's turn is worked out first; each blade present is then placed on it, with
 * blade_command giving its pitch and blade_shape its height, tilt and size. draw also builds the
 * previous frame's placement and stores hub_angle for that purpose, so it changes the component's
 * state, while draw_editor passes one placement for both frames. A folded rotor gets no hub turn,
 * and its blades are laid over beside the hub.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/mm_camera.h"
#include "engine/platform/mm_platform_api.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/components/force_emitter/c_scene_vehicle_component_force_emitter.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <cmath>
#include <numbers>

namespace
{

constexpr double pi = std::numbers::pi;
// Blades droop to this pitch angle, in radians, at a command of 1.
constexpr double pitch_angle = -0.75;
// A folded blade sits this far out from the hub, toward its own position.
constexpr double fold_offset = 0.25;

// The rotation by `angle` about the thrust axis.
mm_mat4_f64 about_axis(const mm_vec3& axis, double angle)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_axis_angle(m, angle, {axis.x, axis.y, axis.z});
    return m;
}

mm_mat4_f64 uniform_scale(double s)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_scale_uniform(m, s);
    return m;
}

struct paint
{
    // One packed colour for each of the three colour arguments of the mesh draws.
    uint32_t colors[3];
};

// The pitch command of blade i, cyclic part included, after the hub turn `hub`.
float blade_command(const c_scene_vehicle_component_force_emitter& emitter, const mm_mat4_f64& hub, double phi)
{
    float v = float(emitter.blade_pitch) + emitter.collective;
    if ((emitter.definition->flags & c_scene_vehicle_component_force_emitter::flag_single_input) == 0)
    {
        const mm_vec3 s = emitter.get_flip_signs();
        const float w = emitter.get_flip_parity();
        // The vector is the x axis turned by phi about y, which is where the blade points. The hub
        // turn is included, so the cyclic part changes as the blade goes round. With signs and
        // parity 1 and an input x of 0.5, a blade along plus x gains 0.5 and one along minus x
        // loses 0.5.
        const mm_vec3_f64 d = math_mat4_f64_rotate_vec3(hub, {std::cos(phi), 0.0, -std::sin(phi)});
        v += s.x * float(d.x) * emitter.input_value.x * w + s.z * float(d.z) * emitter.input_value.y * w;
    }
    // Clamped once, after the cyclic part is in: a common pitch of 0.8 with a cyclic part of 0.5
    // gives one blade 1 and the opposite blade 0.3.
    return math_clamp_or_low(v, -1.0f, 1.0f);
}

// A blade at its height, pitched, at its length setting.
mm_mat4_f64 blade_shape(const c_scene_vehicle_component_force_emitter& emitter, double beta)
{
    const double s_blade = double(emitter.blade_length) * 0.4 + 0.8;
    // The scale is innermost, so it resizes the mesh but not the height, and the tilt turns the
    // blade about a line at that height and not about the hub's origin.
    return math_mat4_f64_mul(
        math_mat4_f64_mul(math_mat4_f64_make_translation(0.0, emitter.definition->force_emitter_blade_height, 0.0),
                          math_mat4_f64_make_rotation_x(beta)),
        uniform_scale(s_blade));
}

bool has_blade(const c_scene_vehicle_component_force_emitter& emitter, uint32_t index)
{
    // A bit set at or beyond blade_count does not make a blade. The bound of 32 keeps the shift
    // defined.
    return index < emitter.blade_count && index < 32 && (emitter.active_rotors & (1u << index)) != 0;
}

} // namespace

void c_scene_vehicle_component_force_emitter::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                                   const mm_mat4_f64& previous_world, bool,
                                                   const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const mm_vec3 flip = get_flip_signs();
    const double parity = get_flip_parity();
    const mm_vec3& axis = definition->force_dir;
    // Both stay as constructed when folded. draw_debug uses such a matrix as the identity too, so
    // a folded hub is drawn unturned.
    mm_mat4_f64 hub;
    mm_mat4_f64 previous_hub;
    if (!folded)
    {
        if (hinge != nullptr)
        {
            // Same sign and axis as the sensors' turn in apply_physics, so the mesh and the
            // sensors stand at the same angle.
            const float angle = -(hinge->get_value() * flip.y);
            hub = about_axis(axis, angle);
            // hub_angle still holds the angle of the last draw, so it is read before it is
            // overwritten. A second draw in the same frame would find the current angle here and
            // show no hub motion.
            previous_hub = about_axis(axis, hub_angle);
            hub_angle = angle;
        }
        else
        {
            // Without a hinge, post_update steps both angles, so this branch keeps no state of its
            // own.
            hub = about_axis(axis, double(prop_rot) * parity);
            previous_hub = about_axis(axis, double(prev_prop_rot) * parity);
        }
    }
    const uint32_t own[3] = {math_color8_to_u32(color_base), math_color8_to_u32(color_base_2),
                             math_color8_to_u32(color_base_3)};
    const uint32_t given = math_color8_to_u32(args.override_color);
    const paint colours = args.override_colors ? paint{{given, given, given}} : paint{{own[0], own[1], own[2]}};
    definition->draw_mesh_0(list, math_mat4_f64_mul(world, hub), math_mat4_f64_mul(previous_world, previous_hub),
                            colours.colors[0], colours.colors[1], colours.colors[2], 0, 0);
    if (!is_bladed())
        return;

    // A mirror in an odd number of the y and z axes turns the pitch the other way.
    const double g = flip.y * flip.z < 0.0f ? -1.0 : 1.0;
    for (uint32_t i = 0; i < blade_count; ++i)
    {
        if (!has_blade(*this, i))
            continue;
        // Parity reverses the order of the blades round the hub: blade 1 of 4 stands at pi / 2, or
        // at -pi / 2 when parity is -1.
        const double phi = 2.0 * pi * double(i) / double(blade_count) * parity;
        // A command of 0.5 gives -0.375 radians, or 0.375 when g is -1.
        const double beta = double(blade_command(*this, hub, phi)) * pitch_angle * g;
        const mm_mat4_f64 shape = blade_shape(*this, beta);
        if (folded)
        {
            // phi shifts a folded blade but does not turn it, so apart from their pitch the blades
            // all lie the same way. Rx(-pi/2) takes the y axis to minus z, so the blade's height
            // becomes a distance along minus z.
            const mm_mat4_f64 fold = math_mat4_f64_mul(
                math_mat4_f64_make_translation(fold_offset * std::cos(phi), 0.0, -fold_offset * std::sin(phi)),
                math_mat4_f64_make_rotation_x(-pi * 0.5));
            const mm_mat4_f64 placed = math_mat4_f64_mul(fold, shape);
            definition->draw_mesh_1(list, math_mat4_f64_mul(world, placed), math_mat4_f64_mul(previous_world, placed),
                                    colours.colors[0], colours.colors[1], colours.colors[2], 0, 0);
            continue;
        }
        // The place on the hub is shared by both frames, so the motion between them comes from the
        // world and hub matrices and not from a change of pitch.
        const mm_mat4_f64 placed = math_mat4_f64_mul(math_mat4_f64_make_rotation_y(phi), shape);
        definition->draw_mesh_1(list, math_mat4_f64_mul(math_mat4_f64_mul(world, hub), placed),
                                math_mat4_f64_mul(math_mat4_f64_mul(previous_world, previous_hub), placed),
                                colours.colors[0], colours.colors[1], colours.colors[2], 0, 0);
    }
}

void c_scene_vehicle_component_force_emitter::draw_editor(const block_shape_meshes& shape_meshes,
                                                          c_mesh_render_list& list, const mm_mat4_f64& world,
                                                          bool use_alternative, uint32_t color_1, uint32_t color_2,
                                                          uint32_t color_3)
{
    if (definition == nullptr)
        return;
    c_scene_vehicle_component_extended_base::draw_editor(shape_meshes, list, world, use_alternative, color_1,
                                                         color_2, color_3);
    const double parity = get_flip_parity();
    const mm_mat4_f64 hub = about_axis(definition->force_dir, parity < 0.0 ? -1.0 : 1.0);
    const mm_mat4_f64 at = math_mat4_f64_mul(world, hub);
    // The same matrix serves as current and previous, so no motion is shown. hub_angle is left
    // alone, which keeps the history that draw relies on.
    definition->draw_mesh_0(list, at, at, color_1, color_2, color_3, 0, 0);
    if (!is_bladed())
        return;
    for (uint32_t i = 0; i < blade_count; ++i)
    {
        if (!has_blade(*this, i))
            continue;
        const double phi = 2.0 * pi * double(i) / double(blade_count) * parity;
        // The editor shows the pitch as commanded, mirrored or not.
        const double beta = double(blade_command(*this, hub, phi)) * pitch_angle;
        const mm_mat4_f64 placed =
            math_mat4_f64_mul(at, math_mat4_f64_mul(math_mat4_f64_make_rotation_y(phi), blade_shape(*this, beta)));
        definition->draw_mesh_1(list, placed, placed, color_1, color_2, color_3, 0, 0);
    }
}

void c_scene_vehicle_component_force_emitter::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                         const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                         const mm_vec3& center_of_mass)
{
    if (body_physics_object == nullptr || definition == nullptr)
        return;
    mm_camera view;
    camera.copy_to_camera(view);

    const mm_mat4_f64& body = body_physics_object->get_transform();
    const mm_mat3 r = get_rotation_matrix();
    const mm_vec3 lp = get_local_position(center_of_mass);
    mm_color8 line;
    math_color8_make(line, 0, 255, 255, 150);
    mm_vec3_f64 from;
    mm_vec3 direction;
    float length = 0.0f;
    if ((definition->flags & flag_single_input) != 0)
    {
        from = math_mat4_f64_transform_point(body, {lp.x, lp.y, lp.z});
        direction = math_mat3_column(r, 1);
        length = prop_vel * input_value.x * 4.0f;
    }
    else
    {
        // The line starts up to 4 units from the emitter on x and z, against the input, since
        // post_update holds both inputs to -1..1.
        from = math_mat4_f64_transform_point(
            body, {lp.x - 4.0 * input_value.x, double(lp.y), lp.z - 4.0 * input_value.y});
        direction = math_mat3_mul_vec3(r, definition->force_dir);
        // The constant keeps the line visible at rest: a speed of 0 gives 0.5 and a speed of 1000
        // gives 1.5.
        length = prop_vel * 0.001f + 0.5f;
    }
    // The direction is already in body axes, so the body's rotation alone takes it to the world;
    // its position must not be added to a direction.
    const mm_vec3_f64 along = math_mat4_f64_rotate_vec3(body, {direction.x, direction.y, direction.z});
    platform.draw_line(view, from,
                       {from.x + along.x * length, from.y + along.y * length, from.z + along.z * length}, line);

    const mm_mat4_f64 identity;
    // Contact points are in world coordinates, hence the identity matrix for these boxes, 0.2 on a
    // side. Blade 0 takes palette entry 1. apply_physics empties the list for a folded rotor, so
    // none are drawn then.
    for (const force_emitter_blade_contact& contact : blade_contacts)
    {
        mm_color8 colour;
        math_color8_from_palette(colour, uint32_t(contact.blade_index + 1));
        const mm_vec3_f64& p = contact.point;
        platform.draw_box_solid(view, identity, {p.x - 0.1, p.y - 0.1, p.z - 0.1}, {p.x + 0.1, p.y + 0.1, p.z + 0.1},
                                colour);
    }
}

void c_scene_vehicle_component_force_emitter::draw_editor_only_mesh(c_mesh_render_list& list,
                                                                    const mm_mat4_f64& world)
{
    draw_component_editor_only_mesh(*this, list, world);
}
