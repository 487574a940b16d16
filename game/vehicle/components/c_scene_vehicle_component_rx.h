#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/group/networks/radio_endpoint.h"

// A radio link: an antenna that sends and receives a composite and an audio signal, or a
// video signal, on a numbered channel. The block publishes its radio endpoint; the world's
// radio exchange pairs the endpoints and copies the signals between their ports. A
// definition with an antenna mesh gets a swaying antenna: a small box on a springy joint.
class mm_physics_scene_object_box;
class mm_physics_constraint;

class c_scene_vehicle_component_rx : public c_scene_vehicle_component_extended_base
{
public:
    // Definition flag bits that make the endpoint's kind.
    static constexpr uint32_t definition_flag_receive_only = 0x1000000;
    static constexpr uint32_t definition_flag_transmit_only = 0x2000000;
    static constexpr uint32_t definition_flag_video = 0x4000000;
    static constexpr uint32_t definition_flag_second_kind = 0x10000000;

    c_scene_vehicle_component_rx* as_rx() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_radio_rx; }

    // The ports bound to the definition's nodes; the endpoint's kind and range taken from
    // the definition and its signals pointed at the ports.
    void bind_logic_nodes() override;
    void register_slots() override;
    // Electric, then the video input and output.
    void get_required_ports(component_required_ports& out) override;
    void reset_state() override;
    void register_with_body(component_phase_lists& lists) override;
    // State (flag 4) only: "input_electric", "input_channel", "output_channel",
    // "signal_strength" (radio_serialise.cpp).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // Power, and the endpoint's position, channel and transmit switch (radio_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // The antenna, when the definition names a mesh for it (radio_antenna.cpp). Removing it
    // twice is harmless.
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* body_center) override;
    void destroy_physics(mm_physics_scene& scene) override;
    bool has_tooltip() const override { return true; }
    bool is_drawn_dynamically() const override { return true; }
    bool is_detail_part() const override { return true; }
    // The antenna mesh at the antenna body, or standing still on the block without one.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    // The block's rotation, turned half about its x when the definition is mirrored in y.
    mm_mat4_f64 get_antenna_rotation() const;

    mm_physics_scene_object_box* antenna_body = nullptr;
    mm_physics_constraint* antenna_joint = nullptr;

    c_vehicle_electric_slot input_electric;
    c_vehicle_logic_slot_input_composite input_composite;
    c_vehicle_logic_slot_output_composite output_composite;
    c_vehicle_logic_slot_input_video input_video;
    c_vehicle_logic_slot_output_video output_video;
    c_vehicle_logic_slot_input_audio input_audio;
    c_vehicle_logic_slot_output_audio output_audio;
    c_vehicle_logic_slot_input_f32 input_channel;
    c_vehicle_logic_slot_input_f32 output_channel;
    c_vehicle_logic_slot_output_f32 signal_strength;
    c_vehicle_logic_slot_input_bool input_transmit;
    // The antenna's world matrix of the last drawn frame.
    mm_mat4_f64 antenna_transform_prev;
    radio_endpoint endpoint;
    // The transmit switch as the last tick read it.
    bool transmit_last = true;
};
