/*
 * Builds the settings panel of a logic gate block, with widgets chosen by the block's logic type.
 * has_properties answers whether there is anything to edit; populate_properties adds the base
 * class's widgets and then the type's own. The two switches cover the same types, so a type added
 * to one needs a case in the other. Widgets are given the addresses of the component's fields or
 * of its tuning block, and several types reuse one field for different settings.
 */
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"

namespace
{

constexpr uint32_t text_sensitivity = 510;
constexpr uint32_t text_min_value = 1581;
constexpr uint32_t text_max_value = 1582;
constexpr uint32_t text_start_value = 1583;
constexpr uint32_t text_blink_on = 1636;
constexpr uint32_t text_blink_off = 1637;
constexpr uint32_t text_delay_timer = 1638;
constexpr uint32_t text_low_threshold = 1639;
constexpr uint32_t text_high_threshold = 1640;
constexpr uint32_t text_output_value = 1641;
constexpr uint32_t text_proportional_gain = 1642;
constexpr uint32_t text_integral_gain = 1643;
constexpr uint32_t text_derivative_gain = 1644;
constexpr uint32_t text_reset_value = 1645;
constexpr uint32_t text_charge_time = 1646;
constexpr uint32_t text_discharge_time = 1647;
constexpr uint32_t text_sensor_mode = 1648;
// Base of four consecutive ids, 1649 to 1652: the speed sensor's selector adds the mode number, so
// mode 2 reads entry 1651. The order of the table entries has to match the order of the modes.
constexpr uint32_t text_absolute = 1649;
constexpr uint32_t text_function = 1653;
// Base of three consecutive ids, 46 to 48, for functions 0 to 2. Functions 3 to 5 use
// text_inverse_sine as a second base, since the two runs are not adjacent.
constexpr uint32_t text_sine = 46;
constexpr uint32_t text_inverse_sine = 1654;
constexpr uint32_t text_exponent = 1657;
constexpr uint32_t text_type = 1457;
constexpr uint32_t text_mode = 1664;
constexpr uint32_t text_infrared = 1749;
constexpr uint32_t text_default_to_active = 1750;

mm_string text(uint32_t id)
{
    return localisation_get_text(id);
}

} // namespace

bool c_scene_vehicle_component_logic_gate::has_properties() const
{
    // A nameable definition has a panel whatever its logic type, so populate_properties can also
    // run for types that reach its default case and add nothing beyond the base class's widgets.
    if (definition != nullptr && (definition->flags & flag_nameable) != 0)
        return true;
    switch (get_logic_type())
    {
    case logic_gate_up_down:
    case logic_gate_blink:
    case logic_gate_bool_delay:
    case logic_gate_float_threshold:
    case logic_gate_float_constant:
    case logic_gate_float_clamp:
    case logic_gate_linear_speed_sensor:
    case logic_gate_pid_controller:
    case logic_gate_memory_register:
    case logic_gate_capacitor:
    case logic_gate_sin:
    case logic_gate_exponent:
    case logic_gate_function:
    case logic_gate_player_sensor:
    case logic_gate_light_point_sensor:
    case logic_gate_mic:
    case logic_gate_impact_sensor:
    case logic_gate_pressure_sensor:
        return true;
    case logic_gate_distance_sensor:
        // Same condition as in populate_properties: a distance sensor without flag_infrared, or
        // without a definition, has no setting of its own to show.
        return definition != nullptr && (definition->flags & flag_infrared) != 0;
    default:
        return false;
    }
}

void c_scene_vehicle_component_logic_gate::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    const mm_string seconds("%1.1f sec");
    switch (get_logic_type())
    {
    case logic_gate_up_down:
        builder.add_slider(ctx, text(text_sensitivity), mm_string("%.f%%"), 1.0f, 100.0f, 1.0f, &sensitivity, 0.01f);
        builder.add_text_float(ctx, text(text_min_value), &tuning_for_write().min_lever_value);
        builder.add_text_float(ctx, text(text_max_value), &tuning_for_write().max_lever_value);
        builder.add_text_float(ctx, text(text_start_value), &tuning_for_write().starting_lever_value);
        break;
    case logic_gate_blink:
        // The on time lives in timer_scalar_2 and the off time in timer_scalar_1, whereas the
        // capacitor below keeps its first setting in timer_scalar_1.
        builder.add_slider(ctx, text(text_blink_on), seconds, 0.1f, 5.0f, 0.1f, &timer_scalar_2, 1.0f);
        builder.add_slider(ctx, text(text_blink_off), seconds, 0.1f, 5.0f, 0.1f, &timer_scalar_1, 1.0f);
        break;
    case logic_gate_bool_delay:
        builder.add_slider(ctx, text(text_delay_timer), seconds, 0.1f, 5.0f, 0.1f, &timer_scalar_1, 1.0f);
        break;
    case logic_gate_float_threshold:
        // The clamp type below edits the same two fields under other labels, so a change to them
        // touches both types.
        builder.add_text_float(ctx, text(text_low_threshold), &min_threshold);
        builder.add_text_float(ctx, text(text_high_threshold), &max_threshold);
        break;
    case logic_gate_float_constant:
        builder.add_text_float(ctx, text(text_output_value), &property_output_float_val);
        break;
    case logic_gate_float_clamp:
        builder.add_text_float(ctx, text(text_min_value), &min_threshold);
        builder.add_text_float(ctx, text(text_max_value), &max_threshold);
        break;
    case logic_gate_linear_speed_sensor:
    {
        c_ui_element_selector<int32_t>* modes = builder.add_selector(ctx, text(text_sensor_mode), &lss_mode);
        for (int32_t mode = 0; mode < 4; ++mode)
            modes->add_option(ctx, mode, text(text_absolute + uint32_t(mode)));
        // Set after the loop, so that the stored mode already has an option to select.
        modes->set_value(lss_mode, true);
        break;
    }
    case logic_gate_distance_sensor:
        // flag_infrared is what makes step_distance_sensor treat the block as a laser. is_infrared
        // is the setting chosen here: it is published with the laser's hit point, and a light
        // point sensor accepts only points whose setting equals its own.
        if (definition != nullptr && (definition->flags & flag_infrared) != 0)
            builder.add_checkbox(ctx, text(text_infrared), &is_infrared);
        break;
    case logic_gate_pid_controller:
        builder.add_text_float(ctx, text(text_proportional_gain), &tuning_for_write().pid_controller_kp);
        builder.add_text_float(ctx, text(text_integral_gain), &tuning_for_write().pid_controller_ki);
        builder.add_text_float(ctx, text(text_derivative_gain), &tuning_for_write().pid_controller_kd);
        builder.add_text_float(ctx, text(text_max_value), &tuning_for_write().pid_controller_max_error);
        break;
    case logic_gate_memory_register:
        // Shares its field with the constant type, where it is the output value; here it is
        // offered as the reset value.
        builder.add_text_float(ctx, text(text_reset_value), &property_output_float_val);
        break;
    case logic_gate_capacitor:
        // The blink and delay sliders start at 0.1, but these go down to 0, so code that reads the
        // timers of a capacitor has to cope with a zero time.
        builder.add_slider(ctx, text(text_charge_time), seconds, 0.0f, 10.0f, 0.1f, &timer_scalar_1, 1.0f);
        builder.add_slider(ctx, text(text_discharge_time), seconds, 0.0f, 10.0f, 0.1f, &timer_scalar_2, 1.0f);
        break;
    case logic_gate_sin:
    {
        c_ui_element_dropdown_list<int32_t>* functions =
            builder.add_dropdown_list(ctx, text(text_function), &func_type);
        for (int32_t f = 0; f < 3; ++f)
            functions->add_option(ctx, f, text(text_sine + uint32_t(f)));
        // The second run has its own base, hence the subtraction: function 3 gets id 1654 and
        // function 5 gets 1654 + 2 = 1656.
        for (int32_t f = 3; f < 6; ++f)
            functions->add_option(ctx, f, text(text_inverse_sine + uint32_t(f - 3)));
        functions->set_value(ctx, func_type);
        break;
    }
    case logic_gate_exponent:
        builder.add_text_float(ctx, text(text_exponent), &tuning_for_write().exp);
        break;
    case logic_gate_function:
    {
        // Counts the number inputs present at indices 0, 1 and 2, so the function panel is told 0
        // to 3. A missing index lowers the count but does not end the loop.
        uint32_t variables = 0;
        for (int32_t n = 0; n < 3; ++n)
            if (find_logic_node(n, logic_node_mode_input, logic_node_type_number) != nullptr)
                ++variables;
        builder.add_function_panel(ctx, variables, &property_text);
        break;
    }
    case logic_gate_player_sensor:
    {
        // The names cross over: sensor_mode holds the shape and appears under the type label,
        // while sensor_type holds what is detected and appears under the mode label.
        c_ui_element_selector<int32_t>* shapes = builder.add_selector(ctx, text(text_type), &sensor_mode);
        shapes->add_option(ctx, 1, mm_string("Hemisphere"));
        shapes->add_option(ctx, 0, mm_string("Sphere"));
        shapes->set_value(sensor_mode, true);
        builder.add_slider(ctx, mm_string("Radius (metres)"), mm_string("%.2f%m"), 0.25f, 10.0f, 0.25f,
                           &sensor_radius, 1.0f);
        c_ui_element_selector<int32_t>* kinds = builder.add_selector(ctx, text(text_mode), &sensor_type);
        kinds->add_option(ctx, 0, mm_string("Detect All"));
        kinds->add_option(ctx, 1, mm_string("Detect Players"));
        kinds->add_option(ctx, 2, mm_string("Detect NPCs"));
        kinds->set_value(sensor_type, true);
        break;
    }
    case logic_gate_light_point_sensor:
        builder.add_checkbox(ctx, text(text_infrared), &is_infrared);
        break;
    case logic_gate_mic:
        builder.add_checkbox(ctx, text(text_default_to_active), &is_inverted);
        break;
    case logic_gate_impact_sensor:
        builder.add_slider_display_f32(ctx, mm_string("Impact Threshold"), mm_string("%.2f%m/s"), 1.0f, 50.0f, 1.0f,
                                       &tuning_for_write().impact_sensor_threshold, 1.0f);
        break;
    case logic_gate_pressure_sensor:
        // create_physics reads this value when it builds the plunger's slider and returns early
        // while a plunger exists, so an edit does not reach a slider that is already there through
        // that method.
        builder.add_slider_display_f32(ctx, mm_string("Resistance"), mm_string("%.2f%"), 100.0f, 5000.0f, 100.0f,
                                       &tuning_for_write().pressure_sensor_resistance, 1.0f);
        break;
    default:
        break;
    }
}
