/*
 * Checks how fluid moves between networks through passages and open ends. A network owns the
 * volume and a port acts on it: the caller puts a signed grant in flow, positive for out of the
 * port's network, and flow_to_slot or flow_to_environment moves no more than that. The amount goes
 * into moved with the same sign, and demand tells what the port asks for by pressure. Type masks,
 * one-way flags and the contents on both sides narrow the exchange further. Most tests set grants
 * by hand to isolate one limit; the last draws random cases and checks that no fluid is gained or
 * lost.
 */
#include "engine/foundation/math/mm_random.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Ten bits, with fluid type n at bit n; a cleared bit keeps that type from moving.
constexpr uint32_t all_types = 0x3FF;
constexpr uint32_t fresh_water = 0;
constexpr uint32_t diesel = 1;
constexpr uint32_t air = 3;

// Writes one type and leaves the others as they are. The total is stored apart from the amounts,
// so it has to be summed again after a write by hand.
void fill(fluid_volume& volume, uint32_t type, float amount, float temp = 20.0f)
{
    volume.vol[type] = amount;
    volume.vol_total = 0.0f;
    for (float v : volume.vol)
        volume.vol_total += v;
    volume.temp = temp;
}

// A port in a network of its own.
struct joined_port
{
    fluid_network network;
    c_vehicle_fluid_slot port;

    // Joining ties the port to this network's volume. The network is handed the port's address, so
    // a joined_port is used where it was made and not copied.
    joined_port() { network.add_slot(&port); }
};

TEST(fluid_exchange, pressure_follows_the_fill_and_the_liquid_below_the_mean_height)
{
    struct pressure_case
    {
        uint32_t type;
        float amount;
        double y;
        float pressure;
    };
    // An amount of 0.5 is the zero point: empty gives -998, 1.0 gives 998, and 1.5 gives no more
    // than that. Water adds 1 for each unit below the mean height, which is 0 here, so y = -3
    // gives 3 and y = 2 gives -2. For air the height changes nothing.
    const pressure_case cases[] = {
        {fresh_water, 0.5f, 0.0, 0.0f},    {fresh_water, 0.0f, 0.0, -998.0f}, {fresh_water, 1.0f, 0.0, 998.0f},
        {fresh_water, 1.5f, 0.0, 998.0f},  {fresh_water, 0.5f, -1.0, 1.0f},   {fresh_water, 0.5f, -3.0, 3.0f},
        {fresh_water, 0.5f, 2.0, -2.0f},   {air, 0.5f, -3.0, 0.0f},           {air, 0.5f, 5.0, 0.0f},
    };
    for (const pressure_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.amount << " at " << c.y);
        joined_port a;
        fill(a.network.volume, c.type, c.amount);
        EXPECT_NEAR(a.port.get_pressure(0.0, c.y, 0.0), c.pressure, 1e-3f);
    }
}

TEST(fluid_exchange, a_passage_moves_only_matching_grants_up_to_the_smaller)
{
    struct grant_case
    {
        float grant_a;
        float grant_b;
        bool one_way;
        float moved; // out of A
    };
    // Fluid moves only if one side grants an outflow and the other an inflow, and the smaller
    // amount counts. In the first row A grants 0.2 out and B 0.05 in, so 0.05 moves and A ends at
    // 0.45, B at 0.55. Grants of -0.1 and 0.3 move 0.1 from B to A, which the one-way flag, open
    // from A to B, then stops.
    const grant_case cases[] = {
        {0.2f, -0.05f, false, 0.05f}, {0.05f, -0.2f, false, 0.05f}, {0.2f, 0.05f, false, 0.0f},
        {-0.2f, -0.05f, false, 0.0f}, {-0.1f, 0.3f, false, -0.1f},  {-0.1f, 0.3f, true, 0.0f},
        {0.1f, -0.3f, true, 0.1f},    {0.0f, -0.3f, false, 0.0f},
    };
    for (const grant_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.grant_a << " " << c.grant_b << " one way " << c.one_way);
        joined_port a;
        joined_port b;
        // Both networks start equally full, so neither runs out and only the grants decide.
        fill(a.network.volume, fresh_water, 0.5f);
        fill(b.network.volume, fresh_water, 0.5f);
        a.port.flow = c.grant_a;
        b.port.flow = c.grant_b;
        fluid_volume moved;
        a.port.flow_to_slot(b.port, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f, c.one_way, all_types, moved);
        EXPECT_FLOAT_EQ(a.network.volume.vol_total, 0.5f - c.moved);
        EXPECT_FLOAT_EQ(b.network.volume.vol_total, 0.5f + c.moved);
        // Each port counts from its own side, out being positive, so the two values are opposite.
        EXPECT_FLOAT_EQ(a.port.moved, c.moved);
        EXPECT_FLOAT_EQ(b.port.moved, -c.moved);
        // A grant is consumed whether or not anything moved.
        EXPECT_EQ(a.port.flow, 0.0f);
        EXPECT_EQ(b.port.flow, 0.0f);
    }
}

TEST(fluid_exchange, a_passage_asks_for_flow_towards_the_lower_pressure)
{
    joined_port a;
    joined_port b;
    fill(a.network.volume, fresh_water, 0.8f);
    fill(b.network.volume, fresh_water, 0.2f);
    fluid_volume moved;
    // No grant is set, so this call moves nothing and only works out the demand; the last check of
    // the test still finds 0.8 in A.
    a.port.flow_to_slot(b.port, 0, 0, 0, 0, 0, 0, 0.0f, 0.5f, false, all_types, moved);
    EXPECT_GT(a.port.demand, 0.0f);
    EXPECT_EQ(b.port.demand, -a.port.demand);

    // One way against the pressure asks for nothing.
    a.port.flow_to_slot(b.port, 0, 0, 0, 0, 0, 0, 0.0f, 0.5f, false, all_types, moved);
    // The call before left B with a demand that is not zero, so the 0 shows that this one replaced
    // it. B is the emptier side, and flow from B to A would run against the pressure.
    b.port.flow_to_slot(a.port, 0, 0, 0, 0, 0, 0, 0.0f, 0.5f, true, all_types, moved);
    EXPECT_EQ(b.port.demand, 0.0f);

    // Ports of one network exchange nothing.
    c_vehicle_fluid_slot same;
    a.network.add_slot(&same);
    // Matching grants that would move 0.2 between two networks; here both ports share one volume,
    // which must keep its 0.8.
    a.port.flow = 0.2f;
    same.flow = -0.2f;
    a.port.flow_to_slot(same, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f, false, all_types, moved);
    EXPECT_FLOAT_EQ(a.network.volume.vol_total, 0.8f);
}

// The steps build on each other: the network holds 0.5 at first, then 0.3, 0.25 and 0 after the
// outflows, and 1.0 and 1.1 after the inflows.
TEST(fluid_exchange, an_open_end_moves_its_grant_within_the_limits)
{
    joined_port a;
    fill(a.network.volume, fresh_water, 0.5f);

    // Out only against a higher outside pressure: no demand, yet the granted flow still leaves.
    fluid_volume outside;
    a.port.flow = 0.2f;
    fluid_volume moved;
    // The fourth argument is the largest outflow, 500 the outside pressure, and the two flags
    // stand for out only and in only.
    a.port.flow_to_environment(0, 0, 0, 1.0f, outside, 500.0f, 1.0f, true, false, all_types, moved);
    EXPECT_EQ(a.port.demand, 0.0f);
    EXPECT_FLOAT_EQ(outside.vol_total, 0.2f);
    EXPECT_FLOAT_EQ(a.port.moved, 0.2f);

    // An outflow never takes more than the largest outflow, nor more than the network holds.
    a.port.flow = 0.2f;
    moved = fluid_volume();
    a.port.flow_to_environment(0, 0, 0, 0.05f, outside, 0.0f, 1.0f, false, false, all_types, moved);
    EXPECT_FLOAT_EQ(a.port.moved, 0.05f);
    a.port.flow = 5.0f;
    moved = fluid_volume();
    // Grant and limit are both far above the 0.5 - 0.2 - 0.05 = 0.25 that is left, so exactly that
    // leaves and the network ends empty, not negative.
    a.port.flow_to_environment(0, 0, 0, 10.0f, outside, 0.0f, 1.0f, false, false, all_types, moved);
    EXPECT_FLOAT_EQ(a.port.moved, 0.25f);
    EXPECT_FLOAT_EQ(a.network.volume.vol_total, 0.0f);

    // An inflow brings at most 1.0, and at most what the outside holds.
    fill(outside, fresh_water, 3.0f);
    a.port.flow = -4.0f;
    moved = fluid_volume();
    // The grant of 4 and the 3 outside both exceed the inflow limit, so 1.0 comes in and 2.0 stays
    // outside.
    a.port.flow_to_environment(0, 0, 0, 1.0f, outside, 0.0f, 1.0f, false, false, all_types, moved);
    EXPECT_FLOAT_EQ(a.port.moved, -1.0f);
    EXPECT_FLOAT_EQ(outside.vol_total, 2.0f);
    fill(outside, fresh_water, 0.1f);
    a.port.flow = -0.5f;
    moved = fluid_volume();
    // Of the 0.5 granted, the 1.0 allowed and the 0.1 held outside, the smallest decides.
    a.port.flow_to_environment(0, 0, 0, 1.0f, outside, 0.0f, 1.0f, false, false, all_types, moved);
    EXPECT_FLOAT_EQ(a.port.moved, -0.1f);

    // Out only refuses a negative grant; in only a positive one.
    a.port.flow = -0.5f;
    fill(outside, fresh_water, 1.0f);
    moved = fluid_volume();
    a.port.flow_to_environment(0, 0, 0, 1.0f, outside, 0.0f, 1.0f, true, false, all_types, moved);
    EXPECT_EQ(a.port.moved, 0.0f);
    a.port.flow = 0.5f;
    a.port.flow_to_environment(0, 0, 0, 1.0f, outside, 0.0f, 1.0f, false, true, all_types, moved);
    EXPECT_EQ(a.port.moved, 0.0f);
}

TEST(fluid_exchange, masked_types_keep_their_volumes_and_the_others_move_by_the_same_share)
{
    joined_port a;
    joined_port b;
    a.network.volume.vol[fresh_water] = 0.2f;
    a.network.volume.vol[diesel] = 0.2f;
    a.network.volume.vol[air] = 0.4f;
    a.network.volume.vol_total = 0.8f;
    // The grant of 0.4 is half of the total of 0.8, with the masked diesel counted in. Water gives
    // 0.1 and air 0.2, so 0.3 moves: the share that diesel would have given is not made up by the
    // others.
    a.port.flow = 0.4f;
    b.port.flow = -0.4f;
    fluid_volume moved;
    uint32_t no_diesel = all_types & ~(1u << diesel);
    a.port.flow_to_slot(b.port, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f, false, no_diesel, moved);
    // Half of the contents: half of each type that may move.
    EXPECT_FLOAT_EQ(a.network.volume.vol[fresh_water], 0.1f);
    EXPECT_FLOAT_EQ(a.network.volume.vol[air], 0.2f);
    EXPECT_FLOAT_EQ(a.network.volume.vol[diesel], 0.2f);
    EXPECT_FLOAT_EQ(b.network.volume.vol[diesel], 0.0f);
    EXPECT_FLOAT_EQ(b.network.volume.vol_total, 0.3f);
    EXPECT_FLOAT_EQ(moved.vol[air], 0.2f);
    EXPECT_FLOAT_EQ(a.port.moved, 0.3f);
}

TEST(fluid_exchange, temperatures_mix_by_the_volumes_that_meet)
{
    // Into an empty network the moved fluid brings its own temperature.
    joined_port a;
    joined_port b;
    fill(a.network.volume, fresh_water, 0.4f, 80.0f);
    a.port.flow = 0.2f;
    b.port.flow = -0.2f;
    fluid_volume moved;
    a.port.flow_to_slot(b.port, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f, false, all_types, moved);
    // The empty side has no weight in the mix, so its own initial temperature must not pull the
    // result below 80.
    EXPECT_FLOAT_EQ(b.network.volume.temp, 80.0f);

    // Equal volumes meet halfway.
    joined_port c;
    fill(c.network.volume, fresh_water, 0.2f, 20.0f);
    a.port.flow = 0.2f;
    c.port.flow = -0.2f;
    moved = fluid_volume();
    // A still holds 0.2 at 80 after the first move, and C has 0.2 at 20: (0.2 * 80 + 0.2 * 20) /
    // 0.4 = 50.
    a.port.flow_to_slot(c.port, 0, 0, 0, 0, 0, 0, 0.0f, 1.0f, false, all_types, moved);
    EXPECT_FLOAT_EQ(c.network.volume.temp, 50.0f);

    // So does an open end drawing in.
    fluid_volume outside;
    fill(outside, fresh_water, 1.0f, 0.0f);
    c.port.flow = -0.4f;
    moved = fluid_volume();
    // C now holds 0.4 at 50 and draws in 0.4 at 0, which gives 25.
    c.port.flow_to_environment(0, 0, 0, 1.0f, outside, 0.0f, 1.0f, false, false, all_types, moved);
    EXPECT_FLOAT_EQ(c.network.volume.temp, 25.0f);
}

TEST(fluid_exchange, random_exchanges_conserve_every_fluid_type_and_leave_no_negative_volume)
{
    mm_random random;
    // A fixed start makes a build draw the same cases on each run, so a failing round can be found
    // again by its number.
    random.state = 52;
    auto draw = [&random](float lo, float hi) { return random.next_float(lo, hi); };
    for (int round = 0; round < 2000; ++round)
    {
        joined_port a;
        joined_port b;
        fluid_volume outside;
        for (fluid_volume* volume : {&a.network.volume, &b.network.volume, &outside})
        {
            volume->vol_total = 0.0f;
            for (float& v : volume->vol)
            {
                // About one type in three is left empty, so that missing types and small totals
                // are met often.
                v = random.next() % 3 == 0 ? 0.0f : draw(0.0f, 0.2f);
                volume->vol_total += v;
            }
        }
        // Summed in double, so the rounding of the check itself stays far below the tolerance of
        // 1e-6.
        double before[fluid_volume::fluid_type_count];
        for (uint32_t t = 0; t < fluid_volume::fluid_type_count; ++t)
            before[t] = double(a.network.volume.vol[t]) + b.network.volume.vol[t] + outside.vol[t];

        uint32_t mask = uint32_t(random.next()) & all_types;
        // Grants reach 1.5 either way and may exceed what was drawn, so the limits of the contents
        // are tested as well.
        a.port.flow = draw(-1.5f, 1.5f);
        b.port.flow = draw(-1.5f, 1.5f);
        fluid_volume moved;
        // Even rounds use a passage, odd ones an open end. The sums cover all three volumes in
        // both cases, so a change to the one that takes no part would show too.
        if (round % 2 == 0)
            a.port.flow_to_slot(b.port, 0, draw(-2, 2), 0, 0, draw(-2, 2), 0, draw(-5, 5), draw(0, 1),
                                random.next() % 2 == 0, mask, moved);
        else
            a.port.flow_to_environment(0, draw(-2, 2), 0, draw(0, 1), outside, draw(-20, 20), draw(0, 1),
                                       random.next() % 2 == 0, random.next() % 2 == 0, mask, moved);

        for (uint32_t t = 0; t < fluid_volume::fluid_type_count; ++t)
        {
            double after = double(a.network.volume.vol[t]) + b.network.volume.vol[t] + outside.vol[t];
            ASSERT_NEAR(after, before[t], 1e-6) << "round " << round << " type " << t;
            for (const fluid_volume* volume : {&a.network.volume, &b.network.volume, &outside})
            {
                ASSERT_GE(volume->vol[t], 0.0f);
                // Mixing by volume divides by the sum of the volumes; where that sum is zero, the
                // temperature must still be a finite number.
                ASSERT_TRUE(std::isfinite(volume->temp));
            }
        }
    }
}

} // namespace
