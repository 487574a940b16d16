/*
 * Prepares the gyro around its controller: it ties slots to the definition's nodes, publishes them
 * to the vehicle, shows the tuning sliders and saves or clears what the controller remembers.
 * Binding comes before the first tick, because update reads the nodes and the fault phase set
 * there. Slots and lists receive pointers to members, so the component has to stay at one address
 * while registered. The throttle limits and gains edited here are read afresh by each update that
 * gets as far as the corrections.
 */
#include "game/vehicle/components/gyro/c_scene_vehicle_component_gyro.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/intermittent_fault.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

// The gyro's ports, panel, saved keys and reset.

namespace
{

constexpr uint32_t text_min_throttle = 1620;
constexpr uint32_t text_max_throttle = 1621;
constexpr uint32_t text_roll = 1632;
constexpr uint32_t text_pitch = 1633;
constexpr uint32_t text_yaw = 1634;

} // namespace

void c_scene_vehicle_component_gyro::bind_logic_nodes()
{
    // Array position is the node's index among the definition's number nodes, so this order fixes
    // which wire is which: update takes x as roll, y as pitch, z as yaw and w as climb. Swapping
    // entries would cross the controls of existing vehicles.
    c_vehicle_logic_slot_input_f32* inputs[4] = {&input_x_value, &input_y_value, &input_z_value, &input_w_value};
    c_vehicle_logic_slot_output_f32* outputs[4] = {&output_x_value, &output_y_value, &output_z_value,
                                                   &output_w_value};
    for (int32_t i = 0; i < 4; ++i)
    {
        inputs[i]->node = find_logic_node(i, logic_node_mode_input, logic_node_type_number);
        outputs[i]->node = find_logic_node(i, logic_node_mode_output, logic_node_type_number);
    }
    // Index 0 again, because nodes are looked up per mode and type; the four number inputs do not
    // shift it. Update tests this node for null before it honours level hold.
    input_bool_value.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    clear_outputs();
    damage_phase = intermittent_fault_phase(voxel_position);
}

void c_scene_vehicle_component_gyro::register_slots()
{
    // Emptied first so that registering again does not list a slot twice.
    slots.clear();
    for (c_vehicle_logic_slot* slot :
         {static_cast<c_vehicle_logic_slot*>(&input_x_value), static_cast<c_vehicle_logic_slot*>(&input_y_value),
          static_cast<c_vehicle_logic_slot*>(&input_z_value), static_cast<c_vehicle_logic_slot*>(&input_w_value),
          static_cast<c_vehicle_logic_slot*>(&input_bool_value), static_cast<c_vehicle_logic_slot*>(&output_x_value),
          static_cast<c_vehicle_logic_slot*>(&output_y_value), static_cast<c_vehicle_logic_slot*>(&output_z_value),
          static_cast<c_vehicle_logic_slot*>(&output_w_value)})
        slots.logic.push_back(slot);
    slots.add_electric_slot(&electric, this, false);
}

void c_scene_vehicle_component_gyro::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_gyro::get_required_ports(component_required_ports& out)
{
    // Only power is demanded. The command inputs and outputs may stay unwired.
    out.add(electric, "Electric not connected");
}

void c_scene_vehicle_component_gyro::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    const mm_string format("%.f%%");
    const struct
    {
        uint32_t text;
        float* value;
    } rows[] = {{text_min_throttle, &throttle_min},
                {text_max_throttle, &throttle_max},
                {text_roll, &delta_damping.x},
                {text_pitch, &delta_damping.y},
                {text_yaw, &delta_damping.z}};
    // Sliders run from 0 to 100 while the fields hold fractions, hence the 0.01 scale: the default
    // throttle_min of 0.01 reads as 1%, a gain of 1.0 as 100%.
    for (const auto& row : rows)
        builder.add_slider(ctx, localisation_get_text(row.text), format, 0.0f, 100.0f, 1.0f, row.value, 0.01f);
}

void c_scene_vehicle_component_gyro::serialise(const vehicle_serialise_context& context, mm_document& document,
                                               mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        // The fallback values here and below repeat the header's initialisers; change both
        // together.
        document.serialise_float(node, "throttle_min", throttle_min, 0.01f);
        document.serialise_float(node, "throttle_max", throttle_max, 1.0f);
        document.serialise_vec3(node, "delta_damping", delta_damping, {1.0f, 1.0f, 1.0f});
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_x_value", input_x_value);
        serialise_logic_slot(context, document, node, "input_y_value", input_y_value);
        serialise_logic_slot(context, document, node, "input_z_value", input_z_value);
        serialise_logic_slot(context, document, node, "input_w_value", input_w_value);
        serialise_logic_slot(context, document, node, "output_x_value", output_x_value);
        serialise_logic_slot(context, document, node, "output_y_value", output_y_value);
        serialise_logic_slot(context, document, node, "output_z_value", output_z_value);
        serialise_logic_slot(context, document, node, "output_w_value", output_w_value);
        serialise_logic_slot(context, document, node, "input_bool_value", input_bool_value);
        serialise_electric_slot(document, node, "electric", electric);
        document.serialise_vec4(node, "axis_value", axis_value, {0.0f, 0.0f, 0.0f, 1.0f});
        // Level hold uses the change in velocity since the last tick, so this must survive a save.
        // With x at 0 and a steady vl.x of 0.5, k is 0.05; had the previous velocity been lost,
        // the change would read 0.5 and k would hit its 0.1 limit.
        document.serialise_vec3(node, "vel_value", vel_value, {0.0f, 0.0f, 0.0f});
        document.serialise_u32(node, "damage_counter", damage_counter, 0u);
    }
}

// Outputs and damage_counter keep their values here.
void c_scene_vehicle_component_gyro::reset_state()
{
    axis_value = {};
    vel_value = {};
}

// Update calls this without power or at damage 2 and above. Throttle then goes to 0, below the
// default throttle_min. In a failing tick at damage 1 update returns without it, so the last
// outputs hold.
void c_scene_vehicle_component_gyro::clear_outputs()
{
    output_x_value.value = 0.0f;
    output_y_value.value = 0.0f;
    output_z_value.value = 0.0f;
    output_w_value.value = 0.0f;
}
