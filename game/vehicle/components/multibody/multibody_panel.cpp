/*
 * Shows, saves and draws the joint's settings. The definition's flags and constraint type decide
 * which rows the panel offers, and those rows are bound directly to max_force_scalar, gear_ratio
 * and input_velocity, the same three fields that serialise keeps as design data. Runtime state,
 * handled only when the context asks for it, adds the ports, the held fluid and the last joint
 * readings. One of those, prev_rotation, is also what draw falls back on when the slider has no
 * constraint.
 */
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/ui/widgets/inputs/c_ui_element_selector.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/display/component_part_drawer.h"

#include <cmath>

// The jointed block's panel rows, saved keys, error line and slider drawing.

namespace
{

constexpr uint32_t text_speed = 1659;
constexpr uint32_t text_max_power = 1660;
constexpr uint32_t text_gear_ratio = 1661;

// The order must follow e_gear_ratio, because populate_properties casts the index to the enum:
// index 2 is ratio_1_4 and reads 1:4.
const char* const gear_ratio_labels[c_scene_vehicle_component_multibody::gear_ratio_count] = {
    "1:1", "1:2", "1:4", "1:8", "1:16", "1:32"};

} // namespace

bool c_scene_vehicle_component_multibody::has_properties() const
{
    if (definition == nullptr || (definition->flags & flag_passive) != 0)
        return false;
    // A motor brings rows only on a hinge or slider, while the spring flag is enough by itself.
    if ((definition->constraint_type == 0 || definition->constraint_type == 1) &&
        (definition->flags & flag_motorised) != 0)
        return true;
    return (definition->flags & flag_spring) != 0;
}

bool c_scene_vehicle_component_multibody::is_drawn_dynamically() const
{
    // A slider's meshes tilt with the slide, so their pose can change from frame to frame.
    return definition != nullptr && definition->constraint_type == 1;
}

void c_scene_vehicle_component_multibody::get_required_ports(component_required_ports& out)
{
    out.add(electric, "Electric not connected");
}

void c_scene_vehicle_component_multibody::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    if (definition == nullptr)
        return;
    const uint32_t flags = definition->flags;
    const bool jointed = definition->constraint_type == 0 || definition->constraint_type == 1;
    const bool position_mode = (flags & flag_motorised) != 0 && (flags & flag_velocity_mode) == 0;
    // Speed is offered for axes 1 and 2 only; a joint on axis 0, or in velocity mode, has no such
    // row. The two tick_values are the ends of its range, 0.1 and 5.0 unless changed.
    if (jointed && position_mode && (definition->constraint_axis == 1 || definition->constraint_axis == 2))
        builder.add_slider(ctx, localisation_get_text(text_speed), mm_string("%.1f"), tick_values[0], tick_values[1],
                           0.1f, &input_velocity, 1.0f);
    // The last argument scales what is shown to what is stored, so 50% is kept as 0.5. A spring's
    // row starts at 1%, a motor's at 0%.
    if ((flags & flag_spring) != 0)
        builder.add_slider(ctx, localisation_get_text(text_max_power), mm_string("%.f%%"), 1.0f, 100.0f, 1.0f,
                           &max_force_scalar, 0.01f);
    if ((flags & flag_motorised) != 0)
    {
        builder.add_slider(ctx, localisation_get_text(text_max_power), mm_string("%.f%%"), 0.0f, 100.0f, 1.0f,
                           &max_force_scalar, 0.01f);
        c_ui_element_selector<e_gear_ratio>* selector =
            builder.add_selector(ctx, localisation_get_text(text_gear_ratio), &gear_ratio);
        for (uint32_t i = 0; i < gear_ratio_count; ++i)
            selector->add_option(ctx, e_gear_ratio(i), mm_string(gear_ratio_labels[i]));
        selector->set_value(gear_ratio, true);
    }
}

void c_scene_vehicle_component_multibody::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                    mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
    {
        document.serialise_float(node, "max_force_scalar", max_force_scalar, 1.0f);
        int32_t ratio = gear_ratio;
        // A missing key reads as 1:8, although a new block starts at 1:4, so the two defaults must
        // stay apart.
        document.serialise_int(node, "gear_ratio", ratio, int32_t(gear_ratio_when_absent));
        gear_ratio = e_gear_ratio(ratio);
        // A missing key means a standing joint at 0, not the 1.0 of a new block.
        document.serialise_float(node, "input_velocity", input_velocity, 0.0f);
        if (!document.writing)
        {
            // Values a file cannot mean: no power scale and a standing joint.
            if (!std::isfinite(max_force_scalar))
                max_force_scalar = 0.0f;
            if (!std::isfinite(input_velocity))
                input_velocity = 0.0f;
        }
    }
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_logic_slot(context, document, node, "input_1_axis", input_1_axis);
    serialise_logic_slot(context, document, node, "input_bool_0", input_bool_0);
    serialise_logic_slot(context, document, node, "input_bool_1", input_bool_1);
    serialise_logic_slot(context, document, node, "output_float_0", output_float_0);
    serialise_fluid_slot(document, node, "fluid", fluid, true);
    serialise_electric_slot(document, node, "electric", electric);
    document.serialise_float(node, "prev_rotation", prev_rotation, 0.0f);
    document.serialise_float(node, "total_rotation", total_rotation, 0.0f);
    document.serialise_float(node, "axis_value", axis_value, 0.0f);
    serialise_fluid_volume(context, document, node, "contained_volume", contained_volume, true);
    if (!document.writing)
        for (float* value : {&prev_rotation, &total_rotation, &axis_value})
            if (!std::isfinite(*value))
                *value = 0.0f;
}

void c_scene_vehicle_component_multibody::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                               const mm_mat4_f64& previous_world, bool,
                                               const vehicle_component_draw_args& args)
{
    if (definition == nullptr || definition->constraint_type != 1)
        return;
    const float r = definition->constraint_range_of_motion;
    // Without a constraint, as on a client that follows the host's bodies, the last reading sets
    // the tilt.
    const float p = constraint != nullptr ? constraint->get_value() : prev_rotation;
    // The slide runs from -r / 2 to r / 2, so the tilt stays within about 0.35 radians: r = 2 and
    // p = 1 give -0.7 * 1 / 2 = -0.35. A range of 0 or a reading that is not finite gives no tilt,
    // which keeps NaN out of the matrix.
    float angle = r != 0.0f && std::isfinite(p) ? -0.7f * p / r : 0.0f;
    if (definition->get_mirror_signs().y < 0)
        angle = -angle;
    mm_mat4_f64 local;
    math_mat4_f64_set_axis_angle(local, double(angle), {0.0, 0.0, 1.0});
    const component_part_drawer drawer(*this, *definition, list, world, previous_world, args);
    drawer.mesh(0, local);
    drawer.mesh(1, local);
}
