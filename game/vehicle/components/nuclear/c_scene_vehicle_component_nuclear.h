#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/audio/looped_sound_instance.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_lazy_block.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/ports/c_vehicle_component_coupling.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/world/c_heat_volume.h"
#include "game/vehicle/world/c_vehicle_world_effect.h"
#include "game/vehicle/world/vehicle_world_source_entries.h"
#include "game/vehicle/group/coupling/coupling_force_record.h"

class c_audio_positional_manager;
class mm_physics_scene;
class mm_physics_scene_object;
struct c_vehicle_compartment;
struct mm_physics_constraint;

// The parts of a nuclear reactor: the housing, the fuel rod inserted into it and the control
// rods beside it, told apart by the definition's "nuclear_component_type". A rod's reaction
// heats it, burns its fuel and radiates; in a housing the control rods and neighbouring
// housings steer it and the housing's compartment liquid cools it. An overheated rod is
// damaged, and a badly damaged one bursts and leaks. Ticks on the logic thread.
class c_scene_vehicle_component_nuclear : public c_scene_vehicle_component_extended_base
{
public:
    // Above this temperature a rod is damaged every `overheat_period` ticks.
    static constexpr float overheat_temperature = 1500.0f;
    static constexpr uint32_t overheat_period = 300;
    // A control rod moves at most this far a tick (full travel in 200 ticks).
    static constexpr float insert_step = 0.005f;

    // Stops the sounds: they play through the pool, which outlives the block.
    ~c_scene_vehicle_component_nuclear() override { detach_runtime(); }

    c_scene_vehicle_component_nuclear* as_nuclear() override { return this; }
    // The definition's "nuclear_component_type"; -1 without a definition.
    int32_t get_nuclear_kind() const;
    // The first damage is handed to the explosion list.
    void set_damage(uint32_t level) override;
    // Cools the block back to 20 degrees and clears its reaction, insertion and burst; the
    // fuel stays.
    void reset_state() override;
    // Housings and control rods: the four "control_rod" couplings "x+", "x-", "z+", "z-".
    void build_couplings() override;
    // State (flag 4) only: "output_measure", "output_measure_2", "temp", "react",
    // "react_next", "insert", "fuel_factor", "fire".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    bool has_tooltip() const override { return true; }
    // The name; above detail 1 a rod's fuel, then the port lines.
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // A fuel rod picks one of three burst sounds.
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) override;
    // The hum or motor "nuclear" and the latch "connector".
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    bool is_drawn_dynamically() const override;
    // A fuel rod's glow (nuclear/nuclear_rod_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    // The glow's strength, 0 up to 50 degrees and 1 from 550.
    float get_glow() const;
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_nuclear; }

    // The number outputs to number outputs 0 and 1, the switch to on/off input 0, the
    // number input to number input 0.
    void bind_logic_nodes() override;
    // Logic only: the two number outputs, the switch, the number input.
    void register_slots() override;
    // The on/off input and the number input.
    void get_required_ports(component_required_ports& out) override;

    // Saved as "output_measure" and "output_measure_2".
    c_vehicle_logic_slot_output_f32 number_output_1;
    c_vehicle_logic_slot_output_f32 number_output_2;
    c_vehicle_logic_slot_input_bool switch_input;
    c_vehicle_logic_slot_input_f32 number_input;
    // The body compartment the block lies in; -1 until the body sets it.
    int32_t compartment_index = -1;
    // The compartment itself, set with the index by the hull build; null while unbound.
    c_vehicle_compartment* compartment = nullptr;
    float temperature = 20.0f;
    float react = 0.0f;
    float react_next = 0.0f;
    // A control rod's insertion, 0 to 1.
    float insert = 0.0f;
    // Fuel left, 0 to 1.
    float fuel_factor = 0.0f;
    // The rod's heat volume and radiation source in the world.
    mm_shared_data<c_heat_volume> heat_volume;
    mm_shared_data<vehicle_world_radiation_source> radiation_source;
    c_audio_positional_manager* audio_manager = nullptr;
    // The rod's hum or the control rod's motor, and the latch played when a rod is joined.
    // Made at their first bind or play, so a block that never sounds keeps none.
    mm_lazy_block<looped_sound_instance> loop_sound;
    mm_lazy_block<looped_sound_instance> join_sound;
    // The four couplings of housings and control rods, listed in `couplings`.
    c_vehicle_component_coupling coupling_records[4];
    bool pending_explosion = false;
    // The rod has burst.
    bool fire = false;
    // Ticks since the last overheating damage, modulo 300.
    uint32_t overheat_counter = 0;
    c_audio_sound burst_sound;
    // The surrounding temperature, eased.
    c_math_blend_value<float> ambient_temperature{20.0f, 16.0f, blend_mode_none, blend_curve_polynomial};
    // A housing's fuel rod, or a rod's housing.
    c_scene_vehicle_component_nuclear* partner = nullptr;
    // The fixed joint between rod and housing.
    mm_physics_constraint* joint = nullptr;
    // The vehicle's per-tick search for rods and housings to join: the points the block is
    // pulled toward, used up every tick.
    mm_queue<coupling_force_record> attraction_targets;
    mm_queue<coupling_force_record> alignment_targets;
    // Whether the block may be joined now.
    bool join_ready = true;

    // The kinds of "nuclear_component_type".
    static constexpr int32_t kind_reactor = 0;
    static constexpr int32_t kind_fuel_rod = 1;
    static constexpr int32_t kind_control_rod = 2;

    void register_with_body(component_phase_lists& lists) override;
    // One tick by kind (nuclear/nuclear_*.cpp). A housing takes a rod only while it is
    // undamaged and its switch is off.
    void update(const vehicle_component_update_args& args) override;
    // A pending explosion goes to the ignition list; a housing hands its rod the reaction
    // computed this tick; the coupling search's lists are emptied.
    void post_update(const vehicle_component_post_update_args& args) override;
    // Joins this free block with `other` on another body: partners both ways and, on the
    // host, a fixed joint that turns the other block's up direction onto this one's.
    void join(mm_physics_scene& scene, mm_physics_scene_object* own_object, const mm_vec3& own_center,
              c_scene_vehicle_component_nuclear& other, mm_physics_scene_object* other_object,
              const mm_vec3& other_center);

    // The block's joining point in the world, written by the vehicle's search.
    mm_vec3_f64 world_position;

private:
    void update_fuel_rod(const vehicle_component_update_args& args);
    void update_control_rod(const vehicle_component_update_args& args);
    void update_reactor(const vehicle_component_update_args& args);
    // The housing's compartment liquid takes heat from the rod and carries its radiation.
    void cool_rod(c_scene_vehicle_component_nuclear& rod, const vehicle_component_update_args& args);
};
