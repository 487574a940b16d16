#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/audio/looped_sound_instance.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/templates/mm_blend_value.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/world/c_heat_volume.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/vehicle_world_source_entries.h"
#include "game/vehicle/framework/ports/component_coupling_records.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"

#include <cstdint>
#include <memory>

// Every steam-power and heavy-industry block: boilers, condensers, turbines, pistons, train
// steam engines, furnaces and the bulk blocks that store, move, smelt and mine coal and
// ores, told apart by the definition's "steam_component_type". Ticks on the logic thread;
// the steps live in components/steam/, one family per file.
class coal_network;
class piston_network;
class c_audio_positional_manager;
struct component_world_point;
struct train_group;

// A contact of a drill head with another physics object.
struct steam_drill_contact
{
    mm_vec3_f64 position;
    const void* user_record = nullptr;
    mm_physics_scene_object* object = nullptr;
    float value = 120.0f;
};

class c_scene_vehicle_component_steam : public c_scene_vehicle_component_extended_base
{
public:
    enum e_steam_kind : int32_t
    {
        steam_boiler = 0,
        steam_condenser = 1,
        steam_turbine = 2,
        steam_piston = 3,
        steam_coal_furnace = 4,
        steam_hopper = 5,
        steam_dispenser = 6,
        steam_duct = 7,
        steam_smelter = 8,
        steam_drill = 9,
        steam_train_engine = 10,
        steam_electric_furnace = 11,
        steam_diesel_furnace = 12,
    };
    // The smelter's recipes.
    enum e_mineral_converter_type : int32_t
    {
        converter_iron = 0,
        converter_aluminium = 1,
        converter_gold_dirt = 2,
        converter_impure_gold = 3,
        converter_gold = 4,
        converter_uranium = 5,
        converter_steel = 6,
    };

    static constexpr int32_t steam_type_turbine = steam_turbine;
    // A turbine's first torque port limits its torque this far above the others.
    static constexpr float turbine_torque_limit = 1000000.0f;
    static constexpr uint32_t all_fluids_mask = (1u << fluid_volume::fluid_type_count) - 1u;
    // Ignition lasts for good: nothing counts it down.
    static constexpr uint32_t ignited_count = 3600;
    // The smelter's counter stops here.
    static constexpr uint32_t convert_counter_most = 32000;
    // A hot furnace hit above this temperature explodes.
    static constexpr float explosion_temperature = 150.0f;

    c_scene_vehicle_component_steam();
    // Stops the sounds: they play through the pool, which outlives the block.
    ~c_scene_vehicle_component_steam() override;

    c_scene_vehicle_component_steam* as_steam() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_steam; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }
    // The definition's "steam_component_type"; -1 without a definition.
    int32_t get_kind() const;
    // The definition's voxel count.
    float get_voxel_count() const;

    // Fluid ports to fluid nodes 0 to 4, the number outputs to number outputs 0 to 2, the
    // switch to on/off input 0, power to electric node 0, torque ports to torque nodes 0 and
    // 1. A turbine also lifts its first torque port's limit and, when both torque nodes
    // exist, makes the two torque ports each other's partners.
    void bind_logic_nodes() override;
    // Fluid: the five fluid ports; logic: the three number outputs, then the switch;
    // electric: power; torque: both torque ports.
    void register_slots() override;
    // Electric, then the on/off input.
    void get_required_ports(component_required_ports& out) override;
    // Update, post-update and physics lists.
    void register_with_body(component_phase_lists& lists) override;
    // A furnace hotter than 150 degrees arms an explosion whatever the level.
    void set_damage(uint32_t level) override;
    bool has_properties() const override;
    // Coal furnaces, hoppers and ducts take and give resources by hand.
    bool can_interact(uint32_t player_id) const override;

    // Design (flag 1): "fluid_fill", "coal_fill", "starting_rotation", "ore_filter",
    // "convert_type". State (flag 4): the ports, the mixtures and the furnace's state
    // (steam/steam_serialise.cpp).
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // Empties both mixtures, cools to 0 degrees and draws a new dispense wait.
    void reset_state() override;
    // The kind's coupling table (steam/steam_couplings.cpp).
    void build_couplings() override;
    // A boiler picks one of three burst sounds.
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) override;
    // The sfx "steam", "sfx1" and "sfx2".
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;

    // One tick by kind (steam/steam_tick.cpp and the family files).
    void update(const vehicle_component_update_args& args) override;
    // Hands an armed explosion to the ignition list.
    void post_update(const vehicle_component_post_update_args& args) override;
    // The drill's ghost (steam/steam_drill.cpp).
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    void apply_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                       const mm_vec3& center_of_mass) override;

    bool is_drawn_dynamically() const override;
    // The moving parts by kind (steam/steam_draw.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;
    // The dynamic rows, then those of the kind (steam/steam_panel.cpp).
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    bool has_tooltip() const override { return true; }
    void get_tooltip(mm_string& out, const mm_vec3& point, int32_t detail) const override;
    // "values" and "capacity" of the pool.
    int32_t push_script_data(lua_State* state) const override;

    // Among the kinds whose bit is set in `mask`, the one with the smallest count above 0
    // (ties to the lowest kind); -1 for none or without a pool.
    int32_t find_smallest_stack(uint32_t mask) const;
    // Whether a person may put resources in, and take some out.
    struct fill_state
    {
        bool can_accept = false;
        bool has_items = false;
    };
    fill_state get_fill_state() const;

    c_vehicle_fluid_slot fluid_ports[5];
    // Saved as "output_measure", "output_measure_2", "output_measure_3".
    c_vehicle_logic_slot_output_f32 number_outputs[3];
    c_vehicle_logic_slot_input_bool switch_input;
    c_vehicle_electric_slot electric_port;
    // Saved as "torque_value_1", "torque_value_2".
    c_vehicle_torque_slot torque_ports[2];

    // The drill head's trigger box, its user records (the second marked with kind 5) and
    // what it touched in the last physics step.
    physics_user_record drill_ghost_user[2];
    mm_physics_ghost_object* drill_ghost = nullptr;
    mm_queue<steam_drill_contact> drill_contacts;
    // The drill's mining segment in the world and its end points.
    mm_shared_data<vehicle_world_drill_segment> drill_segment;
    mm_vec3_f64 drill_segment_start;
    mm_vec3_f64 drill_segment_end;
    // Requested boiler fill when the vehicle is spawned, 0 to 1.
    float fluid_fill = 1.0f;
    bool fluid_spawner_pending = true;
    fluid_volume primary;
    fluid_volume secondary;
    // Rotation speed of a turbine or drill.
    float speed = 0.0f;
    // Steam leak or spill dust.
    mm_shared_data<c_vehicle_world_emitter> effect_emitter;
    // Pool fill shown by the block ("coal_render_level").
    float fill_fraction = 0.0f;
    // The hopper's item intake zone.
    mm_shared_data<vehicle_world_intake_zone> intake_zone;
    // Ticks, scaled by the rate, until the dispenser's next item; its ramp 0 to 1.
    float dispense_timer = 0.0f;
    float dispense_rate = 0.0f;
    // Bit i selects resource kind i.
    uint32_t ore_filter = 0xFFFFFFFFu;
    // The smelter's recipe.
    int32_t convert_type = 0;
    float coal_life = 0.0f;
    uint32_t convert_counter = 0;
    // Requested pool fill of a hopper or duct when the vehicle is spawned, 0 to 1.
    float coal_fill = 1.0f;
    // Accumulated turns of the drill head.
    float drill_turns = 0.0f;
    // Non-zero once a coal or diesel furnace is ignited.
    uint32_t ignition_counter = 0;
    float temperature = 20.0f;
    float fire_flicker = 0.0f;
    // The furnace's heat volume in the world.
    mm_shared_data<c_heat_volume> heat_volume;
    // The surrounding temperature, eased.
    c_math_blend_value<float> ambient_temperature{20.0f, 16.0f, blend_mode_none, blend_curve_polynomial};
    bool pending_explosion = false;
    // The block is burning.
    bool fire = false;
    c_audio_positional_manager* audio_manager = nullptr;
    // "steam", "sfx1" and "sfx2", made the first time the runtime attaches a definition that
    // has any of them: an unbound loop does nothing, and a loaded block that never ran needs
    // none. Kept once made.
    struct looped_sounds
    {
        looped_sound_instance loops[3];
    };
    std::unique_ptr<looped_sounds> sounds;
    c_audio_sound burst_sound;
    uint32_t overpressure_counter = 0;
    // Phase offset of a piston or train engine, -0.5 to 0.5.
    float starting_rotation = 0.0f;
    bool valve_state_1 = false;
    bool valve_state_2 = false;

    mm_queue_owned<c_vehicle_component_coupling> coupling_records;
    // What the assembly joined the part to: its coal store, its piston set and the wheel set
    // a train engine drives. The vehicle and the body own them.
    coal_network* coal_island = nullptr;
    piston_network* piston_island = nullptr;
    struct train_group* train_group = nullptr;

private:
    // Tick steps by family (one file each under components/steam/).
    void update_boiler(const vehicle_component_update_args& args, const component_world_point& at);
    void update_condenser(const vehicle_component_update_args& args, const component_world_point& at);
    // The passage, heat exchange and phase change of both heat exchangers.
    void update_passage(const component_world_point& at, float integrity);
    void exchange_heat(float integrity);
    void change_phase(float capacity);
    void update_turbine(const vehicle_component_update_args& args, const component_world_point& at);
    void update_piston(const component_world_point& at);
    void update_train_engine(const component_world_point& at);
    void update_furnace(const vehicle_component_update_args& args, const component_world_point& at, int32_t kind);
    bool update_coal_furnace(const component_world_point& at, float limiter, float& cooling);
    bool update_electric_furnace(float limiter);
    bool update_diesel_furnace(const component_world_point& at, float limiter, float& cooling);
    // Air in at port 2 and exhaust out at port 3 for burning `fuel`; the share of it burnt.
    float burn_with_air(const component_world_point& at, float fuel, float air_ratio);
    void update_hopper(const vehicle_component_update_args& args, const component_world_point& at);
    void update_dispenser(const vehicle_component_update_args& args, const component_world_point& at);
    void update_smelter(const vehicle_component_update_args& args, const component_world_point& at);
    void update_drill(const vehicle_component_update_args& args, const component_world_point& at);
    // The pool's fill pressing on the body (host only).
    void apply_weight(const vehicle_component_update_args& args, const component_world_point& at);
    // A new count of one kind to every peer.
    void announce_count(const vehicle_component_update_args& args, int32_t kind, int32_t count) const;
    // The surrounding temperature: a new target every 16th tick, one blend step every tick.
    void step_ambient(const vehicle_component_update_args& args, const component_world_point& at);
    // A looped sound started or switched off, at the block, blended to the volume and pitch;
    // heard in the world while it plays.
    void drive_sound(const vehicle_component_update_args& args, uint32_t index, bool running,
                     const component_world_point& at, float volume, float pitch, bool heard);
};
