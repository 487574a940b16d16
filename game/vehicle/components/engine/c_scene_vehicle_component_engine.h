#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/audio/looped_sound_instance.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_lazy_block.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

class c_audio_positional_manager;

// A combustion engine that turns its shaft. It burns fuel with air drawn through two fluid
// ports, pushes exhaust out of two more, pumps its own coolant charge round a coolant
// circuit, runs an electric starter, heats up, can overheat, take damage and catch fire,
// and plays an engine and a starter sound. It takes air only through its air port, and its
// fire is its own flag with a one-shot effect and sound.
class c_scene_vehicle_component_engine : public c_scene_vehicle_component_extended_base
{
public:
    // The engine's own coolant charge, pumped round its circuit every tick.
    static constexpr float coolant_charge = 20.0f;

    // The coolant starts empty at 20 degrees until the nodes are bound.
    c_scene_vehicle_component_engine() { coolant.init(); }

    c_scene_vehicle_component_engine* as_engine() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_engine; }

    // The ports' nodes, then a fresh coolant charge of 20 units of fresh water at 20 degrees.
    void bind_logic_nodes() override;
    // Leaving 0 marks a damage event for the next post-update; at most 50.
    void set_damage(uint32_t level) override;
    // Electric ("Electric not connected"), on/off ("Missing On/Off"), throttle ("Missing Number").
    void get_required_ports(component_required_ports& out) override;
    // The dynamic rows, then "Max Power" and "RPS Limiter".
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // Design: "max_force_scale" (default 0), "rps_limit" (20). Run-time state: "is_on",
    // "throttle_value", the two inputs, "torque", "electric", "throttle" (read last, so it
    // decides), "startup", "is_starting", "rps", "temp", "fire".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // One of the three medium close explosions, picked at random.
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) override;
    void register_with_body(component_phase_lists& lists) override;
    // Reports the engine's noise at its world position, loud with power and speed.
    void pre_update(mm_physics_scene& scene, mm_physics_scene_object* body_object, const mm_vec3& center_of_mass,
                    float island_mass, c_vehicle_world_sources* sources) override;
    // One tick of the engine (engine_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // Reports a pending damage event and hot burning coolant as ignition requests.
    void post_update(const vehicle_component_post_update_args& args) override;
    void register_slots() override;
    // A cold engine; coolant, damage, startup and the starter flag stay.
    void reset_state() override;
    // Binds the sfx "engine" and "starter" to the pool.
    void attach_runtime(c_audio_positional_manager* pool);
    void detach_runtime() override;
    bool is_drawn_dynamically() const override { return true; }
    // The crank turned about the definition's rotation axis through its pivot.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;

    c_vehicle_logic_slot_input_f32 throttle_input;
    c_vehicle_logic_slot_input_bool on_off_input;
    c_vehicle_logic_slot_output_f32 rps_output;
    c_vehicle_logic_slot_output_f32 temperature_output;
    c_vehicle_torque_slot torque_port;
    c_vehicle_fluid_slot fuel_port;
    c_vehicle_fluid_slot air_port;
    c_vehicle_fluid_slot exhaust_port_1;
    c_vehicle_fluid_slot exhaust_port_2;
    c_vehicle_fluid_slot coolant_in_port;
    c_vehicle_fluid_slot coolant_out_port;
    c_vehicle_electric_slot electric_port;
    // The effective throttle of the last tick, 0 to 1.
    float throttle = 0.0f;
    // Revolutions per second.
    float rps = 0.0f;
    // Power setting, 0 to 1 ("Max Power").
    float max_force_scale = 1.0f;
    // Governor speed ("RPS Limiter").
    float rps_limit = 20.0f;
    uint32_t startup = 0;
    // The crank's angle, kept within ±2π.
    float crank_angle = 0.0f;
    uint8_t is_on = 0;
    uint8_t is_starting = 0;
    // Degrees.
    float temp = 20.0f;
    // The surroundings' temperature, eased.
    c_math_blend_value<float> ambient_temperature{20.0f, 16.0f, blend_mode_none, blend_curve_polynomial};
    // Counts 0 to 299 while the engine is above 115 degrees.
    uint32_t overheat_ticks = 0;
    fluid_volume coolant;
    // Latch of the hot-coolant report.
    uint8_t coolant_ignited = 0;
    uint8_t damage_event_pending = 0;
    uint8_t fire = 0;
    // Not owned; set by attach_runtime.
    c_audio_positional_manager* positional_audio = nullptr;
    c_audio_sound fire_sound;
    // Made at their first bind or play, so a block that never sounds keeps none.
    mm_lazy_block<looped_sound_instance> engine_sound;
    mm_lazy_block<looped_sound_instance> starter_sound;
    float sound_pitch = 0.0f;
    float sound_level = 0.0f;
};
