#pragma once

#include "engine/foundation/math/mm_mat3.h"
#include "engine/templates/mm_lazy_block.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/components/jet_engine/jet_sound_controller.h"
#include "game/vehicle/body/vehicle_body_records.h"

class c_audio_positional_manager;
class c_vehicle_compartment;
class mm_physics_ghost_object;
class mm_physics_scene_object;

// What a part of a jet engine is, from its definition's "jet_engine_component_type".
enum e_jet_engine_part_type : int32_t
{
    jet_engine_part_intake = 0,
    jet_engine_part_starter = 1,
    jet_engine_part_combustor = 2,
    jet_engine_part_turbine = 3,
    jet_engine_part_nozzle = 4,
};

// Something the hot plume behind a nozzle overlaps this physics tick.
struct jet_plume_contact
{
    mm_vec3 position{};
    mm_vec3 normal{};
    // The overlapping object's user record (what the world put there), and the object.
    void* user_record = nullptr;
    mm_physics_scene_object* object = nullptr;
    float heat = 0.0f;
};

// A part of a jet engine. Parts of one engine are linked upstream and downstream; air and
// heat pass one link per tick, the rotation speed is averaged over the linked parts and
// damage spreads through them. The intake takes air from the airflow (not while its sample
// cell lies inside a hull compartment), the starter spins the engine electrically, the
// combustor burns fuel into the air, the turbine takes speed, charge and torque from the
// flow, and the nozzle turns the flow into thrust, optionally vectored. A part's fire is its
// own flag with a one-shot effect and sound.
class c_scene_vehicle_component_jet_engine : public c_scene_vehicle_component_extended_base
{
public:
    // Definition flag of a nozzle that turns about its local y axis.
    static constexpr uint32_t flag_vectoring = 0x200000;
    // A plume half as wide as it is long per cell of "door_up_dist".
    static constexpr float plume_half_length = 1.9f;

    ~c_scene_vehicle_component_jet_engine() override;

    // The definition's part type; -1 without a definition.
    int32_t get_part_type() const;

    // The ports' nodes; a turbine's electric port produces (0 and 0.025).
    void bind_logic_nodes() override;
    // Electric ("Electric not connected"), the on/off input ("Missing Input").
    void get_required_ports(component_required_ports& out) override;
    // Only run-time state: the logic, fluid, electric and torque ports, then "air_in",
    // "air_out", "temp_in", "temp_out", "rps", "rps_prev", "prop_rotation" and "fire".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) override;
    // A nozzle's plume box (jet_engine_plume.cpp).
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    void apply_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                       const mm_vec3& center_of_mass) override;
    // The compartment holding the definition's "compartment_sample_pos" cell, if any.
    void bind_compartment(c_vehicle_hull_model& hull, uint32_t vehicle_id, uint32_t unique_id) override;
    void register_with_body(component_phase_lists& lists) override;
    void pre_update(mm_physics_scene& scene, mm_physics_scene_object* body_object, const mm_vec3& center_of_mass,
                    float island_mass, c_vehicle_world_sources* sources) override;
    // One tick of the part (jet_engine_tick.cpp).
    void update(const vehicle_component_update_args& args) override;
    // Intakes, starters, combustors and turbines take the mean speed of the parts they are
    // linked to.
    void post_update(const vehicle_component_post_update_args& args) override;
    void register_slots() override;
    // The run-time values to rest; the link lists emptied.
    void reset_state() override;
    void attach_runtime(c_audio_positional_manager* pool);
    void detach_runtime() override;
    bool is_drawn_dynamically() const override { return true; }
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    // Air and heat from the downstream and upstream neighbours, each side averaged with the
    // part's own value.
    void exchange_with_neighbours();
    // Adds the last-tick speeds of the parts linked to `start` (through any part but a
    // nozzle), each part once; the walk keeps its own stack, so a long chain is safe.
    static void sum_connected_rps(c_scene_vehicle_component_jet_engine& start, float& sum, uint32_t& count);
    // Lifts every part linked to this one, and this one, to at least `value` damage.
    void spread_damage(uint32_t value);

    physics_user_record plume_user_record{};
    physics_user_record plume_user_record_kind5{};
    mm_physics_ghost_object* plume_ghost = nullptr;
    mm_queue<jet_plume_contact> plume_contacts;
    float plume_heat = 50.0f;
    float rps = 0.0f;
    float rps_prev = 0.0f;
    // Fan angle of an intake, or angle of a vectoring nozzle, radians.
    float prop_rotation = 0.0f;
    float prop_rotation_prev = 0.0f;
    float air_in = 0.0f;
    float air_out = 0.0f;
    float temp_in = 0.0f;
    float temp_out = 0.0f;
    c_vehicle_electric_slot electric_port;
    c_vehicle_logic_slot_input_bool input_bool;
    c_vehicle_logic_slot_input_f32 input_f32;
    c_vehicle_logic_slot_input_f32 input_f32_2;
    c_vehicle_logic_slot_output_f32 output_f32_1;
    c_vehicle_logic_slot_output_f32 output_f32_2;
    c_vehicle_logic_slot_output_f32 output_f32_3;
    c_vehicle_fluid_slot input_fluid;
    c_vehicle_torque_slot torque_port;
    // Made at its first use (sounds assigned, runtime attached or a tick), so a part that
    // never sounds keeps none.
    mm_lazy_block<jet_sound_controller> sounds;
    mm_shared_data<c_vehicle_world_emitter> flame_emitter;
    mm_shared_data<c_vehicle_world_emitter> smoke_emitter;
    mm_shared_data<c_flash_light> flame_light;
    mm_shared_data<c_exhaust_link> afterburner_link;
    float afterburner_level = 0.0f;
    uint8_t fire = 0;
    c_vehicle_compartment* compartment = nullptr;
    // A vectoring nozzle's turn about its local y axis.
    mm_mat3 nozzle_rotation;
    // A zeroed value made at the first push, so that an engine never run keeps none.
    mm_shared_data<mm_vec3> impulse_result;
    // The sound of a part catching fire.
    c_audio_sound fire_sound;

    c_scene_vehicle_component_jet_engine* as_jet_engine() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_jet_engine; }

    // The parts upstream and downstream of this one, linked when the vehicle enters the
    // world; ducts between parts are passed through, not listed.
    mm_queue<c_scene_vehicle_component_jet_engine*> previous_parts;
    mm_queue<c_scene_vehicle_component_jet_engine*> next_parts;
};
