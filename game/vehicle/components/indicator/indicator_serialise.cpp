/*
 * Passes an indicator's settings and running values through the document, after the base's keys.
 * The two flags are tested independently, so one pass can carry the design, the state or both. Key
 * names and defaults are part of the file format.
 */
#include "game/vehicle/components/indicator/c_scene_vehicle_component_indicator.h"
#include "game/vehicle/framework/serialise_editable_float.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

void c_scene_vehicle_component_indicator::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                    mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        // A file without the key holds 0, although a new block starts at 3.
        document.serialise_u32(node, "decimal_point_pos", decimal_point_pos, 0u);
        serialise_editable_float(document, node, "min_value", min_value);
        serialise_editable_float(document, node, "max_value", max_value);
        // The default is the first sound type that the editor's panel offers, so a speaker without
        // the key still has a listed choice.
        document.serialise_string(node, "audio_data", audio_data, mm_string("warning1"));
        document.serialise_float(node, "volume", volume, 1.0f);
        document.serialise_float(node, "pitch", pitch, 1.0f);
        document.serialise_bool(node, "is_infrared", is_infrared, false);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_1_axis", input_1);
        serialise_logic_slot(context, document, node, "input_2_axis", input_2);
        serialise_logic_slot(context, document, node, "input_on_off", input_on_off);
        serialise_electric_slot(document, node, "electric", electric);
        // The ramp is kept so that a siren resumes at the loudness it had reached.
        document.serialise_float(node, "siren_intensity", siren_intensity, 0.0f);
        // The shown values are state too: a damaged block stops copying its inputs, so it could
        // not recover its frozen reading.
        document.serialise_float(node, "value_f32", value_1, 0.0f);
        document.serialise_float(node, "value_f32_2", value_2, 0.0f);
        document.serialise_bool(node, "value_bool", value_bool, false);
        document.serialise_u32(node, "damage_counter", damage_counter, 0u);
    }
}
