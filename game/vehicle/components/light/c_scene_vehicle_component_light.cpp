/*
 * Ties a lamp into the vehicle around it: its ports, phase lists, property panel, saved data and
 * compartment. Binding finds the definition's logic nodes for the ports, and registration then
 * offers those ports to the networks and puts the lamp on the update list. Saving splits the
 * player's design choice from the running state, and the definition's flags decide whether the
 * infrared choice is shown and whether an aim is stored.
 */
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"

#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/logic/intermittent_fault.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/hull/find_compartment_index.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

namespace
{

constexpr uint32_t text_infrared = 1749;

} // namespace

void c_scene_vehicle_component_light::bind_logic_nodes()
{
    input_value.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_composite.node = find_logic_node(0, logic_node_mode_input, logic_node_type_composite);
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    // Worked out from the voxel position at every bind, which is why it needs no place in the
    // save.
    flicker_phase = intermittent_fault_phase(voxel_position);
}

void c_scene_vehicle_component_light::register_slots()
{
    // Cleared first so that registering again does not list the same ports twice.
    slots.clear();
    slots.logic.push_back(&input_value);
    slots.logic.push_back(&input_composite);
    slots.add_electric_slot(&input_electric, this, false);
    // Drops any link to an earlier electric network.
    input_electric.island = nullptr;
}

void c_scene_vehicle_component_light::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_light::get_required_ports(component_required_ports& out)
{
    out.add(input_electric, "Electric not connected");
    out.add(input_value, "Missing On/Off");
}

bool c_scene_vehicle_component_light::has_properties() const
{
    // A lamp without a definition counts as having no panel, so this can be asked before one is
    // set.
    return definition != nullptr && (definition->flags & flag_infrared) != 0;
}

void c_scene_vehicle_component_light::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    if (has_properties())
        builder.add_checkbox(ctx, localisation_get_text(text_infrared), &ir);
}

void c_scene_vehicle_component_light::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // The design choice is written apart from the running state, so a context with only the
    // structure flag carries "ir" and stops at the return below.
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_bool(node, "ir", ir, false);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_logic_slot(context, document, node, "input_value", input_value);
    serialise_logic_slot(context, document, node, "input_composite", input_composite);
    serialise_electric_slot(document, node, "input_electric", input_electric);
    // The definition must already be set when state is read, because its flag decides whether
    // these two entries are expected.
    if (definition != nullptr && (definition->flags & flag_pivot) != 0)
    {
        // Pivoting lamps keep the composite port a second time ahead of their aim, which
        // files of such lamps hold.
        serialise_logic_slot(context, document, node, "input_composite", input_composite);
        document.serialise_vec2(node, "pivot", pivot, mm_vec2{});
    }
    document.serialise_bool(node, "light_is_on", light_is_on, false);
    document.serialise_u32(node, "damage_counter", damage_counter, 0);
}

void c_scene_vehicle_component_light::reset_state()
{
    // Only the on state and the aim go back; the infrared choice and the damage counter are kept.
    light_is_on = false;
    pivot = {};
}

void c_scene_vehicle_component_light::bind_compartment(c_vehicle_hull_model& hull, uint32_t, uint32_t)
{
    // Set first, so a missing definition or a failed lookup leaves the lamp in no compartment
    // instead of in its old one.
    compartment_index = 0;
    if (definition == nullptr)
        return;
    const int32_t* index =
        hull.find_voxel_compartment(component_definition_cell_to_body(*this, definition->compartment_sample_pos));
    // Compartments count from 0: the lamp keeps 1 + the index so that 0 means "in none".
    if (index != nullptr && *index >= 0 && uint32_t(*index) < hull.compartments.size())
        compartment_index = *index + 1;
}

float c_scene_vehicle_component_light::get_supply_level() const
{
    // Asks the port alone, so a lamp that is switched off still reports its supply.
    return input_electric.get_supply_factor(false);
}
