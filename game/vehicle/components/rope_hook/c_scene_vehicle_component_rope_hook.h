#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_lazy_block.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

class mm_physics_scene_object;

// A hook that ropes, hoses and cables attach to. While the world's rope system pairs it
// with the hook at the rope's other end, it carries signals, power and (from the flow side)
// fluid to that end; the winch kind also reels its rope through two inputs.
class c_scene_vehicle_component_rope_hook : public c_scene_vehicle_component_extended_base
{
public:
    // "logic_gate_subtype" of the winch kind.
    static constexpr uint32_t winch_kind = 3;
    // At this damage or more a pair shares nothing.
    static constexpr uint32_t broken_damage = 5;

    c_scene_vehicle_component_rope_hook* as_rope_hook() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_rope_hook; }
    bool can_interact(uint32_t) const override { return true; }
    // The winch kind's "Speed" row.
    bool has_properties() const override { return is_winch(); }

    uint32_t get_kind() const;
    bool is_winch() const { return get_kind() == winch_kind; }
    // Plain hooks of different kinds cannot share a rope; a winch hook takes any kind.
    bool is_kind_mismatch(const c_scene_vehicle_component_rope_hook& other) const;
    // Whether the rope between the two carries more than a plain rope.
    bool is_typed_link(const c_scene_vehicle_component_rope_hook& other) const;

    void bind_logic_nodes() override;
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // A rise marks the rope to snap; a repair clears the mark.
    void set_damage(uint32_t level) override;
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // The winch kind needs power and both reel inputs.
    void get_required_ports(component_required_ports& out) override;
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void reset_state() override;
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    // Its place, the power shared with the partner and the winch's draw.
    void update(const vehicle_component_update_args& args) override;
    // The commands, and the signals and fluid handed to the partner.
    void post_update(const vehicle_component_post_update_args& args) override;
    // Empties what the partner handed through (signals, video, audio, composite) and ends
    // the fluid exchange, when the rope between them goes.
    void reset_pass_through();
    // Forgets the partner: the shared power and the pairing fields.
    void clear_pairing();
    // The winch loop, driven by the rope system each tick for a winch hook.
    void update_winch_sound(bool winching, const mm_physics_scene_object* body_object, const mm_vec3& center_of_mass);

    c_vehicle_rope_slot rope_slot;
    c_vehicle_sail_slot sail_slot;
    c_vehicle_electric_slot electric;
    c_vehicle_logic_slot_input_composite input_composite;
    c_vehicle_logic_slot_output_composite output_composite;
    c_vehicle_logic_slot_input_bool input_bool;
    c_vehicle_logic_slot_output_bool output_bool;
    c_vehicle_logic_slot_input_video input_video;
    c_vehicle_logic_slot_output_video output_video;
    c_vehicle_logic_slot_input_audio input_audio;
    c_vehicle_logic_slot_output_audio output_audio;
    c_vehicle_fluid_slot fluid;
    // Winch kind: the rope's length, written by the rope system.
    c_vehicle_logic_slot_output_f32 output_float;
    c_vehicle_logic_slot_input_bool winch_down;
    uint8_t down_command = 0;
    c_vehicle_logic_slot_input_bool winch_up;
    uint8_t up_command = 0;
    // Set by the rope system while it changes the rope's length.
    uint8_t is_winching = 0;
    // The hook at the rope's other end (set and cleared by the rope system and on leaving).
    c_scene_vehicle_component_rope_hook* partner = nullptr;
    // Set on the one end of a pair that drives the fluid exchange.
    uint8_t is_flow_side = 0;
    // Made at their first bind or play, so a block that never sounds keeps none.
    mm_lazy_block<looped_sound_instance> winch_sound;
    mm_lazy_block<looped_sound_instance> snap_sound;
    float speed = 1.0f;
    float speed_min = 0.1f;
    float speed_max = 10.0f;
    // Metres of rope per tick per unit of speed.
    float winch_step = 0.0002f;
    // Set when damage rises; the rope system snaps the rope and clears it.
    uint8_t is_snapped = 0;
    mm_vec3_f64 world_position;
};
