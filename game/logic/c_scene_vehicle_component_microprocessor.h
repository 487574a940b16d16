#pragma once

#include "engine/templates/mm_queue_owned.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/c_scene_vehicle_component_extended_base.h"

// The microcontroller block: it runs the design it holds, whose port nodes become the
// block's logic ports.
class c_scene_vehicle_component_microprocessor : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_microprocessor* as_microprocessor() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_microprocessor; }

    // Binds nothing (the ports come from the design); sets the fault phase from the voxel.
    void bind_logic_nodes() override;
    // Makes one new port per port node of the design, by its type and direction, in the
    // design's order, and lists them all as logic ports, kind by kind in the order of the
    // ten lists below.
    void register_slots() override;

    // The phase of the intermittent-fault cycle of a block at this voxel, 0 to 29.
    static uint32_t fault_phase_at(const mm_vec3_s32& voxel);

    microprocessor_definition design;
    mm_queue_owned<c_vehicle_logic_slot_input_bool> input_bool_ports;
    mm_queue_owned<c_vehicle_logic_slot_output_bool> output_bool_ports;
    mm_queue_owned<c_vehicle_logic_slot_input_f32> input_number_ports;
    mm_queue_owned<c_vehicle_logic_slot_output_f32> output_number_ports;
    mm_queue_owned<c_vehicle_logic_slot_input_composite> input_composite_ports;
    mm_queue_owned<c_vehicle_logic_slot_output_composite> output_composite_ports;
    mm_queue_owned<c_vehicle_logic_slot_input_video> input_video_ports;
    mm_queue_owned<c_vehicle_logic_slot_output_video> output_video_ports;
    mm_queue_owned<c_vehicle_logic_slot_input_audio> input_audio_ports;
    mm_queue_owned<c_vehicle_logic_slot_output_audio> output_audio_ports;
    // Set when the design has a property input node.
    uint8_t has_property_inputs = 0;
    // Set when the design has a property or script output node.
    uint8_t has_property_outputs = 0;
    // Handed over by the vehicle and passed to the design when its runtime starts.
    uint32_t runtime_value = 0;
    // Counter of the intermittent-fault cycle.
    uint32_t damage_counter = 0;
    uint32_t fault_phase = 0;
};
