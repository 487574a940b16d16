/*
 * Connects the camera's slots to the definition's logic nodes, hands them to the framework and
 * answers its questions about power, ports and properties. bind_logic_nodes fills each slot's
 * node, and update later uses the mere presence of some nodes to choose its behaviour, not just
 * the values they carry. The definition's flags decide in the same way what the block offers.
 */
#include "engine/ui/widgets/properties/c_ui_properties_builder.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <algorithm>

namespace
{

constexpr uint32_t text_infrared = 1749;

} // namespace

uint32_t c_scene_vehicle_component_camera::get_definition_flags() const
{
    // Without a definition every flag reads as clear, so callers can test bits with no null check
    // of their own.
    return definition != nullptr ? definition->flags : 0;
}

bool c_scene_vehicle_component_camera::has_properties() const
{
    return (get_definition_flags() & flag_movable_head) != 0;
}

float c_scene_vehicle_component_camera::get_powered_factor() const
{
    // The game rule wins over the port: the factor is 1 whatever the supply holds.
    if (game_settings_get_game_mode_settings().infinite_batteries)
        return 1.0f;
    return electric_port.get_supply_factor(false);
}

void c_scene_vehicle_component_camera::bind_logic_nodes()
{
    output_video.node = find_logic_node(0, logic_node_mode_output, logic_node_type_video);
    // The place in this array is the node's index among the on/off inputs, so input_stabilized
    // takes index 2. Reordering it would cross the wires.
    c_vehicle_logic_slot_input_bool* switches[] = {&input_ir, &input_laser, &input_stabilized, &input_tracking};
    for (int32_t i = 0; i < 4; ++i)
        switches[i]->node = find_logic_node(i, logic_node_mode_input, logic_node_type_on_off);
    c_vehicle_logic_slot_input_f32* numbers[] = {&input_fov, &input_rot_y, &input_rot_x, &input_wavelength};
    for (int32_t i = 0; i < 4; ++i)
        numbers[i]->node = find_logic_node(i, logic_node_mode_input, logic_node_type_number);
    input_composite.node = find_logic_node(0, logic_node_mode_input, logic_node_type_composite);
    output_distance.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    // With a node here, update reads input_rot_y and input_rot_x as turning speeds; without one,
    // as absolute angles.
    output_composite.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
    electric_port.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
}

void c_scene_vehicle_component_camera::register_slots()
{
    // Emptied first so that a second call does not list the same logic slots twice.
    slots.clear();
    for (c_vehicle_logic_slot* slot : std::initializer_list<c_vehicle_logic_slot*>{
             &output_video, &input_ir, &input_laser, &input_stabilized, &input_tracking, &input_fov, &input_rot_y,
             &input_rot_x, &input_wavelength, &input_composite, &output_distance, &output_composite})
        slots.logic.push_back(slot);
    slots.add_electric_slot(&electric_port, this, false);
    electric_port.island = nullptr;
}

void c_scene_vehicle_component_camera::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_camera::get_required_ports(component_required_ports& out)
{
    out.add(electric_port, "Electric not connected");
    out.add(output_video, "Video not connected");
}

void c_scene_vehicle_component_camera::reset_state()
{
    // ir_laser is left alone: it is a design choice saved with the structure, not state.
    zoom = 0.0f;
    rot_y_internal = 0.0f;
    rot_x_internal = 0.0f;
    pivot = {};
}

void c_scene_vehicle_component_camera::populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder)
{
    c_scene_vehicle_component_extended_base::populate_properties(ctx, builder);
    if ((get_definition_flags() & flag_movable_head) != 0)
        builder.add_checkbox(ctx, localisation_get_text(text_infrared), &ir_laser);
}
