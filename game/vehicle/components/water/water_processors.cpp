/*
 * Runs five blocks that draw a mixture in, alter it and hand it on. Most work on the block's own
 * contained volumes, while the distillation port draws from its compartment. Each update follows
 * the same order: read the port pressures, let fluid in, convert or sort it, then let it out, so
 * fluid that has just entered can be processed in the same update. Entry ports pass the flag pair
 * true, false to the exchange and exit ports pass false, true. The moved record is renewed between
 * exchanges.
 */
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "engine/foundation/math/mm_scalar.h"

#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/water/water_shared_rules.h"
#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/framework/placement/component_world_point.h"

#include <algorithm>

// One-way chambers that change what passes through them: the converter, the desalinator,
// the slurry filter, the distillation port and the centrifugal separator.

namespace
{


// The converter and desalinator chambers hold one unit; so do the slurry filter's two.
constexpr float small_chamber = 1.0f;

// Heavier fluids leave a spinning separator by its outer port.
constexpr int32_t density_rank[fluid_volume::fluid_type_count] = {3, 2, 2, 0, 0, 2, 3, 0, 4, 5};

// Both ends of a chamber are measured at the block's one world point, so height makes no
// difference between its ports.
float pressure_at(const c_vehicle_fluid_slot& port, const mm_vec3_f64& p)
{
    return port.get_pressure(p.x, p.y, p.z);
}

} // namespace

void c_scene_vehicle_component_water::update_converter(const component_world_point& at)
{
    const mm_vec3_f64& p = at.position;
    // Both pressures are read before any flow, so the second exchange still uses what port 1 had
    // at the start.
    const float pa = pressure_at(fluid_1, p);
    const float pb = pressure_at(fluid_2, p);
    fluid_volume moved = water_fresh_moved();
    // Each port works against nine tenths of the opposite port's pressure: with 10 at port 2, port
    // 1 meets 9.
    fluid_1.flow_to_environment(p.x, p.y, p.z, water_room(small_chamber, contained_volume), contained_volume, 0.9f * pb,
                                1.0f, true, false, all_fluids_mask, moved);
    // Three percent of the held exhaust turns to air per update: 0.5 units give 0.015. What one
    // loses the other gains, so the amount held is unchanged.
    const float e = contained_volume.vol[fluid_type_exhaust] * 0.03f;
    contained_volume.vol[fluid_type_exhaust] -= e;
    contained_volume.vol[fluid_type_air] += e;
    moved = water_fresh_moved();
    fluid_2.flow_to_environment(p.x, p.y, p.z, water_room(small_chamber, contained_volume), contained_volume, 0.9f * pa,
                                1.0f, false, true, all_fluids_mask, moved);
}

void c_scene_vehicle_component_water::update_desalinator(const component_world_point& at)
{
    const mm_vec3_f64& p = at.position;
    const float pa = pressure_at(fluid_1, p);
    const float pb = pressure_at(fluid_2, p);
    fluid_volume moved = water_fresh_moved();
    if (fluid_1.is_connected())
        fluid_1.flow_to_environment(p.x, p.y, p.z, water_room(small_chamber, contained_volume), contained_volume, pb,
                                    1.0f, true, false, all_fluids_mask, moved);
    // Converts a fixed amount, and only when that much is present, so sea water cannot go below
    // zero. A full unit needs about 3333 updates.
    if (contained_volume.vol[fluid_type_sea_water] >= 0.0003f)
    {
        contained_volume.vol[fluid_type_fresh_water] += 0.0003f;
        contained_volume.vol[fluid_type_sea_water] -= 0.0003f;
        contained_volume.update_total();
    }
    if (fluid_2.is_connected())
    {
        // The mask lets only fresh water out. Sea water stays and takes up room until it is
        // converted, which in turn limits the intake.
        moved = water_fresh_moved();
        fluid_2.flow_to_environment(p.x, p.y, p.z, water_room(small_chamber, contained_volume), contained_volume, pa,
                                    1.0f, false, true, 1u << fluid_type_fresh_water, moved);
    }
}

void c_scene_vehicle_component_water::update_slurry_filter(const component_world_point& at)
{
    const mm_vec3_f64& p = at.position;
    // The added 1 cancels out in the differences used for ports 1 and 2, but counts in full where
    // p3 and p4 are used alone.
    const float p1 = pressure_at(fluid_1, p) + 1.0f;
    const float p2 = pressure_at(fluid_2, p) + 1.0f;
    const float p3 = pressure_at(fluid_3, p) + 1.0f;
    const float p4 = pressure_at(fluid_4, p) + 1.0f;
    // Two separate stores: the secondary volume holds the water circuit of ports 1 and 2, the main
    // one the slurry line from port 3 to port 4.
    fluid_volume& water = contained_volume_secondary;
    fluid_volume& line = contained_volume;

    // The water circuit: the lower-pressure side feeds at half rate.
    const bool first_lower = p1 <= p2;
    fluid_volume moved = water_fresh_moved();
    if (fluid_1.is_connected())
        fluid_1.flow_to_environment(p.x, p.y, p.z, water_room(small_chamber, water), water, p2 - p1,
                                    first_lower ? 0.5f : 1.0f, false, false, all_fluids_mask, moved);
    moved = water_fresh_moved();
    if (fluid_2.is_connected())
        fluid_2.flow_to_environment(p.x, p.y, p.z, water_room(small_chamber, water), water, p1 - p2,
                                    first_lower ? 1.0f : 0.5f, false, false, all_fluids_mask, moved);

    moved = water_fresh_moved();
    if (fluid_3.is_connected())
        fluid_3.flow_to_environment(p.x, p.y, p.z, water_room(small_chamber, line), line, p4, 1.0f, true, false,
                                    all_fluids_mask, moved);
    // Both ingredients must be there before either is touched, so neither goes negative. Five
    // parts of slurry use up one part of fresh water.
    if (line.vol[fluid_type_saturated_slurry] >= 0.005f && water.vol[fluid_type_fresh_water] >= 0.001f)
    {
        line.vol[fluid_type_saturated_slurry] -= 0.005f;
        line.vol[fluid_type_slurry] += 0.005f;
        water.vol[fluid_type_fresh_water] -= 0.001f;
        line.update_total();
        water.update_total();
    }
    // Saturated slurry is masked out of port 4, so it waits in the line until enough water has
    // come to convert it.
    moved = water_fresh_moved();
    if (fluid_4.is_connected())
        fluid_4.flow_to_environment(p.x, p.y, p.z, water_room(small_chamber, line), line, p3, 1.0f, false, true,
                                    all_fluids_mask & ~(1u << fluid_type_saturated_slurry), moved);
}

void c_scene_vehicle_component_water::update_distillation_port(const component_world_point& at)
{
    // The product is drawn straight from the surrounding compartment, so without one there is
    // nothing to collect.
    if (!fluid_1.is_connected() || compartment == nullptr)
        return;
    const mm_vec3_f64& p = at.position;
    // The height over the floor chooses the product: light fractions rise highest.
    const float h = float(p.y) - compartment->bottom;
    // The limits are strict and tested from the top down. A port 3 units above the bottom fails
    // the first test, passes the second and collects diesel.
    if (h > 7.9f)
        collect_mask = 1u << fluid_type_jet_fuel;
    else if (h > 1.9f)
        collect_mask = 1u << fluid_type_diesel;
    else
        collect_mask = 1u << fluid_type_oil;
    fluid_volume& contents = compartment->contents;
    fluid_volume moved = water_fresh_moved();
    fluid_1.flow_to_environment(p.x, p.y, p.z, water_room(compartment->capacity(), contents), contents, 1.0f, 0.2f,
                                false, true, collect_mask, moved);
    // The total comes before refresh_fill, as the compartment's contents were changed directly
    // through the reference.
    contents.update_total();
    compartment->refresh_fill();
}

void c_scene_vehicle_component_water::update_separator(const component_world_point& at)
{
    // Friction takes one percent per update, so an undriven rotor falls from 100 to 99 and onward.
    rotor_speed *= 0.99f;
    if (torque_value.island != nullptr)
    {
        // The slowed speed is offered as demand before the island's flow replaces it. Without an
        // island the rotor just coasts down.
        torque_value.mass = 150.0f;
        torque_value.demand = rotor_speed;
        rotor_speed = torque_value.flow;
    }
    // The inner and outer stores can each hold one unit per voxel.
    const float capacity = get_voxel_count();
    const mm_vec3_f64& p = at.position;
    const float p2 = pressure_at(fluid_2, p);
    const float p3 = pressure_at(fluid_3, p);
    fluid_volume& inner = contained_volume;
    fluid_volume& outer = contained_volume_secondary;

    fluid_volume moved = water_fresh_moved();
    // The inlet works against the mean of the two outlet pressures.
    if (fluid_1.is_connected())
        fluid_1.flow_to_environment(p.x, p.y, p.z, water_room(capacity, inner), inner, (p2 + p3) * 0.5f, 1.0f, true,
                                    false, all_fluids_mask, moved);
    // Without port 2 the block still fills from port 1, but nothing is sorted or let out.
    if (!fluid_2.is_connected())
        return;
    moved = water_fresh_moved();
    if (!fluid_3.is_connected())
    {
        // With no third port there is no outer outlet, so the mixture passes on unsorted.
        fluid_2.flow_to_environment(p.x, p.y, p.z, water_room(capacity, inner), inner, p2, 1.0f, false, true,
                                    all_fluids_mask, moved);
        return;
    }

    // The densest type present, the higher index among equals; fresh water when empty.
    uint32_t pick = fluid_type_fresh_water;
    int32_t best_rank = -1;
    uint32_t present = 0;
    for (uint32_t t = 0; t < fluid_volume::fluid_type_count; ++t)
    {
        // Written as a negated test so that a NaN amount is skipped along with zero and negative
        // ones.
        if (!(inner.vol[t] > 0.0f))
            continue;
        ++present;
        // The >= lets a later type win a tie: with only types 1 and 2 present, both rank 2 and
        // type 2 is picked. Types 0 and 1 rank 3 and 2, so type 0 is picked.
        if (density_rank[t] >= best_rank)
        {
            best_rank = density_rank[t];
            pick = t;
        }
    }
    // A single fluid has nothing to be separated from and stays in the inner store.
    if (present >= 2)
    {
        // Speed 10 gives a share of 0.4, so 2 units of the picked fluid send 0.8 outward. From 25
        // up all of it moves, and a rotor turning backwards moves none.
        const float k = math_clamp_or_low(rotor_speed / 25.0f, 0.0f, 1.0f);
        const float amount = k * inner.vol[pick];
        inner.vol[pick] -= amount;
        outer.vol[pick] += amount;
        inner.update_total();
        outer.update_total();
    }
    // Each store's own total is used as its outlet pressure, so a fuller store pushes harder.
    fluid_2.flow_to_environment(p.x, p.y, p.z, water_room(capacity, inner), inner, inner.vol_total, 1.0f, false, true,
                                all_fluids_mask, moved);
    moved = water_fresh_moved();
    fluid_3.flow_to_environment(p.x, p.y, p.z, water_room(capacity, outer), outer, outer.vol_total, 1.0f, false, true,
                                all_fluids_mask, moved);
}
