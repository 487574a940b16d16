#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"

#include "game/vehicle/body/vehicle_body_records.h"
#include "game/vehicle/components/steam/steam_flow.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include <algorithm>
#include <cmath>

// The steam engines: a turbine spun by steam passing through it, a two-chamber piston on a
// crank its coupled pistons share, and a train engine's two cylinders driving a wheel set.

namespace
{

constexpr float two_pi = 6.283185307179586f;
// Below this damage the valves work; from it on a piston or cylinder only leaks through.
constexpr uint32_t valve_break_damage = 10;
// From this damage a turbine gains nothing from steam.
constexpr uint32_t turbine_break_damage = 20;

// A damaged engine works at 60 %.
float damage_factor(uint32_t damage)
{
    return damage > 0 ? 0.6f : 1.0f;
}

float fraction(float turns)
{
    return turns - std::floor(turns);
}

// Each connected shaft takes the block's inertia and proposed speed and hands back its own.
float drive_shafts(c_vehicle_torque_slot (&ports)[2], float mass, float speed)
{
    for (c_vehicle_torque_slot& port : ports)
    {
        if (port.island == nullptr)
            continue;
        port.mass = mass;
        port.demand = speed;
        speed = port.flow;
    }
    return speed;
}

} // namespace

void c_scene_vehicle_component_steam::update_turbine(const vehicle_component_update_args& args,
                                                     const component_world_point& at)
{
    const float moved = steam_pass(fluid_ports[0], fluid_ports[1], at, 0.01f, true, 1u << fluid_type_steam);
    if (moved > 0.0f && damage < turbine_break_damage)
        speed += moved * 200.0f * damage_factor(damage);
    speed *= 0.985f;
    speed = drive_shafts(torque_ports, 65.0f, speed);

    const float spin = std::fabs(speed);
    const float volume = std::min(1.0f, std::max(0.0f, spin * 0.1f));
    const float pitch = std::min(2.0f, std::max(0.0f, spin * 0.02f + 0.25f));
    drive_sound(args, 0, spin > 0.1f, at, volume, pitch, true);
}

void c_scene_vehicle_component_steam::update_piston(const component_world_point& at)
{
    if (piston_island == nullptr)
        return;
    float phase = starting_rotation + piston_island->cam_rotation;
    if (phase > 1.0f)
        phase -= 1.0f;
    else if (phase < 0.0f)
        phase += 1.0f;
    const float s = std::sin(two_pi * phase);

    const float voxels = get_voxel_count();
    const float chamber = 0.0015f * voxels;
    const float a = primary.vol[fluid_type_steam];
    const float b = secondary.vol[fluid_type_steam];
    if (damage < valve_break_damage)
    {
        // The first half turn feeds the primary chamber from port 1 and the secondary from
        // port 2; the second half from ports 0 and 3.
        const bool first_half = phase < 0.5f;
        steam_exchange(fluid_ports[0], at, chamber, primary, a, first_half ? 0.0f : 1.0f, steam_flow_both,
                       all_fluids_mask);
        steam_exchange(fluid_ports[1], at, chamber, primary, a, first_half ? 1.0f : 0.0f, steam_flow_both,
                       all_fluids_mask);
        steam_exchange(fluid_ports[2], at, chamber, secondary, b, first_half ? 1.0f : 0.0f, steam_flow_both,
                       all_fluids_mask);
        steam_exchange(fluid_ports[3], at, chamber, secondary, b, first_half ? 0.0f : 1.0f, steam_flow_both,
                       all_fluids_mask);
    }
    else
    {
        steam_pass(fluid_ports[0], fluid_ports[2], at, 1.0f, false, all_fluids_mask);
        steam_pass(fluid_ports[1], fluid_ports[3], at, 1.0f, false, all_fluids_mask);
    }

    const float force = (b - a) * s * 2.0f;
    if (damage < valve_break_damage)
        piston_island->force += force * 0.2f * damage_factor(damage);
    piston_island->rotations_per_second =
        drive_shafts(torque_ports, 20.0f * voxels, piston_island->rotations_per_second);

    number_outputs[0].value = piston_island->rotations_per_second;
    number_outputs[1].value = phase;
}

void c_scene_vehicle_component_steam::update_train_engine(const component_world_point& at)
{
    if (train_group == nullptr)
        return;
    const float force_most = definition != nullptr ? definition->force_emitter_max_force : 0.0f;
    const float voxels = get_voxel_count();
    const float cap = 0.12f * force_most * voxels;
    const float inlet_limit = 0.03f * force_most * voxels;

    // One cylinder: its valve, its steam in at the inlet and out at the exhaust, and its push.
    auto cylinder = [&](float offset, bool& valve_state, c_vehicle_fluid_slot& inlet, c_vehicle_fluid_slot& exhaust) {
        const float phase = fraction(train_group->phase + starting_rotation + offset);
        const float s = std::sin(two_pi * phase);
        const float a = primary.vol[fluid_type_steam];
        const float b = secondary.vol[fluid_type_steam];
        const float back_pressure = std::max(0.0f, inlet_limit + b - cap);
        if (damage < valve_break_damage)
        {
            const bool valve = phase < 0.5f;
            if (valve != valve_state)
            {
                valve_state = valve;
                const float moved = std::min(cap - b, a);
                primary.vol[fluid_type_steam] -= moved;
                secondary.vol[fluid_type_steam] += moved;
                primary.update_total();
                secondary.update_total();
            }
            steam_exchange(inlet, at, inlet_limit - a, primary, a, 1.0f, steam_flow_into_block, all_fluids_mask);
            steam_exchange(exhaust, at, cap - b, secondary, cap > 0.0f ? b * 10.0f / cap : 0.0f, 1.0f,
                           steam_flow_out_of_block, all_fluids_mask);
        }
        else
            steam_pass(inlet, exhaust, at, 1.0f, false, all_fluids_mask);
        return (a - back_pressure) * std::fabs(s) * 2.0f;
    };
    const float push_1 = cylinder(0.0f, valve_state_1, fluid_ports[0], fluid_ports[2]);
    const float push_2 = cylinder(0.25f, valve_state_2, fluid_ports[1], fluid_ports[3]);
    float push = std::max(0.0f, push_1 + push_2);
    if (switch_input.value)
        push = -push;

    const float wheel_speed = train_group->speed;
    // Full push from standing; it fades with the square of the speed, never below 5 %.
    const float k = wheel_speed == 0.0f ? 1.0f
                                        : std::max(0.05f, std::min(1.0f, 16.0f / (wheel_speed * wheel_speed)));
    if (damage < valve_break_damage)
        train_group->drive_accumulator += k * push * force_most * 0.8f * damage_factor(damage);
}
