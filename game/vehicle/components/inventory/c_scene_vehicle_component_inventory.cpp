/*
 * Connects, saves and fills a box that holds one item. Its single electric port is tied to a logic
 * node and listed as a slot, and the block joins the update list to be ticked.
 */
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"

#include "game/services/items/c_item_data.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

void c_scene_vehicle_component_inventory::bind_logic_nodes()
{
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
}

void c_scene_vehicle_component_inventory::register_slots()
{
    // Clearing first keeps a repeated call from listing the port twice.
    slots.clear();
    slots.add_electric_slot(&input_electric, this, false);
}

void c_scene_vehicle_component_inventory::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_inventory::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                    mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // The held item counts as state, so a pass without that flag carries only the base's keys.
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_item_data(document, node, contents);
    serialise_electric_slot(document, node, "input_electric", input_electric);
}

void c_scene_vehicle_component_inventory::apply_initial_state()
{
    // Without a definition the item type is 0, and its record is still looked up.
    const uint32_t kind = definition != nullptr ? uint32_t(definition->inventory_default_item) : 0;
    const c_item_data& record = c_item_data::get(kind);
    contents.item = kind;
    // The oxygen field takes the charge capacity whatever the item is.
    contents.oxygen = record.charge_capacity;
    contents.uses = record.default_count;
    contents.color = color_base;
    contents.is_surpressed = false;
}

void c_scene_vehicle_component_inventory::reset_state()
{
    contents = c_inventory_item(definition != nullptr ? uint32_t(definition->inventory_default_item) : 0);
}
