/*
 * Ties the radar's fields to named entries of an XML node, in two groups chosen by the context's
 * flags: what the player built, and the state of a running radar. The scan's targets and the
 * tracking are not among the entries here.
 */
#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"
#include "game/vehicle/framework/serialise_editable_float.h"

void c_scene_vehicle_component_radar::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        // A field left at the default of 0 counts as 0.01 in compute_range, which has to run after
        // these values change, since effective_range and scan_interval are derived from them and
        // not stored.
        document.serialise_float(node, "m_fov_x", m_fov_x, 0.0f);
        document.serialise_float(node, "m_fov_y", m_fov_y, 0.0f);
        document.serialise_float(node, "m_pitch_angle", m_pitch_angle, 0.0f);
        serialise_editable_float(document, node, "m_sweep_limit", m_sweep_limit);
        serialise_editable_float(document, node, "m_sweep_speed", m_sweep_speed);
        document.serialise_float(node, "m_range_factor", m_range_factor, 0.0f);
        document.serialise_enum(node, "m_sweep_mode", m_sweep_mode, sweep_mode_clockwise);
        document.serialise_bool(node, "is_infrared", is_infrared, false);
    }
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        // Keeping the counter lets a restored radar go on partway through its scan interval.
        document.serialise_u32(node, "m_interval_counter", m_interval_counter, 0);
        document.serialise_float(node, "m_sweep_angle", m_sweep_angle, 0.0f);
        // The angle alone does not tell which way a back-and-forth sweep was moving, so the
        // direction is kept beside it.
        document.serialise_bool(node, "m_sweeping_clockwise", m_sweeping_clockwise, false);
        // The mode is saved with the state too, so a file of both groups holds it twice.
        document.serialise_enum(node, "m_sweep_mode", m_sweep_mode, sweep_mode_clockwise);
        serialise_logic_slot(context, document, node, "input_on_off", input_on_off);
        // The key names do not follow the members: "input_float" holds output_float and
        // "input_float_2" holds input_float. Renaming a key would lose the value in files already
        // saved.
        serialise_logic_slot(context, document, node, "input_float", output_float);
        serialise_logic_slot(context, document, node, "input_float_2", input_float);
        serialise_electric_slot(document, node, "input_electric", input_electric);
        serialise_logic_slot(context, document, node, "output_composite", output_targets);
        serialise_logic_slot(context, document, node, "output_composite_2", output_tracking);
    }
}
