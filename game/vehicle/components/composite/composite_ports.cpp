/*
 * Sets a composite block up: it finds its logic nodes, lists its slots, joins the update list and
 * clears its running state. The variant comes from the definition, and the other methods branch on
 * it. The slots hold pointers to members of the block, so the block must not move while they are
 * in use. reset_state also zeroes the flicker phase, which bind_logic_nodes then has to work out
 * again.
 */
#include "game/logic/intermittent_fault.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

// What a composite block is made of: its variant, its ports, its paint and its place.

int32_t c_scene_vehicle_component_composite::get_composite_type() const
{
    // -1 matches none of the kinds, so a caller that has checked for one may read definition
    // without a null test.
    return definition != nullptr ? definition->composite_type : -1;
}

void c_scene_vehicle_component_composite::bind_logic_nodes()
{
    // Index 0 is enough because each pair of direction and type is looked up separately.
    input_value.node = find_logic_node(0, logic_node_mode_input, logic_node_type_composite);
    output_value.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    // Derived from the block's position, so lights in different places need not flicker together
    // when damaged.
    flicker_phase = intermittent_fault_phase(voxel_position);
}

void c_scene_vehicle_component_composite::register_slots()
{
    // Clearing first keeps a second call from listing the same slots twice.
    slots.clear();
    slots.logic.push_back(&input_value);
    slots.logic.push_back(&output_value);
    slots.logic.push_back(&input_bool);
    slots.add_electric_slot(&input_electric, this, false);
}

void c_scene_vehicle_component_composite::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

// Only power and the composite input are asked for; the on/off input and the output may stay
// unconnected.
void c_scene_vehicle_component_composite::get_required_ports(component_required_ports& out)
{
    out.add(input_electric, "Electric not connected");
    out.add(input_value, "Composite not connected");
}

void c_scene_vehicle_component_composite::reset_state()
{
    light_is_on = false;
    powered = false;
    damage_counter = 0;
    // Until the ports are bound again.
    flicker_phase = 0;
    // Only live values are cleared; type, name, mode and colours are settings and stay.
    for (instrument_data& instrument : instruments)
    {
        instrument.val_float = 0.0f;
        instrument.val_bool = false;
        instrument.val_bits = 0;
    }
}

void c_scene_vehicle_component_composite::set_color(mm_color8 new_color)
{
    c_scene_vehicle_component_extended_base::set_color(new_color);
    if (get_composite_type() != composite_panel)
        return;
    for (instrument_data& instrument : instruments)
    {
        instrument.col = new_color;
        // The extra colours must fit the current type before they are painted, or the loop would
        // run over an outdated count.
        instrument.resize_col_extra_for_type();
        for (uint32_t i = 0; i < instrument.col_extra.count; ++i)
            *instrument.col_extra.at(i) = new_color;
    }
}

void c_scene_vehicle_component_composite::bind_compartment(c_vehicle_hull_model& hull, uint32_t, uint32_t)
{
    // A missing, negative or out of range index leaves this 0; index 0 is stored as 1.
    compartment = 0;
    const int32_t* index = hull.find_voxel_compartment(voxel_position);
    // Compartments count from 0: the block keeps 1 + the index so that 0 means "in none".
    if (index != nullptr && *index >= 0 && uint32_t(*index) < hull.compartments.size())
        compartment = uint32_t(*index) + 1;
}

void c_scene_vehicle_component_composite::create_render_resources(c_resource_manager_deferred&, uint32_t)
{
    if (get_composite_type() != composite_light)
        return;
    // The range times the square root of 2: a range of 10 gives about 14.14 each way from the
    // origin.
    const double reach = double(definition->light_range) * 1.4142135623730951;
    light_bounds = {{-reach, -reach, -reach}, {reach, reach, reach}};
}
