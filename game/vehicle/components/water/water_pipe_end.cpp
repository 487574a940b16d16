/*
 * Exchanges fluid between a block's first port and whatever surrounds its open end, once per call.
 * It first describes the surroundings as a mixture with a free room, a pressure and a rate factor,
 * then lets the port flow against them. The record of what moved then drives the side effects:
 * compartment totals, oil spills, bubbles, radiation and vent effects. A compartment's contents
 * are changed in place, while the open sea or air is a temporary mixture that is dropped
 * afterwards.
 */
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "engine/foundation/math/mm_scalar.h"

#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/body/render/water_bubbles_emit_box.h"
#include "game/vehicle/components/water/water_shared_rules.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_oil.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/c_vehicle_world_weather.h"
#include "game/vehicle/world/vehicle_world.h"
#include "game/vehicle/world/vehicle_world_source_entries.h"

#include <algorithm>

// Open pipe ends: the port, suction duct, intake scoop and steam whistle trade fluid with the
// sea, the air or the compartment around them.

namespace
{

// The open sea or air an open end meets holds this much of it.
constexpr float outside_amount = 20.0f;
// Outside pressures beyond this are cut.
constexpr float pressure_limit = 1000.0f;

} // namespace

void c_scene_vehicle_component_water::update_pipe_end(const vehicle_component_update_args& args,
                                                      const component_world_point& at, int32_t kind)
{
    // An unconnected port skips everything below, including the radiation and vent updates.
    if (!fluid_1.is_connected())
        return;
    const mm_vec3_f64& q = at.position;
    // The mirror signs flip the local axes of a mirrored block, so up and side still point the way
    // its shape does.
    const mm_vec3_s32 signs = definition->get_mirror_signs();
    const mm_vec3 up = at.to_world({0.0f, float(signs.y), 0.0f});
    const mm_vec3 side = at.to_world({float(signs.x), 0.0f, 0.0f});
    const vehicle_world* world = args.world;

    // The outside: the compartment's own fluid, or the sea or air at the point.
    fluid_volume open_outside;
    // Set up even when a compartment replaces it, since the pointer below starts on this mixture.
    open_outside.init();
    fluid_volume* outside = &open_outside;
    float room = outside_amount;
    float factor = 1.0f;
    double surface;
    if (compartment != nullptr)
    {
        // Points at the real contents, so the flow below fills or drains the compartment itself.
        outside = &compartment->contents;
        room = water_room(compartment->capacity(), compartment->contents);
        surface = compartment->water_level();
    }
    else
    {
        surface = water_surface_height(args, q);
        open_outside.vol_total = outside_amount;
        // A point exactly at the surface counts as air. Without an ocean the surface lies a
        // billion units down, so ordinary points take the air branch.
        if (q.y < surface)
        {
            open_outside.vol[fluid_type_sea_water] = outside_amount;
            if (world != nullptr && world->oil != nullptr)
                open_outside.vol[fluid_type_oil] = world->oil->get_oil_at(q);
            if (world != nullptr && world->weather != nullptr)
                open_outside.temp = world->weather->get_water_temperature(q);
        }
        else
        {
            open_outside.vol[fluid_type_air] = outside_amount;
            if (world != nullptr && world->weather != nullptr)
                open_outside.temp = world->weather->get_air_temperature(q);
            // Strong fields choke an air intake.
            const float field = world != nullptr && world->sources != nullptr ? world->sources->get_field_intensity(q)
                                                                              : 0.0f;
            // A field of 0.3 leaves a factor of 0.7; fields of 0.99 and above leave 0.01, so the
            // flow is slowed but never given a zero or negative factor.
            factor = std::max(1.0f - field, 0.01f);
        }
    }
    // Depth below the surface serves directly as pressure: 30 units down gives 30, and above the
    // surface it is 0. In a compartment the surface is its own water level.
    float pressure = q.y < surface ? float(surface - q.y) : 0.0f;
    if (kind == water_intake_scoop && compartment == nullptr)
    {
        const mm_vec3 v{at.velocity.x - args.wind_velocity.x, at.velocity.y - args.wind_velocity.y,
                        at.velocity.z - args.wind_velocity.z};
        // Only the motion relative to the wind along the side axis counts. At 10 units of speed
        // along it and 9 voxels the scoop adds 180; moving the other way subtracts as much, which
        // is why the limit below has a negative end.
        pressure += 2.0f * (v.x * side.x + v.y * side.y + v.z * side.z) * get_voxel_count();
    }
    // A NaN pressure becomes the lower limit.
    pressure = math_clamp_or_low(pressure, -pressure_limit, pressure_limit);
    // Inside a hull an open end never takes its gases.
    const uint32_t mask = compartment != nullptr ? all_fluids_mask & ~gas_mask : all_fluids_mask;

    fluid_volume moved = water_fresh_moved();
    bool flowed = true;
    if (kind == water_steam_whistle)
    {
        // The switch is copied on each connected update, so input_activate follows the signal
        // rather than keeping an older value.
        input_activate = input_switch.value;
        if (input_activate)
            fluid_1.flow_to_environment(q.x, q.y, q.z, room, *outside, pressure, 0.2f, true, false, mask, moved);
        else
            flowed = false;
    }
    else
        fluid_1.flow_to_environment(q.x, q.y, q.z, room, *outside, pressure, factor, false, false, mask, moved);

    // A shut whistle exchanged nothing, so the compartment and the oil layer are left alone.
    if (flowed)
    {
        if (compartment != nullptr)
        {
            // Both gases are emptied after the flow and before the total is rebuilt; refresh_fill
            // comes last so that it sees the corrected contents.
            compartment->contents.vol[fluid_type_air] = 0.0f;
            compartment->contents.vol[fluid_type_exhaust] = 0.0f;
            compartment->contents.update_total();
            compartment->refresh_fill();
        }
        else
        {
            const float fuel =
                moved.vol[fluid_type_diesel] + moved.vol[fluid_type_oil] + moved.vol[fluid_type_jet_fuel];
            // Fuel joins the world's oil only outside a compartment, tagged with this body's id.
            if (fuel != 0.0f && world != nullptr && world->oil != nullptr)
                world->oil->add_oil(q, body_id, fuel);
        }
    }

    if (moved.vol_total > 0.001f && args.bubbles != nullptr)
    {
        const float liquid = moved.vol[fluid_type_fresh_water] + moved.vol[fluid_type_sea_water] +
                             moved.vol[fluid_type_diesel] + moved.vol[fluid_type_jet_fuel] + moved.vol[fluid_type_oil];
        // Gases are left out of the sum, so moving 0.4 units of liquid passes an amount of 2
        // however much air went with it.
        water_bubbles_emit_box(*args.bubbles, 5.0f * liquid, q, water_scaled(up, 0.02f), {0.2f, 0.2f, 0.2f});
    }

    c_vehicle_world_sources* sources = world != nullptr ? world->sources : nullptr;
    if (moved.rad > 0.001f)
    {
        // The source is created once, with strength 0, and reused through its handle while
        // radioactive fluid keeps moving; position and strength are rewritten each time below.
        if (radiation_source.get() == nullptr && sources != nullptr)
            radiation_source = sources->add_radiation_source(q, 0.0f, compartment);
        if (vehicle_world_radiation_source* source = radiation_source.get())
        {
            source->position = q;
            source->strength = moved.rad * moved.vol_total;
        }
        // Only releases outside a hull add to the lasting accumulation, by the same product as the
        // source's strength.
        if (compartment == nullptr && sources != nullptr)
            sources->add_to_accumulation_point(q, moved.rad * moved.vol_total);
    }
    else
        radiation_source = {};

    // Also reached when the whistle is shut, with a record that is still empty.
    update_vent_effects(args, at, moved, kind, up);
}
