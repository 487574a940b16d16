/*
 * Passes the radio's base state on every time, and its power slot and three logic slots only when
 * the context asks for runtime state.
 */
#include "game/vehicle/components/c_scene_vehicle_component_rx.h"

void c_scene_vehicle_component_rx::serialise(const vehicle_serialise_context& context, mm_document& document,
                                             mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    // The string names are the keys in the document, so they must stay when a member is renamed.
    serialise_electric_slot(document, node, "input_electric", input_electric);
    serialise_logic_slot(context, document, node, "input_channel", input_channel);
    serialise_logic_slot(context, document, node, "output_channel", output_channel);
    serialise_logic_slot(context, document, node, "signal_strength", signal_strength);
}
