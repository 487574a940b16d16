/*
 * Each tick works out the block's place once and hands it to the one step that fits the kind, so a
 * block runs a single step per tick. Related kinds share a step and pass their kind along for the
 * differences. The meter and pressure sensor turn what surrounds or fills them into output
 * numbers, and a damaged one reads zero. step_ambient_temperature is the common cooling and
 * warming rule that the fluid holding steps call after they have moved their fluid.
 */
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/water/water_shared_rules.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_clock.h"
#include "game/vehicle/world/c_vehicle_world_environment.h"
#include "game/vehicle/world/vehicle_world.h"

// One tick: the kind chooses its step. The meter and pressure sensor are read here; the
// other steps have a file each.

void c_scene_vehicle_component_water::update(const vehicle_component_update_args& args)
{
    const int32_t kind = get_kind();
    const component_world_point at = component_world_point_get(*this, args.physics_object, args.center_of_mass);
    switch (kind)
    {
    case water_port:
    case water_suction_duct:
    case water_intake_scoop:
    case water_steam_whistle:
        update_pipe_end(args, at, kind);
        break;
    case water_meter:
    case water_pressure_sensor:
        update_meter(args, at);
        break;
    case water_cannon:
        update_cannon(args, at);
        break;
    // Five kinds share one passage between two ports and differ only in how far it opens and
    // whether it draws power.
    case water_valve_flow:
    case water_valve_on_off:
    case water_valve_variable:
    case water_filter_deprecated:
    case water_valve_manual:
        update_valve(args, at, kind);
        break;
    case water_tank:
    case water_compressed_tank:
        update_tank(args, at, kind);
        break;
    case water_radiator:
        update_radiator(args, at);
        break;
    case water_jet:
        update_jet(args, at);
        break;
    case water_converter:
        update_converter(at);
        break;
    case water_turbocharger:
        update_turbocharger(at);
        break;
    case water_heat_exchanger:
    case water_intercooler:
    case water_air_exchanger:
        update_heat_exchanger(args, at, kind);
        break;
    case water_pump_manual:
        update_pump_manual(args, at);
        break;
    case water_desalinator:
        update_desalinator(at);
        break;
    case water_slurry_filter:
        update_slurry_filter(at);
        break;
    case water_distillation_port:
        update_distillation_port(at);
        break;
    case water_filter:
        update_filter(at);
        break;
    case water_centrifugal_separator:
        update_separator(at);
        break;
    default:
        // The spawner and the flood mark do nothing in the tick; an unknown kind keeps its
        // state.
        break;
    }
}

void c_scene_vehicle_component_water::update_meter(const vehicle_component_update_args& args,
                                                   const component_world_point& at)
{
    const mm_vec3_f64& p = at.position;
    if (get_kind() == water_pressure_sensor)
    {
        // Damage is tested before the link, so a broken sensor reads zero even while it is plugged
        // in.
        if (damage > 0)
            output_measure.value = 0.0f;
        else if (fluid_1.is_connected())
            output_measure.value = fluid_1.get_pressure(p.x, p.y, p.z);
        // Unplugged, the reading stays.
        return;
    }
    if (damage > 0)
    {
        output_measure.value = 0.0f;
        output_measure_2.value = 0.0f;
    }
    else if (compartment != nullptr)
    {
        // Volumes become litres by a factor of 10: contents of 12.5 units read as 125, next to the
        // capacity on the same scale.
        output_measure.value = compartment->contents.vol_total * 10.0f;
        output_measure_2.value = compartment->capacity() * 10.0f;
    }
    else
    {
        // Outside a compartment the meter gives the height of the sea above the block: 5 when the
        // surface is at 3 and the block at -2, and a negative number when the block is above the
        // water. A world without an ocean reads zero.
        const bool has_sea = args.world != nullptr && args.world->ocean != nullptr;
        output_measure.value = has_sea ? float(water_surface_height(args, p) - p.y) : 0.0f;
        output_measure_2.value = 0.0f;
    }
}

void c_scene_vehicle_component_water::step_ambient_temperature(const vehicle_component_update_args& args,
                                                               const component_world_point& at, float& temperature,
                                                               float rate, bool read_ambient)
{
    // A block with several temperatures passes true for just one of them per tick, since the
    // ambient blend is shared.
    if (read_ambient)
    {
        // Without a clock the tick counts as 0, which passes the period test, so the environment
        // is then read on every call.
        const uint32_t tick =
            args.world != nullptr && args.world->clock != nullptr ? args.world->clock->get_tick_total() : 0;
        if (tick % water_ambient_period == 0 && args.world != nullptr && args.world->environment != nullptr)
            ambient_temperature.set_target(args.world->environment->get_temperature(at.position));
        // The blend advances on each reading call although its target changes only once per
        // period, so the ambient value glides between samples.
        ambient_temperature.update();
    }
    // Closes a fixed fraction of the gap per call: at a rate of 0.001, 120 degrees in surroundings
    // of 20 falls to 119.9. A rate between 0 and 1 cannot overshoot.
    temperature += (ambient_temperature.get() - temperature) * rate;
}
