/*
 * A fluid block takes its shape from its definition here: the kind, the capacity worked out from
 * the voxel count, and the nodes its ports link to. bind_logic_nodes gives the ports their nodes
 * and derives the mirror flags, and register_slots lists the same ports for the networks. The
 * remaining methods answer questions by kind, so a new kind has to be considered in each switch.
 */
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

// The block's ports, their definition nodes and which of them the editor expects linked.

int32_t c_scene_vehicle_component_water::get_kind() const
{
    // Without a definition the kind is -1, so callers can compare kinds with no null test of their
    // own.
    return definition != nullptr ? definition->water_component_type : -1;
}

// Takes the kind as an argument, so it can be asked without a block. A kind with no case here
// answers false.
bool c_scene_vehicle_component_water::kind_uses_compartment(int32_t kind)
{
    switch (kind)
    {
    case water_port:
    case water_meter:
    case water_fluid_spawner:
    case water_radiator:
    case water_suction_duct:
    case water_intake_scoop:
    case water_physics_flood:
    case water_steam_whistle:
    case water_distillation_port:
        return true;
    default:
        return false;
    }
}

float c_scene_vehicle_component_water::get_voxel_count() const
{
    // Each step scales this count its own way: 32 voxels make a tank of 50 units, a radiator
    // chamber of 32 and heat exchanger sides of 16 each.
    return definition != nullptr ? float(definition->voxels.size()) : 0.0f;
}

float c_scene_vehicle_component_water::get_tank_capacity() const
{
    // 64 voxels hold 100 units, which the outputs show as 1000 litres. A compressed tank of that
    // size holds 10000 units.
    const float capacity = get_voxel_count() / 64.0f * 100.0f;
    return get_kind() == water_compressed_tank ? capacity * 100.0f : capacity;
}

void c_scene_vehicle_component_water::bind_logic_nodes()
{
    c_vehicle_fluid_slot* const fluids[] = {&fluid_1, &fluid_2, &fluid_3, &fluid_4};
    for (int32_t i = 0; i < 4; ++i)
        fluids[i]->node = find_logic_node(i, logic_node_mode_input, logic_node_type_fluid);
    output_measure.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    output_measure_2.node = find_logic_node(1, logic_node_mode_output, logic_node_type_number);
    // The index counts within one mode and one type, so 0 comes back for the switch, the pivot and
    // the electric node without a clash.
    input_switch.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_pivot.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    input_pitch.node = find_logic_node(1, logic_node_mode_input, logic_node_type_number);
    input_pitch_2.node = find_logic_node(2, logic_node_mode_input, logic_node_type_number);
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    torque_value.node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);

    const uint8_t mirror = definition != nullptr ? definition->mirror_flags : 0;
    const bool mx = (mirror & 1) != 0;
    const bool my = (mirror & 2) != 0;
    const bool mz = (mirror & 4) != 0;
    // Mirroring on both axes of a pair cancels out, so only an odd number of flips inverts. With
    // flags 6 (y and z) the pitch stays as it is and the yaw is inverted.
    pitch_inverted = my != mz;
    yaw_inverted = mx != mz;
}

void c_scene_vehicle_component_water::register_slots()
{
    // Clearing first keeps a second registration from listing a port twice. The lists hold
    // pointers to members, so the block must stay at its address while they are in use.
    slots.clear();
    slots.add_fluid_slot(&fluid_1, this);
    slots.add_fluid_slot(&fluid_2, this);
    slots.add_fluid_slot(&fluid_3, this);
    slots.add_fluid_slot(&fluid_4, this);
    slots.logic.push_back(&output_measure);
    slots.logic.push_back(&output_measure_2);
    slots.logic.push_back(&input_switch);
    slots.logic.push_back(&input_pivot);
    slots.logic.push_back(&input_pitch);
    slots.logic.push_back(&input_pitch_2);
    // The block only draws power.
    slots.add_electric_slot(&input_electric, this, false);
    slots.add_torque_slot(&torque_value, this);
}

void c_scene_vehicle_component_water::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_water::get_required_ports(component_required_ports& out)
{
    // Only the driven valves count an unlinked electric node as an error; the bubble
    // lists it for every kind.
    const int32_t kind = get_kind();
    out.add(input_electric, "Electric not connected", kind == water_valve_on_off || kind == water_valve_variable);
    out.add(input_switch, "Input not connected");
    out.add(input_pivot, "Input not connected");
}

bool c_scene_vehicle_component_water::has_properties() const
{
    switch (get_kind())
    {
    case water_fluid_spawner:
    case water_tank:
    case water_filter_deprecated:
    case water_compressed_tank:
    case water_valve_manual:
    case water_pump_manual:
    case water_steam_whistle:
    case water_filter:
        return true;
    default:
        // Other kinds leave the answer to the base class.
        return c_scene_vehicle_component_extended_base::has_properties();
    }
}

bool c_scene_vehicle_component_water::is_drawn_dynamically() const
{
    const int32_t kind = get_kind();
    return kind == water_cannon || kind == water_radiator || kind == water_jet || kind == water_valve_manual ||
           kind == water_pump_manual;
}
