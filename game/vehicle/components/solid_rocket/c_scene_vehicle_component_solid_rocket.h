#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_shared_data.h"
#include "game/vehicle/body/physics/vehicle_contact_records.h"
#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/components/solid_rocket/burner_sound.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/framework/display/draw_editor_only_mesh.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/framework/ports/component_coupling_records.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"

#include <cstdint>

class c_vehicle_compartment;
class mm_physics_ghost_object;
class rocket_fuel_network;
struct component_world_point;

// A section of a solid rocket: a nozzle (the motor), a fuel tube, or a section that holds
// no fuel, such as a nose cone. The sections joined through their couplings share one fuel
// store; the nozzle that owns it ignites on its input, cannot be stopped once lit, and
// burns the store out, pushing the body, sounding, lighting up and heating what its plume
// touches. Every section carries the weight of the fuel left and leaks when damaged. A
// section with a composite input carries four fins on two servos (solid_rocket_fins.cpp).
class c_scene_vehicle_component_solid_rocket : public c_scene_vehicle_component_extended_base
{
public:
    // "rocket_type": any other value holds no fuel.
    static constexpr int32_t kind_nozzle = 0;
    static constexpr int32_t kind_fuel_tube = 1;

    ~c_scene_vehicle_component_solid_rocket() override;

    c_scene_vehicle_component_solid_rocket* as_solid_rocket() override { return this; }
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_solid_rocket; }
    // One coupling per definition entry: the stack joints between sections.
    void build_couplings() override { build_coupling_records(definition, coupling_records, couplings); }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

    // Nozzles and fin sections have a panel.
    bool has_properties() const override;
    // Every section but a fuel tube.
    bool has_tooltip() const override;
    bool is_drawn_dynamically() const override { return true; }

    // The first on/off input, number output, composite input and electric node; the fins'
    // mirror bytes.
    void bind_logic_nodes() override;
    // Logic: ignition, fuel, fins; electric: the servos' supply.
    void register_slots() override;
    // Update, after-step and exhaust-source lists.
    void register_with_body(component_phase_lists& lists) override;
    // The ignition input ("Missing On/Off").
    void get_required_ports(component_required_ports& out) override;
    // "Burn Rate" and "Fuel" on nozzles, "Fin Influence" on fin sections.
    void populate_properties(mm_ui_context& ctx, c_ui_properties_builder& builder) override;
    // Design: "burn_rate", "fuel_factor", "fin_factor"; state: the ports and "triggered".
    void serialise(const vehicle_serialise_context& context, mm_document& document, mm_xml_node* node) override;
    // The compartment holding the definition's sample cell: inside one a nozzle does not
    // ignite and fins push nothing.
    void bind_compartment(c_vehicle_hull_model& hull, uint32_t vehicle_id, uint32_t unique_id) override;
    // An empty rocket: the store holds nothing until the vehicle is built again.
    void reset_state() override;
    void assign_sounds(c_audio_sound_bank& bank, mm_file_system& files) override;
    void attach_runtime(c_audio_positional_manager* pool) override;
    void detach_runtime() override;

    // A nozzle's plume ghost (solid_rocket_plume.cpp).
    void create_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                        const mm_vec3* center_of_mass) override;
    void destroy_physics(mm_physics_scene& scene) override;
    // What the plume touched in the last step, while the nozzle burns.
    void apply_physics(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                       const mm_vec3& center_of_mass) override;
    const vehicle_value_contact_list* get_value_contacts() const override { return &exhaust_hits; }

    // The burn, its effects, the leak, the fins and the fuel's weight (solid_rocket_tick.cpp).
    void update(const vehicle_component_update_args& args) override;

    // The four fins (solid_rocket_fins.cpp).
    void draw(c_mesh_render_list& list, const mm_mat4_f64& world, const mm_mat4_f64& previous_world,
              bool no_water_effects, const vehicle_component_draw_args& args) override;
    void draw_debug(mm_platform_api& platform, const c_render_camera& camera, const mm_mat4& view,
                    mm_physics_scene_object* body_physics_object, const mm_vec3& center_of_mass) override;

    // "rocket_type"; -1 without a definition.
    int32_t get_kind() const;
    // Whether the definition has a composite input node.
    bool has_fins() const;
    // Whether the nozzle is lit and fuel is left.
    bool is_burning() const;
    // Fuel units a lit nozzle burns in one tick: trunc(burn_rate × s² × 400) + 1, held
    // within 32 bits (a rate that is not a number burns the 1).
    uint32_t get_burn_per_tick() const;
    // The servos, then the plane forces (every peer), then the host's impulse.
    void update_fins(const vehicle_component_update_args& args, const component_world_point& at);
    // The servos only: commands to positions and angles, drawing charge.
    void update_fin_servos();

    // The body object's owner record with this section as its component: the ghost's owner.
    physics_user_record owner_record{};
    mm_physics_ghost_object* heat_ghost = nullptr;
    // The plume's hits of the last step: the object, its reference id and the heat.
    vehicle_value_contact_list exhaust_hits;
    // Where each of those hits touched.
    mm_queue<mm_vec3_f64> exhaust_hit_positions;
    c_vehicle_logic_slot_input_bool input_on;
    c_vehicle_logic_slot_output_f32 output_fuel;
    c_vehicle_logic_slot_input_composite input_fins;
    c_vehicle_electric_slot electric_port;
    // Whether the variant's mirror flags turn channel 1 (x against y) and 2 (z against y).
    uint8_t fin_mirror_1 = 0;
    uint8_t fin_mirror_2 = 0;
    mm_queue_owned<c_vehicle_component_coupling> coupling_records;
    // The rocket's fuel store; the vehicle's network list owns it.
    rocket_fuel_network* rocket_island = nullptr;
    // The ignition latch: once set the burn cannot be stopped.
    uint8_t triggered = 0;
    float burn_rate = 1.0f;
    // Scales the fuel the store starts with.
    float fuel_factor = 1.0f;
    // Set on the nozzle that owns its store; only it burns.
    uint8_t main_nozzle = 0;
    mm_shared_data<c_vehicle_world_emitter> exhaust_emitter;
    mm_shared_data<c_vehicle_world_emitter> strip_emitter;
    mm_shared_data<c_flash_light> flash_light;
    mm_shared_data<c_exhaust_link> exhaust_link;
    // 0 to 1: the exhaust link's strength ramp.
    float glow = 0.0f;
    // Servo positions, -1 to 1, and fin angles in radians.
    float fin_position_1 = 0.0f;
    float fin_position_2 = 0.0f;
    float fin_angle_1 = 0.0f;
    float fin_angle_2 = 0.0f;
    float fin_factor = 1.0f;
    // The last update's plane forces, plane normals and flow, world axes.
    mm_vec3 fin_force_1{};
    mm_vec3 fin_force_2{};
    mm_vec3 fin_normal_1{};
    mm_vec3 fin_normal_2{};
    mm_vec3 fin_flow{};
    // Null outside every compartment.
    c_vehicle_compartment* compartment = nullptr;
    // The thud and the burner loop; `level` is the loop's volume.
    burner_sound sound;
};
