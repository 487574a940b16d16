#pragma once

#include "engine/audio/looped_sound_instance.h"
#include "engine/templates/mm_lazy_block.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

class c_audio_positional_manager;

// An electric block: a motor, generator, battery, breaker, relay, solar panel or one-way
// charge transfer, told apart by the definition's "electric_type". The storing kinds keep
// charge in their ports, which the vehicle pools each tick; consumers draw from the pool and
// producers add to it; breakers and relays join two networks into one pool. Motors and
// generators turn charge into shaft speed and back. Ticks on the logic thread.
class c_scene_vehicle_component_electric : public c_scene_vehicle_component_extended_base
{
public:
    enum e_electric_kind : int32_t
    {
        electric_motor = 0,
        electric_generator = 1,
        electric_battery = 2,
        electric_breaker = 3,
        electric_relay = 4,
        electric_solar_panel = 5,
        electric_charge_transfer = 6,
    };

    // A motor's top speed, turns per second, and its largest change a tick.
    static constexpr float motor_top_speed = 20.0f;
    static constexpr float motor_step = 2.0f;
    // A generator takes at most this share of its shaft's speed a tick, reached at
    // `generator_full_speed` turns per second.
    static constexpr float generator_most_braking = 0.25f;
    static constexpr float generator_full_speed = 560.0f;
    // Capacities of the small stores.
    static constexpr float panel_capacity = 0.01f;
    static constexpr float transfer_capacity = 0.01f;
    // Most charge a transfer moves a tick.
    static constexpr float transfer_rate = 0.01f;
    // A solar panel in full sun at right angles makes this much a tick.
    static constexpr float panel_output = 0.0001f;
    // Each side of the vehicle's pool takes at most this much of a store.
    static constexpr float pooled_units = 10.0f;

    // Stops the sound: it plays through the pool, which outlives the block.
    ~c_scene_vehicle_component_electric() override { detach_runtime(); }

    c_scene_vehicle_component_electric* as_electric() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_electric; }
    // The definition's "electric_type"; -1 without a definition.
    int32_t get_electric_kind() const;

    // The stores by kind (a battery starts at `spawn_charge`), then binds the six ports.
    void bind_logic_nodes() override;
    // Logic: number input, on/off input, number output; torque; electric A and B, both
    // storing for generators, batteries, solar panels and transfers.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric A ("Electric not connected"), then the number input ("Input not connected").
    void get_required_ports(component_required_ports& out) override;
    // A battery going from intact to damaged is handed to the explosion list.
    void set_damage(uint32_t level) override;
    void reset_state() override;
    // A breaker starts in its default state.
    void apply_initial_state() override;
    // Adds to both ports' pulse; a pulse opens a closed breaker.
    void add_emp(uint32_t ticks) override;
    // Design (flag 1): "default_state", "spawn_charge". State (flag 4): "1_axis",
    // "bool_axis", "torque_value", "electric_a", "electric_b", "throttle",
    // "rotations_per_second", "input_button", "input_state".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // Batteries and breakers.
    bool has_properties() const override;
    // The dynamic rows; a breaker's "Default State", a battery's "Charge Level".
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;

    bool has_tooltip() const override { return true; }
    // The name; a breaker's or relay's state at detail 1, and above 1 with the port lines.
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // Motors bind the sfx "motor", breakers "breaker".
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    bool can_interact(uint32_t player_id) const override;
    bool accepts_input_at(const mm_vec3& local_point) const override;
    void set_input_value(bool pressed, const mm_vec3& local_point) override;
    // The breaker's state.
    bool get_input_value(const mm_vec3& local_point) const override;

    // Motors and generators publish their field (electric/electric_field.cpp).
    void pre_update(mm_physics_scene& scene, mm_physics_scene_object* body_object, const mm_vec3& center_of_mass,
                    float island_mass, c_vehicle_world_sources* sources) override;
    // One tick by kind (electric/electric_tick.cpp and one file per kind).
    void update(const vehicle_component_update_args& args) override;
    // A pending explosion goes to the tick's ignition list.
    void post_update(const vehicle_component_post_update_args& args) override;
    bool is_drawn_dynamically() const override { return true; }
    bool is_detail_part() const override { return true; }
    // The breaker's lever (electric/electric_breaker_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    // The base table and "charge".
    int32_t push_script_data(lua_State* state) const override;

    // A battery's fill before pooling, 0 to 1: what it outputs and scripts read. A store of
    // 10 units or less is pooled whole, so it reports the network's level instead.
    float get_charge_level() const;
    // The breaker's or relay's state.
    bool get_switch_state() const { return switch_input.value; }

    c_vehicle_logic_slot_input_f32 number_input;
    // A breaker holds its state here.
    c_vehicle_logic_slot_input_bool switch_input;
    c_vehicle_logic_slot_output_f32 number_output;
    c_vehicle_torque_slot torque_port;
    c_vehicle_electric_slot electric_a;
    c_vehicle_electric_slot electric_b;

    // The motor's last clamped input, -1 to 1.
    float throttle = 0.0f;
    // The shaft speed of a motor or generator.
    float rotations_per_second = 0.0f;
    // A battery's fill when the vehicle is built or spawned.
    float spawn_charge = 1.0f;
    // A person presses the breaker, and the press was handled.
    bool input_button = false;
    bool input_state = false;
    bool default_state = false;
    bool pending_explosion = false;
    c_audio_positional_manager* audio_manager = nullptr;
    // The motor's hum or the breaker's clunk.
    // Made at its first bind or play, so a block that never sounds keeps none.
    mm_lazy_block<looped_sound_instance> sound;

private:
    void update_motor(const vehicle_component_update_args& args);
    void update_generator();
    void update_battery();
    void update_breaker(const vehicle_component_update_args& args);
    // Breakers and relays: both ports joined while on.
    void update_join(bool on);
    void update_solar_panel(const vehicle_component_update_args& args);
    void update_charge_transfer();
};
