#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/audio/c_audio_sound.h"
#include "engine/audio/looped_sound_instance.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/components/torque/e_gear_ratio.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

class c_audio_positional_manager;

// A small drivetrain block between two shafts, or on one: a clutch, a two-speed gearbox, a
// torque meter or a hand crank, told apart by the definition's "torque_component_type". The
// block moves no torque itself: it sets how strongly its two torque ports join their
// networks and at which speed ratio (the vehicle's balance does the rest), reads a network,
// or feeds one. Shifting and clutch travel cost charge. Ticks on the logic thread; the crank
// handle is drawn from its phase.
class c_scene_vehicle_component_torque : public c_scene_vehicle_component_extended_base
{
public:
    using e_gear_ratio = ::e_gear_ratio;

    enum e_torque_kind : int32_t
    {
        torque_clutch = 0,
        torque_gearbox = 1,
        torque_meter = 2,
        torque_hand_crank = 3,
    };

    // Charge a shift costs at full power.
    static constexpr float shift_draw = 0.001f;
    // The clutch engages fully only above this supply level.
    static constexpr float clutch_full_power = 0.01f;
    static constexpr float crank_blend_ticks = 60.0f;

    c_scene_vehicle_component_torque();
    // Stops the sounds: they play through the pool, which outlives the block.
    ~c_scene_vehicle_component_torque() override { detach_runtime(); }

    c_scene_vehicle_component_torque* as_torque() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_torque; }
    // The definition's "torque_component_type"; -1 without a definition.
    int32_t get_torque_kind() const;

    // Binds the ports, partners the two torque ports when both are bound, gives the first
    // the definition's "force_emitter_max_force" as its limit and the ratio of
    // `gear_ratio_1` (its partner the reciprocal).
    void bind_logic_nodes() override;
    // Logic: number input, on/off input, the two number outputs; torque 1 and 2; electric.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric ("Electric not connected"), then the number input ("Input not connected").
    void get_required_ports(component_required_ports& out) override;
    void reset_state() override { input_interactive = false; }
    // Design (flag 1): "gear_ratio_1" (1), "gear_ratio_2" (5 when absent). State (flag 4):
    // the seven ports, then "input_interactive".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The gearbox and the crank.
    bool has_properties() const override;
    // The dynamic rows; a gearbox adds its two ratio selectors.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;

    // The three crank clicks, through the bank.
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) override;
    // The four gear sounds "gear1" to "gear4", always four entries (silent without their sfx).
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    bool can_interact(uint32_t player_id) const override;
    bool accepts_input_at(const mm_vec3& local_point) const override;
    // A person takes or lets go of an intact crank.
    void set_input_value(bool pressed, const mm_vec3& local_point) override;
    void clear_input() override { input_interactive = false; }
    bool get_input_value(const mm_vec3&) const override { return input_interactive; }

    // One tick (torque/torque_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    bool is_drawn_dynamically() const override;
    // The crank's handle, turned by its phase (torque/torque_crank_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    // max(0, (300 − emp) ÷ 300) × the network level; 1 with infinite batteries.
    float get_power() const;
    // Sets the first port's ratio (and its partner's reciprocal).
    void set_ratio(float factor);
    // Sets both ports' coupling strength.
    void set_factor(float factor);

    c_vehicle_logic_slot_input_f32 number_input;
    c_vehicle_logic_slot_input_bool switch_input;
    c_vehicle_logic_slot_output_f32 number_output_1;
    c_vehicle_logic_slot_output_f32 number_output_2;
    c_vehicle_torque_slot torque_1;
    c_vehicle_torque_slot torque_2;
    c_vehicle_electric_slot electric_port;

    // The ratio with the on/off input off (the clutch's), and with it on.
    e_gear_ratio gear_ratio_1 = gear_ratio_1_1;
    e_gear_ratio gear_ratio_2 = gear_ratio_1_1;
    c_audio_positional_manager* audio_manager = nullptr;
    // The crank's last click, followed while it plays.
    c_audio_positional_sound_handle crank_sound;
    c_audio_sound crank_clicks[3];
    // The crank's eased grip: 0 released, 1 held.
    c_math_blend_value<float> crank_blend;
    // A person holds the crank.
    bool input_interactive = false;
    // The crank's own rate, turns per second.
    float crank_speed = 0.0f;
    // What the crank offers its network; after the balance, the network's speed.
    float crank_drive = 0.0f;
    // Turns, 0 to 1.
    float crank_phase = 0.0f;
    mm_queue<looped_sound_instance> gear_sounds;

private:
    void update_clutch();
    void update_gearbox(const vehicle_component_update_args& args);
    void update_meter();
    void update_crank(const vehicle_component_update_args& args);
};
