#pragma once

#include "engine/audio/c_audio_positional_sound.h"
#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"

#include <cstdint>
#include <memory>

struct c_vehicle_compartment;
struct component_world_point;
struct c_jet_strip;
struct vehicle_world_radiation_source;
class c_vehicle_world_emitter;

// Every block that stores, moves, measures or treats fluids: open pipe ends, meters, valves,
// filters, tanks, radiators and heat exchangers, pumps, processors, a water cannon and a
// water-jet drive. The definition's "water_component_type" chooses the kind and never
// changes; each operation switches on it. Fluid moves only through the two exchanges of the
// fluid ports. Ticks on the logic thread; the steps live in components/water/, one per file.
class c_scene_vehicle_component_water : public c_scene_vehicle_component_extended_base
{
public:
    enum e_water_kind : int32_t
    {
        water_port = 0,
        water_meter = 1,
        water_cannon = 2,
        water_valve_flow = 3,
        water_valve_on_off = 4,
        water_valve_variable = 5,
        water_pressure_sensor = 6,
        water_fluid_spawner = 7,
        water_tank = 8,
        water_radiator = 9,
        water_filter_deprecated = 10,
        water_jet = 11,
        water_suction_duct = 12,
        water_converter = 13,
        water_turbocharger = 14,
        water_intake_scoop = 15,
        water_heat_exchanger = 16,
        water_intercooler = 17,
        water_air_exchanger = 18,
        water_physics_flood = 19,
        water_compressed_tank = 20,
        water_valve_manual = 21,
        water_pump_manual = 22,
        water_steam_whistle = 23,
        water_desalinator = 24,
        water_slurry_filter = 25,
        water_distillation_port = 26,
        water_filter = 27,
        water_centrifugal_separator = 28,
    };

    // Fluid type bits: the gases and the liquids.
    static constexpr uint32_t gas_mask = (1u << 3) | (1u << 4) | (1u << 7);
    static constexpr uint32_t all_fluids_mask = (1u << fluid_volume::fluid_type_count) - 1u;
    static constexpr uint32_t liquid_mask = all_fluids_mask & ~gas_mask;
    // Charge a driven part draws per tick at full supply.
    static constexpr float electric_draw = 0.001f;

    c_scene_vehicle_component_water();
    // Lets go of the world's strips, emitters and source and stops the sounds: the world and
    // the sound pool outlive the block.
    ~c_scene_vehicle_component_water() override;

    c_scene_vehicle_component_water* as_water() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_water; }
    // The definition's "water_component_type"; -1 without a definition.
    int32_t get_kind() const;
    // Kinds that take the hull compartment at their sample cell.
    static bool kind_uses_compartment(int32_t kind);
    // The definition's cell count (a voxel is 1/64 m³).
    float get_voxel_count() const;
    // A tank's capacity in units of 10 litres: a cubic metre holds 100; a compressed tank
    // 100 times more.
    float get_tank_capacity() const;

    // Ports to definition nodes; the mirror flags give the turn senses (water_slots.cpp).
    void bind_logic_nodes() override;
    // Fluid 1-4; logic output_measure, output_measure_2, input_switch, input_pivot,
    // input_pitch, input_pitch_2; electric; torque.
    void register_slots() override;
    void register_with_body(component_phase_lists& lists) override;
    // Electric (counted only for the two driven valves), on/off input, number input 1.
    void get_required_ports(component_required_ports& out) override;
    bool has_properties() const override;

    // Design (flag 1): "interactive_default_state", "fluid_type" (1), "fluid_filter" (file
    // default 0), "fluid_fill", "audio_base_pitch". State (flag 4): the ports, the flags,
    // "input_rotation", the two mixtures (water_serialise.cpp).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;

    // Empties both mixtures (temperatures stay), closes the strips, clears the flags and
    // asks for the spawn fill again.
    void reset_state() override;
    void apply_initial_state() override;
    void destroy_render_resources(c_resource_manager_deferred& resources) override;
    // Binds the sfx "water" and "steam" to the pool; a missing one stays silent.
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;
    bool can_interact(uint32_t player_id) const override;
    bool accepts_input_at(const mm_vec3& local_point) const override;
    // The manual valve toggles on a press; the hand pump is held while pressed, when intact.
    void set_input_value(bool pressed, const mm_vec3& local_point) override;
    void clear_input() override;
    bool get_input_value(const mm_vec3& local_point) const override;

    // One tick by kind (water_tick.cpp and the step files).
    void update(const vehicle_component_update_args& args) override;

    bool is_drawn_dynamically() const override;
    // The moving parts by kind (water_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;
    // The dynamic rows, then those of the kind (water_panel.cpp).
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    bool has_tooltip() const override { return true; }
    // The name, the kind's line, and above detail 1 the fluids and ports (water_tooltip.cpp).
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // "value", "values", "capacity", "fluid_type".
    int32_t push_script_data(lua_State* state) const override;

    // The barrel's frame of a two-axis cannon in the block's frame (metres).
    mm_mat4_f64 get_cannon_barrel_matrix() const;
    // Closes every spray strip the block holds.
    void close_jet_strips();

    c_vehicle_fluid_slot fluid_1;
    c_vehicle_fluid_slot fluid_2;
    c_vehicle_fluid_slot fluid_3;
    c_vehicle_fluid_slot fluid_4;
    c_vehicle_logic_slot_output_f32 output_measure;
    c_vehicle_logic_slot_output_f32 output_measure_2;
    c_vehicle_logic_slot_input_bool input_switch;
    c_vehicle_electric_slot input_electric;
    c_vehicle_torque_slot torque_value;

    // The hull compartment the block uses, set by the hull build; -1 and null while unbound.
    int32_t compartment_index = -1;
    c_vehicle_compartment* compartment = nullptr;
    // Latched on/off state of the on/off valve, the radiator and the whistle.
    bool input_activate = false;
    // Mirror y xor mirror z, and mirror x xor mirror z.
    bool pitch_inverted = false;
    bool yaw_inverted = false;
    c_vehicle_logic_slot_input_f32 input_pivot;
    c_vehicle_logic_slot_input_f32 input_pitch;
    c_vehicle_logic_slot_input_f32 input_pitch_2;
    // Cannon: yaw (or spread) and pitch; variable valve: opening (x); jet: the deflections
    // of outlets 2 and 3.
    mm_vec2 input_rotation{};
    // Open spray strips of the cannon (0) and the jet's outlets (0-2), shared with the world.
    mm_shared_data<c_jet_strip> jet_strips[3];
    mm_shared_data<c_vehicle_world_emitter> spray_emitters[3];
    // The fill a spawned vehicle starts with: the fluid, the level (0 to 1) and the request,
    // cleared once filled.
    uint32_t fluid_type = 1;
    bool spawner_pending = true;
    float fluid_fill = 1.0f;
    // Fluid type bits a valve or filter passes.
    uint32_t fluid_filter = 0xFFFFFFFFu;
    fluid_volume contained_volume{0.0f, 20.0f};
    fluid_volume contained_volume_secondary{0.0f, 20.0f};
    c_math_blend_value<float> ambient_temperature{20.0f, 16.0f, blend_mode_none, blend_curve_polynomial};
    mm_shared_data<c_vehicle_world_emitter> smoke_emitter;
    float rotor_speed = 0.0f;
    float fan_angle = 0.0f;
    mm_shared_data<vehicle_world_radiation_source> radiation_source;
    // Distillation port: the one fluid type it draws.
    uint32_t collect_mask = 0;
    mm_shared_data<mm_vec3> jet_impulse_result;
    c_audio_positional_manager* audio_manager = nullptr;
    // The last stroke sound of the hand pump.
    c_audio_positional_sound_handle pump_sound;
    // The manual valve's and the vents' loops, made when the runtime attaches a definition
    // that has either: most tanks have neither, and an unbound loop does nothing. Kept once
    // made, so a loop's fades carry over a re-attach.
    struct looped_sounds
    {
        looped_sound_instance water;
        looped_sound_instance steam;
    };
    std::unique_ptr<looped_sounds> sounds;
    // The manual valve was toggled by hand since the last tick.
    bool input_changed = false;
    float vent_gain = 1.0f;
    float vent_pitch = 1.0f;
    float audio_base_pitch = 1.0f;
    bool interactive_default_state = false;
    // Manual valve: open; hand pump: held.
    bool input_interactive = false;
    // Handle position 0..1 of the manual valve and the hand pump, over 60 ticks.
    c_math_blend_value<float> handle_blend;
    float pump_phase = 0.5f;

private:
    // Tick steps by kind (one file each under components/water/).
    void update_meter(const vehicle_component_update_args& args, const component_world_point& at);
    void update_valve(const vehicle_component_update_args& args, const component_world_point& at, int32_t kind);
    void update_filter(const component_world_point& at);
    void update_turbocharger(const component_world_point& at);
    void update_pump_manual(const vehicle_component_update_args& args, const component_world_point& at);
    void update_tank(const vehicle_component_update_args& args, const component_world_point& at, int32_t kind);
    void update_radiator(const vehicle_component_update_args& args, const component_world_point& at);
    void update_heat_exchanger(const vehicle_component_update_args& args, const component_world_point& at,
                               int32_t kind);
    void update_converter(const component_world_point& at);
    void update_desalinator(const component_world_point& at);
    void update_slurry_filter(const component_world_point& at);
    void update_distillation_port(const component_world_point& at);
    void update_separator(const component_world_point& at);
    void update_pipe_end(const vehicle_component_update_args& args, const component_world_point& at, int32_t kind);
    void update_cannon(const vehicle_component_update_args& args, const component_world_point& at);
    void update_jet(const vehicle_component_update_args& args, const component_world_point& at);

    // The ambient step of a mixture's temperature at rate r (ambient read every 16 ticks).
    void step_ambient_temperature(const vehicle_component_update_args& args, const component_world_point& at,
                                  float& temperature, float rate, bool read_ambient);
    // The block's own venting sound and smoke for the moved mixture of an open pipe end.
    void update_vent_effects(const vehicle_component_update_args& args, const component_world_point& at,
                             const fluid_volume& moved, int32_t kind, const mm_vec3& up);
};

// The ambient step and blend step run every tick; the ambient target is read on ticks that
// are a multiple of this.
constexpr uint32_t water_ambient_period = 16;
