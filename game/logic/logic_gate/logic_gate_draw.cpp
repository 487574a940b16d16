/*
 * Turns what the block's tick left in its ports and fields into meshes, a laser record and debug
 * lines. The generic ports change meaning with the logic type: output_float_1 is the beam's length
 * on a distance sensor and the fraction of the day on a clock. draw_editor submits two of the
 * types from parts and then calls draw with preview colours, while draw_debug builds the laser's
 * frame again from the body's transform. Apart from the plunger's pair of frames, nothing here
 * writes to the block.
 */
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/render/c_render_camera.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <cmath>

// The parts of a logic gate block that move or glow: the distance sensor's laser, the
// compass needle, the wind vane and rotor, the clock hands and face and the pressure
// sensor's plunger; the editor's drawing of the blocks shown from parts, and the debug lines.

namespace
{

constexpr double pi = 3.141592653589793;
constexpr double wind_rotor_height = 0.312;
constexpr float debug_disc_radius = 0.125f;
constexpr float debug_node_radius = 0.35f;
constexpr int32_t debug_node_segments = 8;

mm_mat4_f64 about_up(double angle)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_rotation_y(m, angle);
    return m;
}

mm_mat4_f64 along_up(double distance)
{
    // Sets the translation and nothing else, so it relies on a default-constructed matrix being
    // the identity.
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = {0.0, distance, 0.0};
    return m;
}

mm_mat4_f64 mul(const mm_mat4_f64& a, const mm_mat4_f64& b)
{
    return math_mat4_f64_mul(a, b);
}

bool odd_mirrored(uint8_t flags)
{
    // Adds the three low bits and keeps the parity. Two mirrorings amount to a rotation, so flags
    // of 3 give 1 + 1 + 0 = 2 and false, while flags of 7 give 3 and true. An odd count reverses
    // handedness, and with it the sense in which a rotation appears.
    return (((flags & 1u) + ((flags >> 1) & 1u) + ((flags >> 2) & 1u)) & 1u) != 0;
}

// The compass needle's frame at the block's position: its first axis across the up axis
// and as near world +z as the tilt allows, its second the up axis.
mm_mat4_f64 needle_frame(const mm_mat4_f64& world, double up_sign)
{
    // Only the up axis is taken from the block's rotation, so turning the vehicle about that axis
    // leaves the needle pointing where it was.
    const mm_vec3_f64 u = math_mat4_f64_rotate_vec3(world, {0.0, up_sign, 0.0});
    // u × (1, 0, 0)
    mm_vec3_f64 x{0.0, u.z, -u.y};
    const double length_squared = x.y * x.y + x.z * x.z;
    // The cross product shrinks towards zero as the up axis nears world x. Below a length of 0.01
    // it gives no usable direction, so +z is taken, which is then almost perpendicular to the up
    // axis.
    if (length_squared < 0.0001)
        x = {0.0, 0.0, 1.0};
    else
    {
        // The sign turns the axis towards +z. For a level block u is (0, 1, 0), the product is (0,
        // 0, -1), k is -1 and the axis becomes (0, 0, 1).
        const double k = (x.z < 0.0 ? -1.0 : 1.0) / std::sqrt(length_squared);
        x = {0.0, x.y * k, x.z * k};
    }
    const mm_vec3_f64 z{x.y * u.z - x.z * u.y, x.z * u.x - x.x * u.z, x.x * u.y - x.y * u.x};
    mm_mat4_f64 m;
    const mm_vec3_f64 axes[3] = {x, u, z};
    for (int c = 0; c < 3; ++c)
    {
        m.m[c * 4 + 0] = axes[c].x;
        m.m[c * 4 + 1] = axes[c].y;
        m.m[c * 4 + 2] = axes[c].z;
    }
    math_mat4_f64_translation(m) = math_mat4_f64_translation(world);
    return m;
}

} // namespace

float c_scene_vehicle_component_logic_gate::get_power_brightness(bool show_lit) const
{
    return show_lit ? 1.0f : input_electric.get_supply_factor(false);
}

bool c_scene_vehicle_component_logic_gate::is_drawn_dynamically() const
{
    // The types for which draw has something to submit. A type added there has to be added here
    // too, and the distance sensor is handled before the switch in draw.
    switch (get_logic_type())
    {
    case logic_gate_distance_sensor:
    case logic_gate_compass_sensor:
    case logic_gate_wind_sensor:
    case logic_gate_clock:
    case logic_gate_pressure_sensor:
        return true;
    default:
        return false;
    }
}

void c_scene_vehicle_component_logic_gate::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                                const mm_mat4_f64& previous_world, bool,
                                                const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const e_logic_gate_type type = get_logic_type();
    const uint8_t damaged = damage > 0 ? 1 : 0;
    const uint32_t c1 = math_color8_to_u32(color_base);
    const uint32_t c2 = math_color8_to_u32(color_base_2);
    const uint32_t c3 = math_color8_to_u32(color_base_3);
    const uint32_t additive = math_color8_to_u32(color_additive);
    const uint32_t preview = math_color8_to_u32(args.override_color);
    const bool show_lit = args.show_lit;
    const bool preview_colours = args.override_colors;
    // Bit 1 flips the up axis. The world matrix comes without the block's mirroring, so the
    // needle, the rotor and the resting plunger take the flip through up_sign.
    const bool mirrored_y = (definition->mirror_flags & 2u) != 0;
    const double up_sign = mirrored_y ? -1.0 : 1.0;
    const float b = get_power_brightness(show_lit);
    const c_mesh_set& set_0 = definition->get_primary().mesh_sets[2];
    const c_mesh_set& set_1 = definition->get_primary().mesh_sets[3];

    if (type == logic_gate_distance_sensor)
    {
        if ((definition->flags & flag_infrared) == 0 || !input_bool_1_val || damage != 0)
            return;
        if (input_bool_2_val)
        {
            const float flicker = 0.5f + 0.5f * float(mm_rand()) / 32767.0f;
            list.add_laser_dot(sensing().beam_hit_position, sensing().beam_hit_position_previous, b * flicker,
                               is_infrared);
        }
        mm_mat4_f64 swivel;
        if ((definition->flags & flag_pivot) != 0)
        {
            mm_mat3 r;
            // A pivot of 1 tilts by a quarter of pi, 45 degrees, and 0.5 by 22.5. draw_debug
            // repeats this calculation, and the two must agree or the debug line leaves the
            // visible beam.
            math_mat3_from_euler(r, pivot.y * float(-pi / 4.0), 0.0f, pivot.x * float(-pi / 4.0));
            math_mat4_f64_set_rotation(swivel, r);
        }
        laser_beam_record& beam = list.add_laser_beam();
        beam.transform = mul(world, mul(math_mat4_f64_from_mat4(definition->mirror_matrix), swivel));
        const mm_vec3& from = definition->constraint_pos_parent;
        // Replaces the translation that came out of the product: the starting offset goes through
        // world alone, not through the mirror matrix.
        math_mat4_f64_translation(beam.transform) = math_mat4_f64_transform_point(world, {from.x, from.y, from.z});
        beam.infrared = is_infrared;
        beam.length = output_float_1.value;
        return;
    }
    // Comes after the laser, so a distance sensor's beam doesn't depend on this flag.
    if (!args.draw_moving_parts)
        return;

    switch (type)
    {
    case logic_gate_compass_sensor:
    {
        const mm_mat4_f64 needle = needle_frame(world, up_sign);
        const mm_mat4_f64 needle_previous = needle_frame(previous_world, up_sign);
        if ((input_bool_1_val || show_lit) && !preview_colours)
            definition->draw_mesh_0_list(list, needle, needle_previous, set_0.additive_ranges, additive, additive,
                                         additive, b, damaged);
        const uint32_t colour = preview_colours ? preview : additive;
        definition->draw_mesh_0_list(list, needle, needle_previous, set_0.opaque_ranges, colour, colour, colour, 1.0f,
                                     damaged);
        break;
    }
    case logic_gate_wind_sensor:
    {
        // output_float_2 is in turns, so 0.25 becomes half pi, a quarter turn. The same turn goes
        // on both world matrices, so the previous frame carries the vehicle's movement but not the
        // vane's own.
        const mm_mat4_f64 turn = about_up(double(output_float_2.value) * 2.0 * pi);
        const mm_mat4_f64 vane = mul(world, turn);
        const mm_mat4_f64 vane_previous = mul(previous_world, turn);
        definition->draw_mesh_0(list, vane, vane_previous, c1, c2, c3, 0, damaged);
        // step_wind lets the angle grow whatever the mirroring, so the sign is flipped here to
        // turn a mirrored rotor in the mirrored sense.
        const double spin = odd_mirrored(definition->mirror_flags) ? -double(output_float_val) : output_float_val;
        const mm_mat4_f64 rotor = mul(along_up(up_sign * wind_rotor_height), about_up(spin));
        definition->draw_mesh_1(list, mul(vane, rotor), mul(vane_previous, rotor), c1, c2, c3, 0, damaged);
        break;
    }
    case logic_gate_clock:
    {
        const double day = output_float_1.value;
        mm_mat4_f64 stretch;
        math_mat4_f64_set_scale(stretch, 1.6, 1.0, 0.6);
        // One hand mesh serves twice. The first hand makes two turns a day, the second 24: at a
        // day of 0.25 the first stands at pi, which is six o'clock, and the second at 12 pi, six
        // whole turns. The stretch is applied before the rotation, so it scales the mesh along its
        // own axes.
        const mm_mat4_f64 hands[2] = {about_up(day * 4.0 * pi), mul(about_up(day * 48.0 * pi), stretch)};
        for (const mm_mat4_f64& hand : hands)
            definition->draw_mesh_0_list(list, mul(world, hand), mul(previous_world, hand), set_0.opaque_ranges,
                                         additive, additive, additive, 1.0f, damaged);
        if ((input_bool_1_val || show_lit) && !preview_colours)
        {
            for (const mm_mat4_f64& hand : hands)
                definition->draw_mesh_0_list(list, mul(world, hand), mul(previous_world, hand),
                                             set_0.additive_ranges, additive, additive, additive, b, damaged);
            definition->draw_mesh_1_list(list, world, previous_world, set_1.additive_ranges, additive, additive,
                                         additive, b, damaged);
        }
        break;
    }
    case logic_gate_pressure_sensor:
        if (mm_physics_scene_object_sphere* plunger = sensing().pressure_plunger)
        {
            if (plunger_drawn == nullptr)
                plunger_drawn = std::make_unique<plunger_frames>();
            // The current frame has to be saved before it is overwritten. Each draw moves the pair
            // on, so a second draw of an unmoved plunger makes both frames equal.
            plunger_drawn->previous = plunger_drawn->current;
            plunger_drawn->current = plunger->get_transform();
            definition->draw_mesh_0(list, plunger_drawn->current, plunger_drawn->previous, c1, c2, c3, 0, damaged);
        }
        else if (show_lit)
        {
            // With no physics plunger to follow, the mesh is placed at its rest distance along the
            // block's up axis.
            const mm_mat4_f64 out = along_up(up_sign * double(plunger_rest_distance));
            const uint32_t colours[3] = {preview_colours ? preview : c1, preview_colours ? preview : c2,
                                         preview_colours ? preview : c3};
            definition->draw_mesh_0(list, mul(world, out), mul(previous_world, out), colours[0], colours[1],
                                    colours[2], 0, damaged);
        }
        break;
    default:
        break;
    }
}

void c_scene_vehicle_component_logic_gate::draw_editor(const block_shape_meshes& shape_meshes,
                                                       c_mesh_render_list& list, const mm_mat4_f64& world,
                                                       bool use_alternative, uint32_t color_1, uint32_t color_2,
                                                       uint32_t color_3)
{
    const e_logic_gate_type type = get_logic_type();
    // The wind, clock and pressure types go to the base class too, although draw has moving parts
    // for them.
    if (definition == nullptr || (type != logic_gate_distance_sensor && type != logic_gate_compass_sensor))
    {
        c_scene_vehicle_component_extended_base::draw_editor(shape_meshes, list, world, use_alternative, color_1,
                                                             color_2, color_3);
        return;
    }
    // Drawn from parts, so that the needle shows in the editor's colour over the block.
    const mm_mat4_f64 placed = mul(world, math_mat4_f64_from_mat4(definition->mirror_matrix));
    definition->get_primary().mesh_sets[0].submit_all(list, placed, placed, definition->mirror_parity, color_1, color_2,
                                                    color_3, 0, 0);
    vehicle_component_draw_args args;
    args.show_lit = true;
    args.draw_moving_parts = true;
    args.override_colors = true;
    args.override_color = math_color8_from_u32(color_1);
    // world is passed rather than placed because draw applies the mirroring itself; with placed it
    // would be applied twice.
    draw(list, world, world, false, args);
    definition->draw_surfaces(shape_meshes, list, world, use_alternative ? 1 : 0, color_1, color_2, color_3, 0);
}

void c_scene_vehicle_component_logic_gate::draw_debug(mm_platform_api& platform, const c_render_camera& camera,
                                                      const mm_mat4&, mm_physics_scene_object* body_physics_object,
                                                      const mm_vec3& center_of_mass)
{
    const e_logic_gate_type type = get_logic_type();
    if (body_physics_object == nullptr || definition == nullptr ||
        (type != logic_gate_distance_sensor && type != logic_gate_rail_junction))
        return;
    mm_camera view;
    camera.copy_to_camera(view);
    const mm_mat4_f64& body_world = body_physics_object->get_transform();
    mm_mat4_f64 block;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            block.m[column * 4 + row] = double(rotation[column * 3 + row]);
    const mm_vec3 p = get_body_position(center_of_mass);
    math_mat4_f64_translation(block) = {p.x, p.y, p.z};
    mm_color8 red;
    math_color8_make(red, 255, 0, 0, 255);
    mm_color8 green;
    math_color8_make(green, 0, 255, 0, 255);

    if (type == logic_gate_distance_sensor)
    {
        mm_mat4_f64 swivel;
        if ((definition->flags & flag_pivot) != 0)
        {
            mm_mat3 r;
            math_mat3_from_euler(r, pivot.y * float(-pi / 4.0), 0.0f, pivot.x * float(-pi / 4.0));
            math_mat4_f64_set_rotation(swivel, r);
        }
        const mm_vec3& offset = definition->constraint_pos_parent;
        // The offset is transformed with the block's old origin, and the result then becomes the
        // new origin, where the beam starts.
        math_mat4_f64_translation(block) = math_mat4_f64_transform_point(block, {offset.x, offset.y, offset.z});
        const mm_mat4_f64 beam =
            mul(body_world, mul(block, mul(math_mat4_f64_from_mat4(definition->mirror_matrix), swivel)));
        const mm_vec3_f64 from = math_mat4_f64_translation(beam);
        const mm_vec3_f64 along = math_mat4_f64_rotate_vec3(beam, {0.0, 1.0, 0.0});
        const double length = output_float_1.value;
        platform.draw_line(view, from, {from.x + along.x * length, from.y + along.y * length, from.z + along.z * length},
                           red);
        return;
    }
    const mm_vec3_f64 at = math_mat4_f64_translation(mul(body_world, block));
    // step_rail_junction leaves -1 when it found no junction within reach, and the drawing then
    // ends with the red disc.
    const bool held = rail_node >= 0;
    platform.draw_disc_solid_oriented(view, at, debug_disc_radius, held ? green : red);
    if (!held)
        return;
    // Stored when the node was chosen, so the rails needn't be searched again here.
    const mm_vec3_f64& node = sensing().rail_node_position;
    platform.draw_line(view, at, node, green);
    // Around the node in the view plane.
    mm_mat4_f64 facing = camera.transform;
    // The camera's axes stay and only the origin moves, so the ring faces the viewer from any
    // side.
    math_mat4_f64_translation(facing) = node;
    platform.draw_ellipse(view, facing, debug_node_radius, debug_node_radius, debug_node_segments, green);
}
