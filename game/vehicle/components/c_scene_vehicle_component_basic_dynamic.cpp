/*
 * Turns one mesh about a pivot according to a number input. The port is listed in register_slots,
 * tied to its node in bind_logic_nodes, read in update to set the angle, and draw uses the angle
 * last set. Without a definition, update and draw do nothing.
 */
#include "game/vehicle/components/c_scene_vehicle_component_basic_dynamic.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <cmath>

void c_scene_vehicle_component_basic_dynamic::bind_logic_nodes()
{
    input_number.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    if (input_number.node == nullptr)
        return;
    // register_slots has normally listed the port already; a second entry would make the port
    // count disagree with a saved record.
    for (const c_vehicle_logic_slot* slot : slots.logic)
        if (slot == &input_number)
            return;
    slots.logic.push_back(&input_number);
}

void c_scene_vehicle_component_basic_dynamic::register_slots()
{
    // A binary read counts the saved ports against the listed ones before the nodes are
    // bound: the port must be listed by then, or the block's record cannot be read back.
    slots.clear();
    // Uses the same lookup as bind_logic_nodes, so a port is listed only when there is a node for
    // it to bind to.
    if (find_logic_node(0, logic_node_mode_input, logic_node_type_number) != nullptr)
        slots.logic.push_back(&input_number);
}

void c_scene_vehicle_component_basic_dynamic::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_basic_dynamic::update(const vehicle_component_update_args&)
{
    if (definition == nullptr)
        return;
    const float low = definition->dynamic_min_rotation;
    const float high = definition->dynamic_max_rotation;
    // Unclamped, but a signal that is not a number reads as 0 so the drawn part stays placed.
    const float command = std::isfinite(input_number.value) ? input_number.value : 0.0f;
    // Maps -1 to low and +1 to high, so 0 gives the midpoint and not necessarily a zero angle.
    // With low -0.5 and high 1.5, input 0 gives 0.5 and input 3 gives 3.5.
    angle = low + (high - low) * (command + 1.0f) / 2.0f;
}

void c_scene_vehicle_component_basic_dynamic::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                                   const mm_mat4_f64& previous_world, bool,
                                                   const vehicle_component_draw_args& args)
{
    if (definition == nullptr)
        return;
    const mm_vec3& axis = definition->dynamic_rotation_axes;
    const mm_vec3_s32& pivot = definition->dynamic_body_position;
    mm_mat4_f64 turn;
    math_mat4_f64_set_axis_angle(turn, double(angle), {double(axis.x), double(axis.y), double(axis.z)});
    mm_mat4_f64 at_pivot;
    // The pivot is in whole voxels of 0.25 units: (4, 0, -2) becomes (1, 0, -0.5).
    math_mat4_f64_translation(at_pivot) = {double(pivot.x) * 0.25, double(pivot.y) * 0.25, double(pivot.z) * 0.25};
    // The turn applies first and the shift second, so the mesh spins about its own origin, which
    // then lands on the pivot.
    const mm_mat4_f64 local = math_mat4_f64_mul(at_pivot, turn);
    // An override replaces all three paint colours with the same one.
    const uint32_t c1 = math_color8_to_u32(args.override_colors ? args.override_color : color_base);
    const uint32_t c2 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_2);
    const uint32_t c3 = math_color8_to_u32(args.override_colors ? args.override_color : color_base_3);
    definition->draw_mesh_0(list, math_mat4_f64_mul(world, local), math_mat4_f64_mul(previous_world, local), c1, c2,
                            c3, 0, damage > repair_floor ? 1 : 0);
}
