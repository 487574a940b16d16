#pragma once

#include "engine/audio/c_audio_sound.h"
#include "engine/templates/mm_blend_value.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"
#include "game/vehicle/world/c_heat_volume.h"
#include "game/vehicle/world/c_vehicle_world_effect.h"
#include "game/vehicle/framework/component_coupling_records.h"
#include "game/vehicle/framework/draw_editor_only_mesh.h"
#include "game/vehicle/framework/fluid_volume.h"

// Every steam-power and heavy-industry block: boilers, condensers, turbines, pistons, train
// steam engines, furnaces and the bulk blocks that store, move, smelt and mine coal and
// ores, told apart by the definition's "steam_component_type".
class coal_network;
class piston_network;
struct train_group;

class c_scene_vehicle_component_steam : public c_scene_vehicle_component_extended_base
{
public:
    c_scene_vehicle_component_steam* as_steam() override { return this; }
    static constexpr int32_t steam_type_turbine = 2;
    // A turbine's first torque port limits its torque this far above the others.
    static constexpr float turbine_torque_limit = 1000000.0f;

    c_scene_vehicle_component_steam();

    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_steam; }
    void draw_editor_only_mesh(c_mesh_render_list& list, const mm_mat4_f64& world) override
    {
        draw_component_editor_only_mesh(*this, list, world);
    }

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

    c_vehicle_fluid_slot fluid_ports[5];
    // Saved as "output_measure", "output_measure_2", "output_measure_3".
    c_vehicle_logic_slot_output_f32 number_outputs[3];
    c_vehicle_logic_slot_input_bool switch_input;
    c_vehicle_electric_slot electric_port;
    // Saved as "torque_value_1", "torque_value_2".
    c_vehicle_torque_slot torque_ports[2];
    // Requested boiler fill when the vehicle is spawned, 0 to 1.
    float fluid_fill = 1.0f;
    bool fluid_spawner_pending = true;
    fluid_volume primary;
    fluid_volume secondary;
    // Rotation speed of a turbine or drill.
    float speed = 0.0f;
    // Steam leak or spill dust.
    c_vehicle_world_effect_handle effect_emitter;
    // Pool fill shown by the block ("coal_render_level").
    float fill_fraction = 0.0f;
    // Bit i selects resource kind i.
    uint32_t ore_filter = 0xFFFFFFFFu;
    // The smelter's recipe.
    int32_t convert_type = 0;
    float coal_life = 0.0f;
    uint32_t convert_counter = 0;
    // Requested pool fill of a hopper or duct when the vehicle is spawned, 0 to 1.
    float coal_fill = 1.0f;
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
    c_audio_sound burst_sound;
    uint32_t overpressure_counter = 0;
    // Phase offset of a piston or train engine, -0.5 to 0.5.
    float starting_rotation = 0.0f;
    bool valve_state_1 = false;
    bool valve_state_2 = false;

    // One coupling per definition entry: coal, piston and train joints.
    void build_couplings() override { build_coupling_records(definition, coupling_records, couplings); }
    mm_queue_owned<c_vehicle_component_coupling> coupling_records;
    // What the assembly joined the part to: its coal store, its piston set and the wheel set
    // a train engine drives. The vehicle and the body own them.
    coal_network* coal_island = nullptr;
    piston_network* piston_island = nullptr;
    struct train_group* train_group = nullptr;
};
