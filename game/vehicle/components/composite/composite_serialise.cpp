/*
 * Passes a composite block's settings and live state through a document, after the base class has
 * handled its own part. The structure flag covers channels and colour mode, and the runtime flag
 * covers port values, the light and the damage counter. A panel's instruments are visited under
 * either flag, since each one receives the context itself.
 */
#include "game/vehicle/components/composite/c_scene_vehicle_component_composite.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

void c_scene_vehicle_component_composite::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                    mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        // The defaults 0, 1 and 2 give the three colour parts the first three channels.
        document.serialise_u32(node, "input_ch_1", input_ch_1, 0u);
        document.serialise_u32(node, "input_ch_2", input_ch_2, 1u);
        document.serialise_u32(node, "input_ch_3", input_ch_3, 2u);
        document.serialise_enum(node, "color_mode", color_mode, color_mode_rgb);
    }
    // Every instrument has an element of its own, kept even when it holds nothing, so a
    // reader always finds four.
    if (get_composite_type() == composite_panel)
    {
        // Instrument k is stored as display_(k + 1); these names are part of the saved format, so
        // their order must not change.
        static const char* const keys[instrument_count] = {"display_1", "display_2", "display_3", "display_4"};
        for (uint32_t k = 0; k < instrument_count; ++k)
            document.serialise_child_with(node, keys[k], false, [&](mm_document& inner, mm_xml_node* child) {
                instruments[k].serialise(context, inner, child);
            });
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        // powered is not stored, because update_panel works it out afresh from the supply.
        serialise_logic_slot(context, document, node, "input_value", input_value);
        serialise_logic_slot(context, document, node, "output_value", output_value);
        serialise_logic_slot(context, document, node, "input_bool", input_bool);
        serialise_electric_slot(document, node, "input_electric", input_electric);
        document.serialise_bool(node, "light_is_on", light_is_on, false);
        document.serialise_u32(node, "damage_counter", damage_counter, 0u);
    }
}
