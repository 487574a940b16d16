/*
 * Sets up an indicator for ticking and drawing: it reads the kind from the definition, finds the
 * ports, orders the range and hands its slots and itself to the vehicle. The kind is looked up on
 * each call and not stored, so it follows the definition pointer. Binding has to precede drawing,
 * which relies on the minimum not exceeding the maximum.
 */
#include "game/logic/intermittent_fault.h"
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <utility>

// What an indicator is made of: its kind, its ports and the order of its range.

int32_t c_scene_vehicle_component_indicator::get_indicator_kind() const
{
    // The -1 equals no enumerator, so switches on the kind fall to their default.
    return definition != nullptr ? definition->indicator_type : -1;
}

bool c_scene_vehicle_component_indicator::has_properties() const
{
    if (c_scene_vehicle_component_extended_base::has_properties())
        return true;
    // Kinds not named here, such as lamps and compasses, get a panel only through the base class's
    // answer above.
    switch (get_indicator_kind())
    {
    case indicator_dial:
    case indicator_drum_counter:
    case indicator_twin_gauge:
    case indicator_speaker:
    case indicator_beacon:
    case indicator_siren:
        return true;
    default:
        return false;
    }
}

// Number, on/off and electric nodes are each counted from 0 in their own type. The range is
// ordered here because range_share gives 0 for a reversed one: with 5 and -5 left unswapped, a
// dial would rest at its start for every value.
void c_scene_vehicle_component_indicator::bind_logic_nodes()
{
    input_1.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    input_2.node = find_logic_node(1, logic_node_mode_input, logic_node_type_number);
    input_on_off.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    // The range is kept in order: a file or the panel may give min above max.
    if (min_value.value > max_value.value)
        std::swap(min_value, max_value);
    damage_seed = intermittent_fault_phase(voxel_position);
}

void c_scene_vehicle_component_indicator::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_1);
    slots.logic.push_back(&input_2);
    slots.logic.push_back(&input_on_off);
    slots.add_electric_slot(&electric, this, false);
}

void c_scene_vehicle_component_indicator::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

// The kind is not consulted, so even an unpowered horn passes its electric slot.
void c_scene_vehicle_component_indicator::get_required_ports(component_required_ports& out)
{
    out.add(electric, "Electric not connected");
    out.add(input_on_off, "Missing On/Off");
    out.add(input_1, "Input not connected");
    out.add(input_2, "Input not connected");
}

// Until the next tick a dial of range -1 to 1 points to its middle and a colour lamp, whose
// value_2 is now 0, stays dark. The siren's ramp and the damage counter carry on.
void c_scene_vehicle_component_indicator::reset_state()
{
    value_1 = 0.0f;
    value_2 = 0.0f;
    value_bool = false;
}

void c_scene_vehicle_component_indicator::write_mesh_vertices(body_mesh_geometry& target, const mm_mat4& placement,
                                                              bool use_alternative)
{
    if (definition != nullptr)
        definition->append_mesh_data_geometry(target, placement, math_color8_to_u32(color_base),
                                              math_color8_to_u32(color_base_2), math_color8_to_u32(color_base_3),
                                              use_alternative ? 1 : 0);
}
