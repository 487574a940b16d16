/*
 * Connects the doors to the rest of the vehicle: finds their logic and electric nodes, lists their
 * slots, names the ports a player should wire, saves and loads their state, and ties the loop to
 * the audio pool. Binding clears door_seal, so a seal linked earlier is lost, and its users test
 * for null. Slot lists hold the addresses of members, so a door must not move in memory while
 * registered. Saving and loading share the same calls, with runtime keys and the leaf's motion
 * under separate context flags.
 */
#include "engine/audio/looped_sound_release.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_custom.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual_sliding.h"

#include "engine/net/records/rigid_body_state.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

// The doors' ports, saved keys and sounds.

namespace
{

// A u8 flag as a bool key of default false.
void serialise_flag(mm_document& document, mm_xml_node* node, const char* key, uint8_t& flag)
{
    // The key is a bool but the field is a byte, so the value goes through a local and back. On
    // save a field holding 3 goes out as true and is stored again as 1.
    bool value = flag != 0;
    document.serialise_bool(node, key, value, false);
    flag = value ? 1 : 0;
}

// "door_physics", the leaf's motion, while the leaf exists.
void serialise_leaf(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node,
                    c_scene_vehicle_component_door& door)
{
    // All three must hold: the flag, a leaf and a scene. On load the leaf therefore has to be
    // built before this runs, or its saved motion is passed over.
    if (context.has(vehicle_serialise_context::flag_physics_state) && door.leaf != nullptr &&
        context.physics_scene != nullptr)
        serialise_rigid_body_state(*context.physics_scene, document, node, "door_physics", door.leaf);
}

// The manual doors' state keys: the lock input, the lock and the players' choice.
void serialise_manual(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node,
                      c_scene_vehicle_component_door& door, uint8_t& is_open)
{
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_bool", door.input_bool);
        serialise_flag(document, node, "is_on", door.is_on);
        serialise_flag(document, node, "is_open", is_open);
    }
    serialise_leaf(context, document, node, door);
}

} // namespace

// Each lookup asks for index 0 among nodes of its own mode and type, so the on/off and electric
// searches can both use it. A null door_seal is a valid state: write_seal skips it and the leaf
// still moves.
void c_scene_vehicle_component_door::bind_logic_nodes()
{
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    door_seal = nullptr;
}

// Clearing first keeps a second call from listing the ports twice. The false marks the electric
// port as one that stores nothing: the door only draws charge.
void c_scene_vehicle_component_door::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_bool);
    slots.add_electric_slot(&input_electric, this, false);
}

void c_scene_vehicle_component_door::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_door::get_required_ports(component_required_ports& out)
{
    out.add(input_electric, "Electric not connected");
    out.add(input_bool, "Missing Input");
}

void c_scene_vehicle_component_door::serialise(const vehicle_serialise_context& context, mm_document& document,
                                               mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_bool", input_bool);
        serialise_electric_slot(document, node, "input_electric", input_electric);
        serialise_flag(document, node, "is_on", is_on);
    }
    serialise_leaf(context, document, node, *this);
}

void c_scene_vehicle_component_door::attach_runtime(c_audio_positional_manager* pool)
{
    sound.edit().bind(pool, definition != nullptr ? definition->find_sfx_definition(mm_string("door")) : nullptr);
}

void c_scene_vehicle_component_door::detach_runtime()
{
    release_looped_sound(sound);
}

// The on/off node is the lock here, not the command to open: update latches it into is_on, and the
// players' choice is kept in is_open. No electric node is looked up, since the hinge is driven
// without drawing charge.
void c_scene_vehicle_component_door_manual::bind_logic_nodes()
{
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    door_seal = nullptr;
}

void c_scene_vehicle_component_door_manual::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_bool);
}

void c_scene_vehicle_component_door_manual::get_required_ports(component_required_ports& out)
{
    // The lock need not be wired: its line shows, but the door is never in error.
    out.add(input_bool, "Missing Input", false);
}

// Calls the extended base directly instead of the plain door's serialise, so keys added there
// don't reach this door; keys shared by the manual doors belong in serialise_manual.
void c_scene_vehicle_component_door_manual::serialise(const vehicle_serialise_context& context,
                                                      mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    serialise_manual(context, document, node, *this, is_open);
}

// Wired like the hinged manual door; the two part ways in update, where this one drives a slider
// and heeds door_flipped.
void c_scene_vehicle_component_door_manual_sliding::bind_logic_nodes()
{
    input_bool.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    door_seal = nullptr;
}

void c_scene_vehicle_component_door_manual_sliding::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_bool);
}

void c_scene_vehicle_component_door_manual_sliding::get_required_ports(component_required_ports& out)
{
    out.add(input_bool, "Missing Input", false);
}

void c_scene_vehicle_component_door_manual_sliding::serialise(const vehicle_serialise_context& context,
                                                              mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    serialise_manual(context, document, node, *this, is_open);
}

// Docks also bypass the plain door's serialise and repeat its keys here, so a key added to one has
// to be added to the other by hand.
void c_scene_vehicle_component_door_dock::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                    mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_logic_slot(context, document, node, "input_bool", input_bool);
        serialise_logic_slot(context, document, node, "input_attract", input_attract);
        serialise_logic_slot(context, document, node, "output_connect", output_connect);
        serialise_logic_slot(context, document, node, "input_data_bool", input_data_bool);
        serialise_logic_slot(context, document, node, "output_data_bool", output_data_bool);
        serialise_logic_slot(context, document, node, "input_data_float", input_data_float);
        serialise_logic_slot(context, document, node, "output_data_float", output_data_float);
        serialise_electric_slot(document, node, "input_electric", input_electric);
        serialise_flag(document, node, "is_on", is_on);
        serialise_flag(document, node, "is_attract", is_attract);
    }
    serialise_leaf(context, document, node, *this);
}

// Writes the flags directly and not through latch, so a reset does not wake the leaf's body. The
// port values are left as they are.
void c_scene_vehicle_component_door_dock::reset_state()
{
    is_on = 0;
    is_attract = 0;
}

void c_scene_vehicle_component_door_custom::bind_logic_nodes()
{
    door_seal = nullptr;
    output_bool_1.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
    input_bool_1.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
}

void c_scene_vehicle_component_door_custom::register_slots()
{
    slots.clear();
    slots.logic.push_back(&input_bool_1);
    slots.logic.push_back(&output_bool_1);
}

void c_scene_vehicle_component_door_custom::register_with_body(component_phase_lists& lists)
{
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_door_custom::serialise(const vehicle_serialise_context& context,
                                                      mm_document& document, mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    // Nothing but runtime keys follows, so the early return skips nothing else: this door saves no
    // leaf motion.
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    serialise_logic_slot(context, document, node, "input_bool_1", input_bool_1);
    serialise_logic_slot(context, document, node, "output_bool_1", output_bool_1);
}

// Works only for the lock type with a linked seal; otherwise output_bool_1 keeps its last value.
// The input goes out as a request, while the output reports is_open as it stands, so it shows the
// opening's present state and not what was just asked: is_open of 0 gives true.
void c_scene_vehicle_component_door_custom::update(const vehicle_component_update_args&)
{
    if (door_seal == nullptr || definition == nullptr || definition->custom_door_type != type_lock)
        return;
    door_seal->seal_requested = input_bool_1.value ? 1 : 0;
    output_bool_1.value = door_seal->is_open == 0;
}
