/*
 * Runs the water exchange of compute_forces through hull openings and checks volumes, temperatures
 * and spills afterwards. Three tests build their hulls from boxes and panels with the fixture; the
 * last one assembles compartments and an opening by hand to get a shape without height. The sea is
 * put far above or far below the hull to set the direction of flow, and contents are written
 * straight into the compartments before the first step. What leaves a compartment is looked for in
 * its neighbour or in the flat world's oil and source records.
 */
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "tests/support/flat_world.h"
#include "tests/support/hull_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using box = std::pair<mm_vec3_s32, mm_vec3_s32>;

// A 2 × 2 × 2 compartment with a panel in its +z wall to the outside; `lying` turns the body
// so that the panel is its ceiling.
struct open_compartment
{
    explicit open_compartment(bool lying = false)
    {
        f.add_box({0, 0, 0}, {3, 3, 3}, {box{{1, 1, 1}, {2, 2, 3}}});
        seal = add_panel(f, {1, 1, 2});
        f.build();
        EXPECT_EQ(f.body.hull.get_compartment_count(), 1u);
        EXPECT_EQ(f.body.hull.openings.size(), 1u);
        if (lying)
        {
            // Body z up, body y to -z.
            transform.m[5] = 0.0;
            // Matrices are stored by columns: elements 4 to 6 say where body y goes, here (0, 0,
            // -1), and elements 8 to 10 where body z goes, here (0, 1, 0). The panel's +z normal
            // therefore points up.
            transform.m[9] = 1.0;
            transform.m[6] = -1.0;
            transform.m[10] = 0.0;
        }
        f.body.hull.world_transform = transform;
    }

    c_vehicle_compartment& compartment() { return *f.body.hull.get_compartment(0); }

    void tick(uint32_t count = 1)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            // The forces are computed at the current tick and the clock moves on afterwards, so
            // the first step runs at the clock's starting value.
            f.body.hull.compute_forces(world.services);
            ++world.clock.ticks;
        }
    }

    hull_fixture f;
    vehicle_door_seal* seal = nullptr;
    mm_mat4_f64 transform;
    flat_world world;
};

bool finite(const c_vehicle_compartment& c)
{
    // A single NaN or infinity in the fill, the totals or one of the volume slots makes the result
    // false.
    bool ok = std::isfinite(c.fill) && std::isfinite(c.contents.vol_total) && std::isfinite(c.contents.temp) &&
              std::isfinite(c.contents.rad);
    for (float v : c.contents.vol)
        ok = ok && std::isfinite(v);
    return ok;
}

} // namespace

TEST(hull_opening_exchange, sea_flows_in_through_an_open_panel_and_not_a_closed_one)
{
    for (bool open : {false, true})
    {
        open_compartment o;
        o.seal->is_open = open ? 1 : 0;
        // A sea at 10 stands far above the hull, which is less than a metre high, so the panel
        // stays under water for the whole run.
        o.world.ocean.sea_height = 10.0;
        o.world.environment.temperature = 4.0f;
        o.world.oil.oil = 10.0f;
        o.tick(40);
        const c_vehicle_compartment& c = o.compartment();
        if (!open)
        {
            // Exact zeros are expected, since a closed panel must not let even a rounding-sized
            // amount through.
            EXPECT_EQ(c.contents.vol_total, 0.0f);
            EXPECT_EQ(c.fill, 0.0f);
            EXPECT_EQ(o.world.oil.oil, 10.0f);
            continue;
        }
        // 1 × 1 × 15.625 / 60 a tick at most, half the room left at most.
        EXPECT_GT(c.contents.vol[6], 0.0f);
        // Over 40 ticks the bound comes to 40 × 15.625 / 60, about 10.42; the small addition
        // allows for float rounding.
        EXPECT_LE(c.contents.vol[6], 40.0f * 15.625f / 60.0f + 1e-4f);
        // Oil comes in with the sea in proportion and leaves the spill.
        EXPECT_GT(c.contents.vol[5], 0.0f);
        EXPECT_NEAR(o.world.oil.oil, 10.0f - c.contents.vol[5], 1e-4f);
        // Slots 5 and 6 must make up the whole total, so no other content may appear with the
        // inflow.
        EXPECT_NEAR(c.contents.vol_total, c.contents.vol[5] + c.contents.vol[6], 1e-4f);
        EXPECT_NEAR(c.fill, c.contents.vol_total / c.capacity(), 1e-6f);
        // The inflow is blended towards the outside temperature.
        EXPECT_LT(c.contents.temp, 20.0f);
        // Staying above 4 shows that the inflow is mixed in and does not simply overwrite the
        // compartment's temperature.
        EXPECT_GT(c.contents.temp, 4.0f);
    }
}

TEST(hull_opening_exchange, outflow_through_a_panel_above_the_water_inside_moves_nothing)
{
    open_compartment o(true);
    c_vehicle_compartment& c = o.compartment();
    // The slot, the total and the fill describe the same water and are set together, because
    // writing one of them does not update the others.
    c.contents.vol[1] = 5.0f;
    c.contents.vol_total = 5.0f;
    c.fill = 5.0f / c.capacity();
    c.contents.rad = 1.0f;
    // With the sea far below, flow could only go outwards, and the panel in the ceiling is above
    // the 5 units of liquid inside.
    o.world.ocean.sea_height = -10.0;
    o.tick(10);
    EXPECT_EQ(c.contents.vol_total, 5.0f);
    EXPECT_EQ(o.world.oil.oil, 0.0f);
    EXPECT_EQ(o.world.sources.accumulated, 0.0f);

    // Upright, the panel reaches down into the water inside: it drains, and the spilled
    // diesel and the contamination go out into the world.
    open_compartment upright;
    c_vehicle_compartment& d = upright.compartment();
    d.contents.vol[1] = 5.0f;
    d.contents.vol_total = 5.0f;
    d.fill = 5.0f / d.capacity();
    d.contents.rad = 1.0f;
    upright.world.ocean.sea_height = -10.0;
    upright.tick(1);
    const float drained = 5.0f - d.contents.vol_total;
    EXPECT_GT(drained, 0.0f);
    // The diesel leaves slot 1 but is counted as oil outside, unit for unit.
    EXPECT_NEAR(upright.world.oil.oil, drained, 1e-5f);
    // The amount given to the sources is compared with the volume still inside after the tick, not
    // with the volume drained. The contamination level is 1, so the two numbers can be compared
    // without a factor.
    EXPECT_NEAR(upright.world.sources.accumulated, d.contents.vol_total, 1e-5f);
}

TEST(hull_opening_exchange, water_levels_meet_between_two_compartments)
{
    hull_fixture f;
    f.add_box({0, 0, 0}, {3, 3, 6}, {box{{1, 1, 1}, {2, 2, 5}}});
    // The panel at z = 2 splits the cavity into layers 1 to 2 and 3 to 5. It is not opened here,
    // so the test relies on add_panel leaving it open.
    add_panel(f, {1, 1, 2});
    f.build();
    c_vehicle_hull_model& hull = f.body.hull;
    ASSERT_EQ(hull.get_compartment_count(), 2u);
    c_vehicle_compartment& a = *hull.get_compartment(0);
    c_vehicle_compartment& b = *hull.get_compartment(1);
    a.contents.vol[6] = a.capacity() * 0.8f;
    a.contents.vol_total = a.contents.vol[6];
    a.contents.temp = 40.0f;
    a.fill = 0.8f;
    flat_world world;
    world.ocean.sea_height = -10.0;
    const float total = a.contents.vol_total;
    // At 60 ticks a second this is ten seconds of flow, enough for the levels to settle.
    for (int i = 0; i < 600; ++i)
        hull.compute_forces(world.services);
    EXPECT_NEAR(a.contents.vol_total + b.contents.vol_total, total, 1e-3f);
    EXPECT_GT(b.contents.vol[6], 0.0f);
    EXPECT_GT(b.contents.temp, 20.0f);
    // Fill is a share of the compartment's height, so it is turned into a world height before
    // comparing. A compartment from 0 to 0.5 that is 0.8 full has its level at 0.4.
    const float level_a = a.bottom + (a.top - a.bottom) * a.fill;
    const float level_b = b.bottom + (b.top - b.bottom) * b.fill;
    EXPECT_NEAR(level_a, level_b, 0.02f);
}

// A compartment whose box lies in one layer has no height; water through its opening must
// still stay finite, in and out, alone and beside another compartment.
TEST(hull_opening_exchange, compartment_without_height_stays_finite)
{
    // The high sea pushes water in and the low one lets it out, so both directions meet the
    // missing height.
    for (float sea : {10.0f, -10.0f})
    {
        for (bool pair : {false, true})
        {
            c_vehicle_hull_model hull;
            flat_world world;
            world.ocean.sea_height = sea;
            vehicle_door_seal door;
            door.length_1 = 2;
            door.length_2 = 2;
            door.is_open = 1;
            auto* flat = new c_vehicle_compartment();
            flat->surfaces.min = {0, 0, 0};
            // The lowest and highest y are the same layer, which makes the height zero; a division
            // by it would give infinity or NaN.
            flat->surfaces.max = {3, 0, 3};
            flat->surfaces.volume = 1.5625f;
            flat->contents.vol[6] = 1.0f;
            flat->contents.vol_total = 1.0f;
            flat->fill = 1.0f / 1.5625f;
            hull.compartments.push_back_owned(flat);
            auto* opening = new c_vehicle_compartment_opening();
            opening->door = &door;
            opening->first = flat;
            // Bit 0 of the index picks x and bit 1 picks z, giving a flat square at y = 0; index
            // 2, for example, gives (0, 0, 0.25).
            for (int i = 0; i < 4; ++i)
                opening->corners[i] = {0.25f * float(i & 1), 0.0f, 0.25f * float(i >> 1)};
            if (pair)
            {
                auto* other = new c_vehicle_compartment();
                // This compartment lies directly beneath the flat one, in layers -4 to -1, so the
                // opening between them is horizontal.
                other->surfaces.min = {0, -4, 0};
                other->surfaces.max = {3, -1, 3};
                other->surfaces.volume = 20.0f;
                hull.compartments.push_back_owned(other);
                opening->second = other;
            }
            hull.openings.push_back_owned(opening);
            for (int i = 0; i < 30; ++i)
                hull.compute_forces(world.services);
            for (c_vehicle_compartment* c : hull.compartments)
            {
                EXPECT_TRUE(finite(*c)) << sea << " " << pair;
                EXPECT_GE(c->fill, 0.0f);
                EXPECT_LE(c->fill, 1.0f);
            }
            for (const c_hull_force_record& r : hull.forces)
                EXPECT_TRUE(std::isfinite(r.force.y) && std::isfinite(r.point.y));
        }
    }
}
