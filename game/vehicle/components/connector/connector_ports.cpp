/*
 * Connects the connector to the rest of the vehicle: logic and power nodes, tick lists, the
 * property panel, saved state and sound. bind_logic_nodes() looks up the nodes, and
 * register_slots() publishes the slots that hold them. kind() and is_automatic() turn the
 * definition into the two questions on which much of the connector's behaviour branches, and they
 * also answer when there is no definition. Saving and loading go through the same serialise()
 * method, so each value is named once for both directions.
 */
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"

#include "engine/audio/looped_sound_release.h"
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

#include <cmath>

// The connector's ports, panel, saved state, reset and sounds.

const char* const c_scene_vehicle_component_connector::ordinance_labels[12] = {
    "Utility",        "Fuel",   "Unguided bomb", "Laser Guided Bomb",    "GPS Guided Bomb",    "Rocket",
    "Rocket Pod",     "Laser Guided Missile", "GPS Guided Missile", "Radar Guided Missile", "Torpedo", "Cannon"};

// A connector without a definition counts as kind_fixed, so callers can branch on the result
// without a null test of their own.
int32_t c_scene_vehicle_component_connector::kind() const
{
    return definition != nullptr ? definition->connector_type : kind_fixed;
}

// The answer is false without a definition, which leaves such a connector under the ordinary
// switch and power rules.
bool c_scene_vehicle_component_connector::is_automatic() const
{
    return definition != nullptr && (definition->flags & flag_no_attraction) != 0;
}

// This is the slot's supply alone and takes no account of the infinite_batteries setting. Callers
// that must honour the setting test it separately, as draw() and update() do.
float c_scene_vehicle_component_connector::electric_factor() const
{
    return electric.get_supply_factor(false);
}

// The index counts nodes of one mode and one type, not nodes overall. input_bool is therefore
// on/off input 1 while output_bool is on/off output 0. Changing the order of same-typed nodes in a
// definition would swap what these slots are wired to.
void c_scene_vehicle_component_connector::bind_logic_nodes()
{
    input_on_off.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_bool.node = find_logic_node(1, logic_node_mode_input, logic_node_type_on_off);
    output_bool.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
    output_bool2.node = find_logic_node(1, logic_node_mode_output, logic_node_type_on_off);
    input_float.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    output_float.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    torque.node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    fluid.node = find_logic_node(0, logic_node_mode_input, logic_node_type_fluid);
    electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    input_composite.node = find_logic_node(0, logic_node_mode_input, logic_node_type_composite);
    output_composite.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
    input_video.node = find_logic_node(0, logic_node_mode_input, logic_node_type_video);
    output_video.node = find_logic_node(0, logic_node_mode_output, logic_node_type_video);
    // The outputs start from neutral values because partners write some of them: output_bool2 and
    // output_float change only while another connector is coupled and updating.
    output_bool.value = false;
    output_bool2.value = false;
    output_float.value = 0.0f;
    // A hardpoint carries its own full store for what hangs on it.
    if (kind() == kind_hardpoint)
    {
        electric.charge = 1.0f;
        electric.capacity = 300.0f;
    }
}

// Clearing first lets the method run again without listing a slot twice. The lists receive
// addresses of members, so the component must stay where it is in memory for as long as they are
// in use.
void c_scene_vehicle_component_connector::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_on_off);
    slots.logic.push_back(&input_bool);
    slots.logic.push_back(&output_bool);
    slots.logic.push_back(&output_bool2);
    slots.logic.push_back(&input_float);
    slots.logic.push_back(&output_float);
    slots.logic.push_back(&input_composite);
    slots.logic.push_back(&output_composite);
    slots.logic.push_back(&input_video);
    slots.logic.push_back(&output_video);
    slots.add_torque_slot(&torque, this);
    slots.add_fluid_slot(&fluid, this);
    // The last argument is true for a hardpoint alone, the same kind that bind_logic_nodes() gives
    // its own charge and capacity.
    slots.add_electric_slot(&electric, this, kind() == kind_hardpoint);
}

void c_scene_vehicle_component_connector::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}

void c_scene_vehicle_component_connector::get_required_ports(component_required_ports& out)
{
    out.add(electric, "Electric not connected");
    out.add(input_on_off, "Missing On/Off");
}

// Must agree with populate_properties(), which adds its dropdown for hardpoints only; a kind that
// gains a property there needs to be admitted here too.
bool c_scene_vehicle_component_connector::has_properties() const
{
    return kind() == kind_hardpoint;
}

void c_scene_vehicle_component_connector::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    if (kind() != kind_hardpoint)
        return;
    auto* kinds = builder.add_dropdown_list(ctx, mm_string("Ordinance"), &ordinance_type);
    // Labels are stored one place below their value, so value 6 shows ordinance_labels[5],
    // "Rocket". A new value at the end of the range needs a label in the array, or this loop reads
    // past it.
    for (int32_t value = ordinance_utility; value <= ordinance_cannon; ++value)
        kinds->add_option(ctx, value, mm_string(ordinance_labels[value - 1]));
    // The current value is selected after the options exist, so that there is an entry for it to
    // match.
    kinds->set_value(ctx, ordinance_type);
}

void c_scene_vehicle_component_connector::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                    mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_on_off", input_on_off);
        serialise_logic_slot(context, document, node, "input_bool", input_bool);
        serialise_logic_slot(context, document, node, "input_float", input_float);
        serialise_logic_slot(context, document, node, "output_bool", output_bool);
        serialise_logic_slot(context, document, node, "output_bool2", output_bool2);
        serialise_logic_slot(context, document, node, "output_float", output_float);
        serialise_torque_slot(document, node, "input_torque", torque);
        serialise_electric_slot(document, node, "input_electric", electric);
        // The flags are kept as integers but saved as booleans, so each passes through a local. On
        // reading, the local carries the loaded value back; on writing, the assignment merely
        // settles the field at 0 or 1.
        bool attracting = is_attracting != 0;
        document.serialise_bool(node, "is_attracting", attracting, false);
        is_attracting = attracting ? 1 : 0;
        document.serialise_float(node, "slider_target_pos", slider_target_pos, 0.0f);
        bool launch = is_launch != 0;
        document.serialise_bool(node, "is_launch", launch, false);
        is_launch = launch ? 1 : 0;
        // A held place that is not a number would drive the carriage's motor with it.
        if (!document.writing && !std::isfinite(slider_target_pos))
            slider_target_pos = 0.0f;
    }
    // The ordinance choice belongs to the vehicle's structure and not to its running state, so it
    // is handled under its own flag and is kept even when no runtime state is saved.
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_enum(node, "ordinance_type", ordinance_type, 0);
}

// Only the switch-driven state is cleared; the partner and any joint stay as they are. With the
// countdown at zero, an undamaged automatic coupler whose switch is off attracts again on its next
// update instead of waiting out an old release.
void c_scene_vehicle_component_connector::reset_state()
{
    is_attracting = 0;
    release_countdown = 0;
    is_launch = 0;
}

void c_scene_vehicle_component_connector::attach_runtime(c_audio_positional_manager* pool)
{
    // Without a definition the sound is still bound to the pool, but with a null sound definition.
    sound.edit().bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string("connector")) : nullptr);
}

void c_scene_vehicle_component_connector::detach_runtime()
{
    release_looped_sound(sound);
}
