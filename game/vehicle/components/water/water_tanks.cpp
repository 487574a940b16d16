/*
 * Fluid passes through or rests in a chamber each tick, and the chamber's temperature then drifts
 * towards the surroundings. The tank, radiator and heat exchanger steps share that pattern:
 * water_chamber_pass moves fluid between a pair of linked ports, and step_ambient_temperature
 * follows it so that it works on the mixed contents. Volumes and temperatures live in
 * contained_volume, with contained_volume_secondary for an exchanger's other side. The outputs are
 * written last and so show this tick's result.
 */
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "engine/foundation/math/mm_scalar.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/water/water_shared_rules.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <algorithm>
#include <cmath>

// Blocks that hold fluid between two ports: tanks, the radiator and the heat exchangers.

namespace
{

// The clamped impulses of a block's weight and thrust.
constexpr float impulse_limit = 100.0f;

} // namespace

void c_scene_vehicle_component_water::update_tank(const vehicle_component_update_args& args,
                                                  const component_world_point& at, int32_t kind)
{
    const float capacity = get_tank_capacity();
    const mm_vec3_f64& p = at.position;
    const bool first = fluid_1.is_connected();
    const bool second = fluid_2.is_connected();
    if (first && second)
        water_chamber_pass(fluid_1, fluid_2, p, capacity, contained_volume, water_chamber_store);
    else if (first || second)
    {
        // One port: the tank presents its fill as pressure; a compressed tank holds gas.
        c_vehicle_fluid_slot& port = first ? fluid_1 : fluid_2;
        // 25 units in a tank of 100 present a fill of 0.25. A tank without capacity counts as
        // full, which also avoids a division by zero.
        const float fill = capacity > 0.0f ? contained_volume.vol_total / capacity : 1.0f;
        const uint32_t mask = kind == water_compressed_tank ? gas_mask : all_fluids_mask;
        fluid_volume moved = water_fresh_moved();
        // The tank's own contents stand in for the environment here, and water_room limits how
        // much more they can take.
        port.flow_to_environment(p.x, p.y, p.z, water_room(capacity, contained_volume), contained_volume, fill, 1.0f,
                                 false, false, mask, moved);
    }
    output_measure.value = contained_volume.vol_total * 10.0f;

    // The weight is a downward impulse of 10 per unit, so 10 units already ask for the limit of
    // 100. Only the server applies it, and nearly empty tanks are skipped.
    if (contained_volume.vol_total > 0.01f && network_is_server() && args.scene != nullptr &&
        args.physics_object != nullptr)
        args.scene->apply_impulse_clamped(args.physics_object, {0.0f, -10.0f * contained_volume.vol_total, 0.0f},
                                          at.offset, false, impulse_limit, args.island_mass);
    step_ambient_temperature(args, at, contained_volume.temp, 0.001f, true);
}

void c_scene_vehicle_component_water::update_radiator(const vehicle_component_update_args& args,
                                                      const component_world_point& at)
{
    const bool infinite = game_settings_get_game_mode_settings().infinite_batteries;
    const float power = input_electric.get_supply_factor(false);
    // Cleared each tick, so a radiator that loses power switches off, while the on/off valve keeps
    // its last state.
    input_activate = false;
    if (infinite || power > 0.0f)
        input_activate = input_switch.value;

    float fan = 0.0f;
    if (input_activate)
    {
        if (!infinite && input_electric.island != nullptr)
            electric_slot_draw(input_electric, electric_draw);
        // A supply factor of 0.5 gives a fan strength of 1. Infinite batteries give the full 2 and
        // draw nothing.
        fan = infinite ? 2.0f : 2.0f * power;
        fan_angle += 0.1f;
    }
    float cooling = fan;
    if (compartment == nullptr)
    {
        // Airflow counts only outside a compartment and is measured against the wind, so a block
        // drifting with the wind gets none. A relative speed of 40 gives 1 and 80 gives the limit
        // of 2. The stronger of fan and airflow counts, not their sum.
        const mm_vec3 v{at.velocity.x - args.wind_velocity.x, at.velocity.y - args.wind_velocity.y,
                        at.velocity.z - args.wind_velocity.z};
        const float airflow = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) / 40.0f;
        cooling = std::max(fan, airflow);
    }
    cooling = math_clamp_or_low(cooling, 0.0f, 2.0f);

    if (fluid_1.is_connected() && fluid_2.is_connected())
    {
        water_chamber_pass(fluid_1, fluid_2, at.position, get_voxel_count(), contained_volume, water_chamber_store);
        // The rate runs from 0.002 without cooling to 0.006 at full cooling. With a port unlinked
        // neither flow nor cooling happens, and the output repeats the last temperature.
        step_ambient_temperature(args, at, contained_volume.temp, 0.002f * (1.0f + cooling), true);
    }
    output_measure.value = contained_volume.temp;
}

void c_scene_vehicle_component_water::update_heat_exchanger(const vehicle_component_update_args& args,
                                                            const component_world_point& at, int32_t kind)
{
    // Each side gets half the block's voxels as its capacity.
    const float capacity = get_voxel_count() * 0.5f;
    if (fluid_1.is_connected() && fluid_2.is_connected())
        water_chamber_pass(fluid_1, fluid_2, at.position, capacity, contained_volume, water_chamber_exchanger);
    if (fluid_3.is_connected() && fluid_4.is_connected())
        water_chamber_pass(fluid_3, fluid_4, at.position, capacity, contained_volume_secondary,
                           water_chamber_exchanger);

    // Heat passes in proportion to the fluid that carries it on each side.
    const fluid_volume& a = contained_volume;
    const fluid_volume& b = contained_volume_secondary;
    const float water_a = a.vol[0] + a.vol[6];
    const float water_b = b.vol[0] + b.vol[6];
    // A heat exchanger weighs both sides by vol[0] plus vol[6] and an intercooler weighs both by
    // vol[3]. The air exchanger weighs its first side by vol[3] and its second like the heat
    // exchanger.
    const float weight_a = kind == water_heat_exchanger ? water_a : a.vol[3];
    const float weight_b = kind == water_intercooler ? b.vol[3] : water_b;
    // Two nearly empty sides exchange nothing, which also keeps the divisor away from zero.
    if (weight_a + weight_b > 0.001f)
    {
        // Both old temperatures are copied first, because the second formula must not see the
        // first one's result.
        const float ta = contained_volume.temp;
        const float tb = contained_volume_secondary.temp;
        // Each side moves by the other's share of the weight, so the heat given equals the heat
        // taken. With weights 30 and 10 at 100 and 20 degrees, the first falls by 0.4 to 99.6 and
        // the second rises by 1.2 to 21.2.
        contained_volume.temp = ta + (0.02f * weight_b / (weight_a + weight_b)) * (tb - ta);
        contained_volume_secondary.temp = tb + (0.02f * weight_a / (weight_a + weight_b)) * (ta - tb);
    }
    step_ambient_temperature(args, at, contained_volume.temp, 0.001f, true);
    // The call before has already advanced the shared ambient blend. Passing false here keeps it
    // from advancing twice in one tick.
    step_ambient_temperature(args, at, contained_volume_secondary.temp, 0.001f, false);
    output_measure.value = contained_volume.temp;
    output_measure_2.value = contained_volume_secondary.temp;
}
