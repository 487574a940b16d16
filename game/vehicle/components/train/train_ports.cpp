/*
 * Connects the bogie to the vehicle framework: its logic nodes and slots, its saved state, its
 * audio pointers and its place in the phase lists. The slots bound and registered here are the
 * ones the tick reads and writes, and the audio pointers are what lets it start the squeal.
 */
#include "game/vehicle/components/train/c_scene_vehicle_component_train.h"

#include "engine/audio/c_audio_positional_manager.h"
#include "engine/net/records/rigid_body_state.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"

#include <cmath>

// The bogie's ports, saved keys, sounds and phase lists.

c_scene_vehicle_component_train::c_scene_vehicle_component_train() = default;

c_scene_vehicle_component_train::~c_scene_vehicle_component_train()
{
    brake_sound.remove_and_release();
    sparks.release();
}

void c_scene_vehicle_component_train::bind_logic_nodes()
{
    input_torque.node = find_logic_node(0, logic_node_mode_input, logic_node_type_torque);
    input_float.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    output_bool.node = find_logic_node(0, logic_node_mode_output, logic_node_type_on_off);
}

void c_scene_vehicle_component_train::register_slots()
{
    // Cleared first, so registering again does not list the same slot twice.
    slots.clear();
    slots.add_torque_slot(&input_torque, this);
    slots.logic.push_back(&input_float);
    slots.logic.push_back(&output_bool);
}

void c_scene_vehicle_component_train::reset_state()
{
    // Only the speed is reset; the wheel angle and the brake anchor keep their values.
    rotation_speed = 0.0f;
}

void c_scene_vehicle_component_train::serialise(const vehicle_serialise_context& context, mm_document& document,
                                               mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_runtime_state))
    {
        serialise_torque_slot(document, node, "input_torque", input_torque);
        serialise_logic_slot(context, document, node, "input_float", input_float);
        serialise_logic_slot(context, document, node, "output_bool", output_bool);
        document.serialise_float(node, "rotation_speed", rotation_speed, 0.0f);
        // A saved speed that is not a number would reach the torque network.
        if (!document.writing && !std::isfinite(rotation_speed))
            rotation_speed = 0.0f;
    }
    // The box exists only on the host and only for bogies with physics, so other peers neither
    // write nor read this key.
    if (context.has(vehicle_serialise_context::flag_physics_state) && network_is_server() && has_physics != 0 &&
        box != nullptr && context.physics_scene != nullptr)
        serialise_rigid_body_state(*context.physics_scene, document, node, "body", box);
}

void c_scene_vehicle_component_train::assign_sounds(c_audio_sound_bank& bank, mm_file_system&)
{
    // Borrowed, not owned: the bank must stay alive until detach_runtime clears the pointer.
    sound_bank = &bank;
}

void c_scene_vehicle_component_train::attach_runtime(c_audio_positional_manager* pool)
{
    audio = pool;
}

void c_scene_vehicle_component_train::detach_runtime()
{
    // The sound goes before the pointers do. With both null, update can start no new squeal until
    // they are set again.
    brake_sound.remove_and_release();
    audio = nullptr;
    sound_bank = nullptr;
}

void c_scene_vehicle_component_train::register_with_body(component_phase_lists& lists)
{
    // All three phases are needed: the first clears the traction sums, the second adds to the
    // lead's, and the third turns them into motor power.
    lists.pre_update_list.push_back(this);
    lists.update_list.push_back(this);
    lists.post_update_list.push_back(this);
}
