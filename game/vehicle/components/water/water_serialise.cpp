/*
 * Reads and writes a water block's own keys after those of its base class. Two independent flags
 * in the context choose the parts: structure covers the settings a designer edits, runtime state
 * covers ports, inputs and mixtures. The key strings are the file format, so renaming one cuts off
 * existing files from their values.
 */
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "engine/foundation/math/mm_scalar.h"

#include <algorithm>

// The block's keys after the base's: its design settings, then its ports, flags and
// mixtures.

void c_scene_vehicle_component_water::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // Both blocks may run in one call, or neither, in which case only the base's keys are handled.
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_bool(node, "interactive_default_state", interactive_default_state, false);
        document.serialise_u32(node, "fluid_type", fluid_type, 1u);
        // A new block passes every fluid, but a file without the key passes none.
        document.serialise_u32(node, "fluid_filter", fluid_filter, 0u);
        // The last argument is the value for an absent key: here a full tank, and below it an
        // unchanged pitch.
        document.serialise_float(node, "fluid_fill", fluid_fill, 1.0f);
        document.serialise_float(node, "audio_base_pitch", audio_base_pitch, 1.0f);
        // A NaN fill becomes 0.
        fluid_fill = math_clamp_or_low(fluid_fill, 0.0f, 1.0f);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "output_measure", output_measure);
        serialise_logic_slot(context, document, node, "output_measure_2", output_measure_2);
        serialise_fluid_slot(document, node, "fluid_1", fluid_1, true);
        serialise_fluid_slot(document, node, "fluid_2", fluid_2, true);
        serialise_logic_slot(context, document, node, "input_pivot", input_pivot);
        serialise_logic_slot(context, document, node, "input_pitch", input_pitch);
        serialise_logic_slot(context, document, node, "input_pitch_2", input_pitch_2);
        serialise_electric_slot(document, node, "input_electric", input_electric);
        serialise_torque_slot(document, node, "torque_value", torque_value);
        document.serialise_bool(node, "input_interactive", input_interactive, false);
        document.serialise_vec2(node, "input_rotation", input_rotation, mm_vec2{});
        document.serialise_bool(node, "input_activate", input_activate, false);
        // Without the key the spawner counts as still pending.
        document.serialise_bool(node, "spawner_pending", spawner_pending, true);
        // Both stores are kept, since the slurry filter and the separator hold separate mixtures
        // in them.
        serialise_fluid_volume(context, document, node, "contained_volume", contained_volume, true);
        serialise_fluid_volume(context, document, node, "contained_volume_secondary", contained_volume_secondary,
                               true);
    }
}
