#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/templates/mm_array.h"
#include "engine/templates/mm_lazy_block.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_component_coupling.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>

class c_audio_positional_manager;
class engine_network;
class manifold_network;

// The kinds of engine part, the definition's "engine_module_type"; any other value makes a
// part that binds, lists and does nothing.
enum e_engine_module_type : int32_t
{
    engine_module_crankshaft = 0,
    engine_module_cylinder = 1,
    engine_module_cylinder_uncoupled = 2,
    engine_module_clutch = 3,
    engine_module_drive_belt = 4,
    engine_module_alternator = 5,
    engine_module_fluid_pump = 6,
    engine_module_starter = 7,
    engine_module_coolant_manifold = 8,
    engine_module_fuel_intake = 9,
    engine_module_exhaust_outlet_1 = 10,
    engine_module_exhaust_outlet_2 = 11,
    engine_module_exhaust_outlet_3 = 12,
    engine_module_manifold_pipe_1 = 13,
    engine_module_manifold_pipe_2 = 14,
    engine_module_manifold_junction = 15,
    engine_module_temperature_sensor = 16,
    engine_module_drive_belt_3 = 17,
    engine_module_crankshaft_3_small = 18,
    engine_module_crankshaft_3 = 19,
    engine_module_crankshaft_adapter_3 = 20,
    engine_module_clutch_3 = 21,
    engine_module_cylinder_3 = 22,
    engine_module_drive_belt_5 = 23,
    engine_module_crankshaft_adapter_5 = 24,
    engine_module_crankshaft_5 = 25,
    engine_module_clutch_5 = 26,
    engine_module_cylinder_5 = 27,
    engine_module_air_intake = 28,
    engine_module_count = 29,
};

// A part of an engine assembled from crankshafts, cylinders, manifolds, clutches, belts and
// belt-driven accessories. The body joins the parts' couplings and gathers them into a
// shaft group (engine_network) and a gas and coolant group (manifold_network); every part
// then does its kind's share of the engine each tick (modular_engine/).
class c_scene_vehicle_component_modular_engine : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_modular_engine();
    // Stops nothing of its own: the group's sounds go with the group.
    ~c_scene_vehicle_component_modular_engine() override = default;

    c_scene_vehicle_component_modular_engine* as_modular_engine() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_modular_engine; }
    // The definition's "engine_module_type"; -1 without a definition, so an unknown kind.
    int32_t get_module_type() const;

    // The kind's couplings (by type, name and gender) and ports (by kind and facing).
    void bind_logic_nodes() override;
    void register_slots() override;
    // The kind's bound coupling records, in table order.
    void build_couplings() override;
    void register_with_body(component_phase_lists& lists) override;
    // Marks a part that takes its first damage; the level is kept at 50 at most.
    void set_damage(uint32_t level) override;
    void reset_state() override { exploded = 0; }
    // State (flag 4): the port states, "fire" and "input_state".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;

    // A shaft root keeps one of the bank's three explosion sounds for its group.
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) override;
    // A shaft root binds its group's engine sound (only with a cylinder) and starter sound.
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;

    void update(const vehicle_component_update_args& args) override;
    void post_update(const vehicle_component_post_update_args& args) override;
    bool has_tooltip() const override { return true; }
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    bool is_drawn_dynamically() const override { return true; }
    // Belt accessories and the large pulleys, turned with the shaft.
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;

    // Only the first two fluid ports and the first torque port are ever bound or listed.
    c_vehicle_fluid_slot fluid_ports[2];
    c_vehicle_torque_slot torque_ports[1];
    // The saved state of the ports no kind binds ("slot_fluid_2" to "slot_fluid_5" and
    // "slot_torque_1"): a file may carry values for them, which go back out as they came.
    struct unlisted_port_state
    {
        c_vehicle_fluid_slot fluid[4];
        c_vehicle_torque_slot torque;

        // By the saved values' bits, so a value read back is written as it was read.
        bool operator==(const unlisted_port_state& other) const;
    };
    mm_lazy_block<unlisted_port_state> unlisted_ports;
    // The kind's couplings as bound, one per entry of its list; unbound records stay empty
    // and never join.
    mm_array<c_vehicle_component_coupling> coupling_records;
    c_vehicle_electric_slot electric_port;
    c_vehicle_logic_slot_input_bool input_on;
    c_vehicle_logic_slot_input_f32 input_value;
    c_vehicle_logic_slot_output_f32 output_value;
    c_vehicle_logic_slot_output_composite output_composite;
    // The groups the assembly joined the part to; the vehicle's network lists own them.
    engine_network* engine_island = nullptr;
    manifold_network* manifold_island = nullptr;
    // Turns per second of an accessory's own rotor (alternator, pump, starter).
    float rotor_speed = 0.0f;
    float air_fuel_ratio = 0.0f;
    // 0 to 1.
    float mixture = 0.0f;
    float efficiency = 0.0f;
    // The share of the last exhaust that found room, 0 to 1.
    float exhaust_flow = 0.0f;
    // The small volume of an intake or an exhaust outlet.
    fluid_volume contents;
    float air_boost = 0.0f;
    uint8_t became_damaged = 0;
    uint8_t exploded = 0;
    // 0 to 1.
    float clutch_engagement = 0.0f;
    c_audio_positional_manager* audio = nullptr;
    // Ticks modulo 300 while overheated.
    uint32_t overheat_counter = 0;
    // The temperature the vehicle entered the world at.
    float temperature = 20.0f;
};

// Kind groups the parts and the assembly share.
bool engine_module_is_shaft(int32_t type);
bool engine_module_is_shaft_root(int32_t type);
bool engine_module_is_cylinder(int32_t type);
bool engine_module_is_clutch(int32_t type);
