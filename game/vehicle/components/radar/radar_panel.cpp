/*
 * Adds the radar's rows to the properties panel after those of the base class. The rows are given
 * the addresses of the component's own fields, not copies. Which rows appear depends on the radar
 * kind.
 */
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "engine/ui/widgets/properties/c_ui_properties_element_slider_radar.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_radar.h"
#include "game/vehicle/definitions/component_definition.h"

namespace
{

// Number of the checkbox label in the localisation table; the other labels here are literal
// strings.
constexpr uint32_t text_infrared = 1749;

} // namespace

void c_scene_vehicle_component_radar::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    // A beacon locator's tick skips the sweep, so the sweep rows would have no effect on it.
    if (get_radar_kind() == kind_beacon_locator)
    {
        builder.add_checkbox(ctx, localisation_get_text(text_infrared), &is_infrared);
        return;
    }
    auto* modes = builder.add_dropdown_list(ctx, mm_string("Sweep Mode"), &m_sweep_mode);
    modes->add_option(ctx, sweep_mode_static, mm_string("Static"));
    modes->add_option(ctx, sweep_mode_clockwise, mm_string("Clockwise"));
    modes->add_option(ctx, sweep_mode_anticlockwise, mm_string("Anticlockwise"));
    modes->add_option(ctx, sweep_mode_sweep, mm_string("Sweep"));
    // The current mode is selected once all four options have been added.
    modes->set_value(ctx, m_sweep_mode);
    builder.add_slider_display_f32(ctx, mm_string("Sweep Speed"), mm_string("%.f%%"), 1.0f, 100.0f, 1.0f,
                                   &m_sweep_speed, 0.01f);
    // The limit is in turns to each side of zero: 0.25 lets the antenna swing a quarter turn
    // either way.
    builder.add_slider_display_f32(ctx, mm_string("Sweep Limit"), mm_string("%1.2f%%"), 0.01f, 0.5f, 0.01f,
                                   &m_sweep_limit, 1.0f);
    builder.add_slider(ctx, mm_string("Pitch Angle"), mm_string("%1.2f%%"), -0.125f, 0.125f, 0.01f, &m_pitch_angle,
                       1.0f);
    // The first slider is the opening about the sweep axis, which the beam calls its y.
    auto* fov = new c_ui_properties_element_slider_radar();
    fov->fov_x = &m_fov_y;
    fov->fov_y = &m_fov_x;
    // The fallback of 20000 matches the one used in compute_range and tick.
    fov->range = definition != nullptr ? definition->radar_range : 20000.0f;
    builder.add_custom_row(ctx, fov);
}
