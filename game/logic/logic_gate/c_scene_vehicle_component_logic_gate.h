#pragma once

#include "engine/foundation/expression/c_logic_expression.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_lazy_block.h"
#include "engine/templates/mm_shared_data.h"
#include "engine/ui/c_editable_float.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/world/vehicle_world_sensor_entries.h"
#include "game/vehicle/body/vehicle_body_records.h"

#include <cstdint>
#include <memory>

class c_vehicle_compartment;
class c_vehicle_world_rails;
struct component_world_point;
class mm_physics_scene_object_sphere;
struct mm_physics_constraint;

// The logic types of the definitions' "logic_gate_type"; a value above the last acts as "and".
enum e_logic_gate_type : int32_t
{
    logic_gate_and = 0,
    logic_gate_or = 1,
    logic_gate_xor = 2,
    logic_gate_not = 3,
    logic_gate_up_down = 4,
    logic_gate_float_switch_output = 5,
    logic_gate_float_add = 6,
    logic_gate_float_subtract = 7,
    logic_gate_float_invert = 8,
    logic_gate_push_to_toggle = 9,
    logic_gate_float_switch_input = 10,
    logic_gate_blink = 11,
    logic_gate_bool_delay = 12,
    logic_gate_float_threshold = 13,
    logic_gate_float_constant = 14,
    logic_gate_float_multiply = 15,
    logic_gate_float_clamp = 16,
    logic_gate_bool_constant = 17,
    logic_gate_altimeter = 18,
    logic_gate_linear_speed_sensor = 19,
    logic_gate_rotation_sensor = 20,
    logic_gate_accelerometer = 21,
    logic_gate_float_less_than = 22,
    logic_gate_distance_sensor = 23,
    logic_gate_torque_add = 24,
    logic_gate_torque_meter = 25,
    logic_gate_float_modulo = 26,
    logic_gate_counter = 27,
    logic_gate_ping_pong_counter = 28,
    logic_gate_pid_controller = 29,
    logic_gate_gps = 30,
    logic_gate_compass_sensor = 31,
    logic_gate_memory_register = 32,
    logic_gate_float_greater_than = 33,
    logic_gate_sr_latch = 34,
    logic_gate_jk_flipflop = 35,
    logic_gate_capacitor = 36,
    logic_gate_divide = 37,
    logic_gate_abs = 38,
    logic_gate_humidity_sensor = 39,
    logic_gate_rain_sensor = 40,
    logic_gate_wind_sensor = 41,
    logic_gate_clock = 42,
    logic_gate_sin = 43,
    logic_gate_exponent = 44,
    logic_gate_function = 45,
    logic_gate_rail_junction = 46,
    logic_gate_player_sensor = 47,
    logic_gate_light_point_sensor = 48,
    logic_gate_angular_speed_sensor = 49,
    logic_gate_radar = 50,
    logic_gate_mic = 51,
    logic_gate_speaker = 52,
    logic_gate_temperature_probe = 53,
    logic_gate_transponder = 54,
    logic_gate_transponder_locator = 55,
    logic_gate_radar_detector = 56,
    logic_gate_impact_sensor = 57,
    logic_gate_pressure_sensor = 58,
    logic_gate_radiation_detector = 59,
    logic_gate_sonar_jammer = 60,
    logic_gate_physics_sensor = 61,
    logic_gate_type_count = 62,
};

// Every simple logic and sensor block: one class, told apart by its definition's logic type.
// The block carries the same nineteen ports whatever its type; the definition's logic nodes
// decide which of them can be wired.
class c_scene_vehicle_component_logic_gate : public c_scene_vehicle_component_extended_base
{
public:
    // Definition flags read here.
    static constexpr uint32_t flag_pivot = 0x40000;
    static constexpr uint32_t flag_infrared = 0x8000000;
    static constexpr uint32_t flag_nameable = 0x2000;
    static constexpr uint32_t ticks_since_start_limit = 36000;
    static constexpr float sonar_jammer_radius = 170.0f;

    c_scene_vehicle_component_logic_gate* as_logic_gate() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_logic_gate; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    // The definition's logic type, read afresh each time; out-of-range values act as "and".
    e_logic_gate_type get_logic_type() const;

    // Binds each port to its definition node, recomputes the outputs from the remembered
    // inputs and memories, and sets the fault phase (logic_gate_bind.cpp).
    void bind_logic_nodes() override;
    // Lists the ports: 15 logic ports, 3 torque ports and 1 electric port, in a fixed order.
    void register_slots() override;
    // Remembered inputs and memories back to their start values.
    void reset_state() override;
    void attach_runtime(c_audio_manager& audio) override;
    void register_with_body(component_phase_lists& lists) override;
    // Only the player sensor, temperature probe and radiation detector look up a compartment.
    void bind_compartment(c_vehicle_hull_model& hull, uint32_t vehicle_id, uint32_t unique_id) override;

    // A laser distance sensor with its laser on reaches to its hit point.
    bool has_extra_bounds() const;
    void get_extra_bounds(mm_aabb_f64& out) const override;

    // The sonar jammer publishes itself while it jammed last tick.
    void pre_update(mm_physics_scene& scene, mm_physics_scene_object* body_object, const mm_vec3& center_of_mass,
                    float island_mass, c_vehicle_world_sources* sources) override;
    // One tick (logic_gate_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // The light point sensor looks for this tick's laser points (logic_gate_ranged_sensors.cpp).
    void post_update(const vehicle_component_post_update_args& args) override;

    // Settings and state (logic_gate_serialise.cpp).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The panel rows of the logic type (logic_gate_panel.cpp).
    bool has_properties() const override;
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;

    // The block's position in the body frame: voxel × 0.25 less the body's centre offset.
    mm_vec3 get_body_position(const mm_vec3& center_of_mass) const;

    // Ports, in declaration order.
    c_vehicle_logic_slot_input_bool input_bool_1;
    c_vehicle_logic_slot_input_bool input_bool_2;
    c_vehicle_logic_slot_input_f32 input_float_1;
    c_vehicle_logic_slot_input_f32 input_float_2;
    c_vehicle_logic_slot_input_f32 input_float_3;
    c_vehicle_logic_slot_input_composite input_composite;
    c_vehicle_torque_slot torque_1;
    c_vehicle_torque_slot torque_2;
    c_vehicle_electric_slot input_electric;
    c_vehicle_logic_slot_output_bool output_bool;
    c_vehicle_logic_slot_output_bool output_bool_2;
    c_vehicle_logic_slot_output_f32 output_float_1;
    c_vehicle_logic_slot_output_f32 output_float_2;
    c_vehicle_logic_slot_output_f32 output_float_3;
    c_vehicle_logic_slot_output_f32 output_float_4;
    c_vehicle_logic_slot_output_composite output_composite;
    c_vehicle_torque_slot output_torque;
    c_vehicle_logic_slot_input_audio input_audio;
    c_vehicle_logic_slot_output_audio output_audio;

    // Settings, under their saved keys (new-block values).
    c_editable_float property_output_float_val = c_editable_float::construct_from_value(0.0f);
    float sensitivity = 0.2f;
    float timer_scalar_1 = 0.183f;
    float timer_scalar_2 = 0.183f;
    c_editable_float min_threshold = c_editable_float::construct_from_value(0.0f);
    c_editable_float max_threshold = c_editable_float::construct_from_value(0.0f);
    // 0 absolute, 1 along the block's up axis, 2 horizontal, 3 vertical.
    int32_t lss_mode = 0;
    // 0 sine, 1 cosine, 2 tangent, 3 inverse sine, 4 inverse cosine, 5 inverse tangent.
    int32_t func_type = 0;
    mm_string property_text;
    bool is_infrared = false;
    bool is_inverted = false;
    float sensor_radius = 5.0f;
    // 0 everyone, 1 players, 2 non-player characters.
    int32_t sensor_type = 0;
    // 0 sphere, 1 hemisphere.
    int32_t sensor_mode = 1;
    float radar_fov = 0.1f;
    float radar_rotation = 0.0f;
    // The settings of a few kinds only (the PID controller, the exponent, the lever, the impact
    // and pressure sensors): made when first written, so a block left at the defaults keeps none.
    struct tuning_settings
    {
        c_editable_float pid_controller_ki = c_editable_float::construct_from_value(1.0f);
        c_editable_float pid_controller_kp = c_editable_float::construct_from_value(1.0f);
        c_editable_float pid_controller_kd = c_editable_float::construct_from_value(1.0f);
        c_editable_float pid_controller_max_error = c_editable_float::construct_from_value(0.0f);
        c_editable_float exp = c_editable_float::construct_from_value(2.0f);
        c_editable_float min_lever_value = c_editable_float::construct_from_value(-1.0f);
        c_editable_float max_lever_value = c_editable_float::construct_from_value(1.0f);
        c_editable_float starting_lever_value = c_editable_float::construct_from_value(0.0f);
        c_editable_float impact_sensor_threshold = c_editable_float::construct_from_value(1.0f);
        c_editable_float pressure_sensor_resistance = c_editable_float::construct_from_value(100.0f);

        // Text and value bits alike, so a saved -0 or "1.0" is kept rather than read as a default.
        bool operator==(const tuning_settings& other) const;
        static bool same_setting(const c_editable_float& a, const c_editable_float& b);
    };
    const tuning_settings& tuning() const { return tuning_block.get(); }
    tuning_settings& tuning_for_write() { return tuning_block.edit(); }
    bool keeps_tuning_settings() const { return tuning_block.is_made(); }

    // Saved state: the remembered inputs and the memories.
    bool rail_node_state = false;
    bool input_bool_1_val = false;
    bool input_bool_2_val = false;
    float input_float_1_val = 0.0f;
    float input_float_2_val = 0.0f;
    float input_float_3_val = 0.0f;
    float output_float_val = 0.0f;
    bool output_bool_val = false;
    float pid_controller_error = 0.0f;
    float pid_controller_prev_error = 0.0f;
    uint32_t timer = 0;
    uint32_t timer_2 = 0;
    uint32_t damage_counter = 0;
    // The distance sensor's beam swivel, each -1 to 1.
    mm_vec2 pivot{};

    // Run-time fields.
    uint32_t ticks_since_start = 0;
    uint32_t intermittent_phase = 0;
    int8_t counter_direction = 1;
    bool radar_detector_pulse = false;
    bool jammer_active = false;
    c_logic_expression::token_list expression_program;
    bool expression_compiled = false;
    // The rail junction uses it as its junction-searched flag.
    bool expression_evaluated = false;
    // The rail junction's node in the world's rail network; -1 for none.
    int32_t rail_node = -1;
    // What a few sensor kinds keep while they run in the world: made at its first write, so
    // a loaded gate that never sensed keeps none.
    struct sensing_state
    {
        c_vehicle_compartment* compartment = nullptr;
        uint32_t compartment_vehicle_id = 0;
        uint32_t compartment_unique_id = 0;
        mm_vec3_f64 beam_hit_position{};
        mm_vec3_f64 beam_hit_position_previous{};
        // Where the rail junction's node lies, kept for the debug view.
        mm_vec3_f64 rail_node_position{};
        float locator_accumulator = 0.0f;
        mm_vec3 previous_point_velocity{};
        // The temperature probe's eased reading.
        c_math_blend_value<float> temperature_blend{20.0f, 16.0f, blend_mode_none, blend_curve_polynomial};
        // The sensing blocks' entries in the world's source registry.
        mm_shared_data<vehicle_world_audio_listener> audio_listener;
        mm_shared_data<vehicle_world_audio_source> audio_source;
        mm_shared_data<vehicle_world_character_sensor> character_sensor;
        mm_shared_data<vehicle_world_transponder> transponder_handle;
        // The pressure sensor's plunger parts (below).
        mm_physics_scene_object_sphere* pressure_plunger = nullptr;
        mm_physics_constraint* pressure_plunger_slider = nullptr;
        // What a hit on the plunger resolves to: the body's record with this block in it.
        physics_user_record pressure_plunger_owner;
    };
    const sensing_state& sensing() const { return sensing_block.get(); }
    sensing_state& sensing_for_write() { return sensing_block.edit(); }
    bool keeps_sensing_state() const { return sensing_block.is_made(); }

    // The pressure sensor's plunger: a ball on a slider in front of the block, pushed out by
    // a motor as strong as the "Resistance" setting (logic_gate_physics.cpp).
    static constexpr float plunger_radius = 0.125f;
    static constexpr float plunger_rest_distance = 0.25f;
    static constexpr float plunger_travel = 0.2f;
    static constexpr float plunger_pressed_depth = 0.1f;
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* body_center) override;
    void destroy_physics(mm_physics_scene& scene) override;
    // Whether the plunger is pushed in past the pressed depth; off without a plunger.
    bool is_plunger_pressed() const;
    // Where the plunger was drawn this frame and the one before: made at its first drawing,
    // as only pressure sensors in a scene have a plunger, and kept for the next one.
    struct plunger_frames
    {
        mm_mat4_f64 current;
        mm_mat4_f64 previous;
    };
    std::unique_ptr<plunger_frames> plunger_drawn;

    // Presentation: the moving and lit parts (logic_gate_draw.cpp), the hover text
    // (logic_gate_tooltip.cpp) and the editor's connection check (logic_gate_connections.cpp).
    bool is_drawn_dynamically() const override;
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor(const block_shape_meshes& shape_meshes, c_mesh_render_list& list, const mm_mat4_f64& world,
                     bool use_alternative, uint32_t color_1, uint32_t color_2, uint32_t color_3) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;
    // Lit parts' brightness: 1 when asked to show them lit, else the electric port's supply.
    float get_power_brightness(bool show_lit) const;
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // Electric, the two audio ports, then the five logic inputs sharing one line.
    void get_required_ports(component_required_ports& out) override;

private:
    mm_lazy_block<sensing_state> sensing_block;
    mm_lazy_block<tuning_settings> tuning_block;

    // Sets the outputs from the remembered inputs and memories after binding.
    void set_initial_outputs(e_logic_gate_type type);
    void compile_expression();

    // The logic and arithmetic steps (logic_gate_steps.cpp).
    void step_gates(e_logic_gate_type type);
    void step_arithmetic(e_logic_gate_type type);
    void step_function_of_one(e_logic_gate_type type);
    void step_expression();
    // The steps that keep state from tick to tick (logic_gate_memory_steps.cpp).
    void step_memory(e_logic_gate_type type, const vehicle_component_update_args& args);
    void step_rail_junction(const vehicle_component_update_args& args);
    // The sensors of the block's own motion (logic_gate_motion_steps.cpp).
    void step_motion(e_logic_gate_type type, const vehicle_component_update_args& args);
    // A unit vector of the block's frame with the definition's mirror signs, in world axes.
    mm_vec3 get_world_axis(const component_world_point& point, const mm_vec3& local) const;
    void step_physics_sensor(const component_world_point& point, const vehicle_component_update_args& args);
    // The sensors of the weather, the clock and the surroundings (logic_gate_environment_steps.cpp).
    void step_environment(e_logic_gate_type type, const vehicle_component_update_args& args);
    void step_wind(const component_world_point& point, const mm_vec3& wind);
    // The off step of a damaged block.
    void write_off_outputs();
    // The sensors along a beam or in an area (logic_gate_ranged_sensors.cpp, logic_gate_radar.cpp).
    void step_distance_sensor(const vehicle_component_update_args& args);
    void step_radar(const vehicle_component_update_args& args);
    // The sensors that talk through the world's registry and the peers (logic_gate_signal_sensors.cpp).
    void step_signal(e_logic_gate_type type, const vehicle_component_update_args& args);
    void step_transponder_locator(const vehicle_component_update_args& args);
};
