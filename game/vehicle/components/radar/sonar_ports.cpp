/*
 * Connects the sonar to its ports, phase lists, saved state and sounds. The binding and
 * registering methods prepare the slots that the tick reads and writes, and attach_runtime lends
 * the sound pool that play_ping needs until detach_runtime drops it. The const helpers at the end
 * give the tick and the debug drawing one shared answer for power, muffling and position.
 */
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/radar/c_scene_vehicle_component_sonar.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/components/radar/sensor_block_world.h"

c_scene_vehicle_component_sonar::~c_scene_vehicle_component_sonar()
{
    // Harmless after an earlier detach, which leaves the list empty and the pool null.
    detach_runtime();
}

void c_scene_vehicle_component_sonar::bind_logic_nodes()
{
    // The index starts again for each mode and type: the ping input is on/off input 1, while the
    // electric input is 0 again.
    input_on_off.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);
    input_ping.node = find_logic_node(1, logic_node_mode_input, logic_node_type_on_off);
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    output_contacts.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
    output_tracking.node = find_logic_node(1, logic_node_mode_output, logic_node_type_composite);
}

void c_scene_vehicle_component_sonar::register_slots()
{
    // Emptied first, so that registering again does not list a port twice.
    slots.clear();
    slots.logic.push_back(&input_on_off);
    slots.logic.push_back(&input_ping);
    slots.add_electric_slot(&input_electric, this, false);
    input_electric.island = nullptr;
    slots.logic.push_back(&output_contacts);
    slots.logic.push_back(&output_tracking);
}

void c_scene_vehicle_component_sonar::register_with_body(component_phase_lists& lists)
{
    // Both phases are needed: pre_update publishes the ping as noise, and update listens.
    lists.pre_update_list.push_back(this);
    lists.update_list.push_back(this);
}

void c_scene_vehicle_component_sonar::get_required_ports(component_required_ports& out)
{
    // The ping input is not asked for, since a sonar that never pings still hears noise sources.
    out.add(input_electric, "Electric not connected");
    out.add(input_on_off, "Missing On/Off");
}

void c_scene_vehicle_component_sonar::reset_state()
{
    // With pinging cleared, a ping input that is still on counts as a new edge at the next active
    // update. The two echo lists are matched by index and must be emptied together.
    ping_tick_counter = 0;
    echoes.clear();
    echo_objects.clear();
    tracking.track_has_previous = false;
    pinging = false;
}

void c_scene_vehicle_component_sonar::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (!context.has(vehicle_serialise_context::flag_runtime_state))
        return;
    // The stored names differ from the members: "input_on_off_2" is the ping input and
    // "output_composite_2" the tracking signal. Renaming a member must leave these strings alone.
    serialise_logic_slot(context, document, node, "input_on_off", input_on_off);
    serialise_logic_slot(context, document, node, "input_on_off_2", input_ping);
    serialise_electric_slot(document, node, "input_electric", input_electric);
    serialise_logic_slot(context, document, node, "output_composite", output_contacts);
    serialise_logic_slot(context, document, node, "output_composite_2", output_tracking);
}

void c_scene_vehicle_component_sonar::attach_runtime(c_audio_positional_manager* pool)
{
    sound_pool = pool;
}

void c_scene_vehicle_component_sonar::detach_runtime()
{
    // The pings play out; this block only lets go of them.
    for (sonar_ping_sounds& pair : ping_sounds)
    {
        pair.ping.release();
        pair.ping_short.release();
    }
    ping_sounds.clear();
    sound_pool = nullptr;
}

void c_scene_vehicle_component_sonar::assign_sounds(c_audio_sound_bank& bank, mm_file_system& files)
{
    ping_sound.assign(bank.get_sound(files, mm_string("audio/fx4/sonar.ogg")));
    ping_short_sound.assign(bank.get_sound(files, mm_string("audio/fx4/sonar_short.ogg")));
}

float c_scene_vehicle_component_sonar::get_powered_factor() const
{
    // Full power even with nothing connected, which is above the level update asks for.
    if (game_settings_get_game_mode_settings().infinite_batteries)
        return 1.0f;
    return input_electric.get_supply_factor(false);
}

float c_scene_vehicle_component_sonar::get_listener_factor() const
{
    // Share of the long ping in the mix; the short one gets the rest. A muffle of 0.25 gives 0.75
    // and 0.25, and a muffled character gives 0 whatever the current muffle is.
    if (sound_pool == nullptr)
        return 1.0f;
    if (sound_pool->effects.muffle_character)
        return 0.0f;
    return 1.0f - sound_pool->effects.muffle.current;
}

mm_mat4_f64 c_scene_vehicle_component_sonar::get_block_world(const mm_mat4_f64& body_world,
                                                             const mm_vec3& body_center) const
{
    return sensor_block_world(*this, body_world, body_center);
}
