#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "engine/foundation/math/mm_scalar.h"

// The block's keys after the base's: its design settings, then its ports, mixtures and
// furnace state. The pools and piston sets are saved by the vehicle.

void c_scene_vehicle_component_steam::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        // A NaN fill becomes 0.
        document.serialise_float(node, "fluid_fill", fluid_fill, 1.0f);
        fluid_fill = math_clamp_or_low(fluid_fill, 0.0f, 1.0f);
        document.serialise_float(node, "coal_fill", coal_fill, 1.0f);
        coal_fill = math_clamp_or_low(coal_fill, 0.0f, 1.0f);
        document.serialise_float(node, "starting_rotation", starting_rotation, 0.0f);
        document.serialise_u32(node, "ore_filter", ore_filter, 0xFFFFFFFFu);
        document.serialise_int(node, "convert_type", convert_type, 0);
        if (!document.writing)
            // A phase that is not a number would turn the crank and its drawing into NaN.
            starting_rotation = math_finite_or(starting_rotation, 0.0f);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "output_measure", number_outputs[0]);
        serialise_logic_slot(context, document, node, "output_measure_2", number_outputs[1]);
        serialise_logic_slot(context, document, node, "output_measure_3", number_outputs[2]);
        serialise_fluid_slot(document, node, "fluid_1", fluid_ports[0], true);
        serialise_fluid_slot(document, node, "fluid_2", fluid_ports[1], true);
        serialise_electric_slot(document, node, "input_electric", electric_port);
        serialise_torque_slot(document, node, "torque_value_1", torque_ports[0]);
        serialise_torque_slot(document, node, "torque_value_2", torque_ports[1]);
        document.serialise_bool(node, "fluid_spawner_pending", fluid_spawner_pending, true);
        serialise_fluid_volume(context, document, node, "contained_volume", primary, true);
        serialise_fluid_volume(context, document, node, "contained_volume_secondary", secondary, true);
        document.serialise_float(node, "coal_render_level", fill_fraction, 0.0f);
        document.serialise_float(node, "coal_life", coal_life, 0.0f);
        document.serialise_u32(node, "ignition_counter", ignition_counter, 0u);
        document.serialise_float(node, "temperature", temperature, 20.0f);
        document.serialise_bool(node, "fire", fire, false);
        if (!document.writing)
        {
            // Numbers that are not numbers would burn or heat without end.
            temperature = math_finite_or(temperature, 20.0f);
            coal_life = math_finite_or(coal_life, 0.0f);
            fill_fraction = math_finite_or(fill_fraction, 0.0f);
        }
    }
}
