/*
 * Prepares a radio block for the exchange of signals by binding its ports and describing them in
 * `endpoint`. The definition's flags choose the endpoint's kind and which number node carries the
 * channel. The endpoint then holds pointers into this block's own ports, so signals can be read
 * and written without going through the block. Resetting clears only the endpoint's power and
 * position and the remembered transmit switch, leaving the kind, range and pointers from binding
 * in place.
 */
#include "game/vehicle/components/c_scene_vehicle_component_rx.h"

#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/component_error_message.h"

void c_scene_vehicle_component_rx::bind_logic_nodes()
{
    // Without a definition no kind bits are set, so the endpoint ends up merely present, with the
    // fallback range of 10 below.
    const uint32_t flags = definition != nullptr ? definition->flags : 0;
    input_electric.node = find_logic_node(0, logic_node_mode_input, logic_node_type_electric);
    input_composite.node = find_logic_node(0, logic_node_mode_input, logic_node_type_composite);
    output_composite.node = find_logic_node(0, logic_node_mode_output, logic_node_type_composite);
    input_video.node = find_logic_node(0, logic_node_mode_input, logic_node_type_video);
    output_video.node = find_logic_node(0, logic_node_mode_output, logic_node_type_video);
    input_audio.node = find_logic_node(0, logic_node_mode_input, logic_node_type_audio);
    output_audio.node = find_logic_node(0, logic_node_mode_output, logic_node_type_audio);
    // This takes the first number input whatever the flags are. `input_channel` shares that node
    // unless the definition is transmit only.
    output_channel.node = find_logic_node(0, logic_node_mode_input, logic_node_type_number);
    // A transmit-only radio takes its channel from the second number input.
    input_channel.node = find_logic_node((flags & definition_flag_transmit_only) != 0 ? 1 : 0, logic_node_mode_input,
                                         logic_node_type_number);
    signal_strength.node = find_logic_node(0, logic_node_mode_output, logic_node_type_number);
    input_transmit.node = find_logic_node(0, logic_node_mode_input, logic_node_type_on_off);

    // A plain assignment, so kind bits from an earlier binding are dropped before the new ones are
    // added. The four tests are independent: a definition with the receive-only and video bits
    // gives an endpoint with present, receive-only and video set.
    endpoint.flags = radio_endpoint::flag_present;
    if ((flags & definition_flag_receive_only) != 0)
        endpoint.flags |= radio_endpoint::flag_receive_only;
    if ((flags & definition_flag_transmit_only) != 0)
        endpoint.flags |= radio_endpoint::flag_transmit_only;
    if ((flags & definition_flag_video) != 0)
        endpoint.flags |= radio_endpoint::flag_video;
    if ((flags & definition_flag_second_kind) != 0)
        endpoint.flags |= radio_endpoint::flag_second_kind;
    endpoint.range = definition != nullptr ? definition->rx_range : 10.0f;
    // Audio and composite hand over the whole slot, video and strength just the address of its
    // value. All of them point into this object, so they hold only while the block stays at the
    // same address; a copied endpoint would still refer to this block's ports.
    endpoint.audio_source = &input_audio;
    endpoint.audio_target = &output_audio;
    endpoint.video_source = &input_video.value;
    endpoint.video_target = &output_video.value;
    endpoint.composite_source = &input_composite;
    endpoint.composite_target = &output_composite;
    endpoint.strength_target = &signal_strength.value;
}

void c_scene_vehicle_component_rx::register_slots()
{
    slots.clear();
    slots.add_electric_slot(&input_electric, this, false);
    // The slots have different types, and a braced list in a range `for` needs one common type,
    // hence the casts to the base pointer.
    for (c_vehicle_logic_slot* slot :
         {static_cast<c_vehicle_logic_slot*>(&input_composite), static_cast<c_vehicle_logic_slot*>(&output_composite),
          static_cast<c_vehicle_logic_slot*>(&input_video), static_cast<c_vehicle_logic_slot*>(&output_video),
          static_cast<c_vehicle_logic_slot*>(&input_audio), static_cast<c_vehicle_logic_slot*>(&output_audio),
          static_cast<c_vehicle_logic_slot*>(&input_channel), static_cast<c_vehicle_logic_slot*>(&output_channel),
          static_cast<c_vehicle_logic_slot*>(&signal_strength), static_cast<c_vehicle_logic_slot*>(&input_transmit)})
        slots.logic.push_back(slot);
}

void c_scene_vehicle_component_rx::reset_state()
{
    transmit_last = true;
    endpoint.power = 0.0f;
    endpoint.position = {};
}

void c_scene_vehicle_component_rx::get_required_ports(component_required_ports& out)
{
    out.add(input_electric, "Electric not connected");
    out.add(input_video, "Video Input Missing");
    out.add(output_video, "Video Output Missing");
}
