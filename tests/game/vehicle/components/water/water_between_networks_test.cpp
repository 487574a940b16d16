/*
 * Puts single fluid blocks through their ticks and checks what they move between the networks at
 * their ports. A test defines a block kind in a water_block_rig, adds it, joins its ports to
 * networks filled with set amounts per fluid type, writes the controls straight into the block's
 * fields and ticks the rig. A positive demand on port 1 means fluid presses into the block there,
 * a negative one that it leaves. The networks live in the rig's group, so the references from
 * rig.network() show the new volumes after a tick. The last test compares the fluid in networks
 * and stores before and after a long run.
 */
#include "engine/audio/audio_sound_table.h"
#include "game/vehicle/framework/fluids/e_fluid_type.h"
#include "game/vehicle/body/hull/c_vehicle_compartment.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"

#include "support/generated_sounds_fixture.h"
#include "support/water_block_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Fluid blocks between real networks that a group balances each tick.

namespace
{

using water = c_scene_vehicle_component_water;


// The demand follows the cube of the opening: 0.5 * 0.5 * 0.5 = 0.125. Measuring one valve against
// another under equal fills keeps the check free of the flow constants.
TEST(water_between_networks, a_variable_valve_half_open_passes_an_eighth)
{
    water_block_rig rig;
    // Neither valve is wired to an electric network, so this setting takes the place of a charged
    // battery.
    game_settings_get_game_mode_settings().infinite_batteries = true;
    const component_definition& definition =
        rig.define(water::water_valve_variable, {.fluids = 2, .number_inputs = 1, .electric = true});
    water* full = rig.add(definition, {0, 0, 0});
    water* half = rig.add(definition, {0, 0, 2});
    for (water* valve : {full, half})
    {
        // Each valve gets two networks of its own; with shared ones, the flow through one valve
        // would change the pressure the other sees.
        rig.join(rig.network({{fluid_type_fresh_water, 0.8f}}), valve->fluid_1);
        rig.join(rig.network({{fluid_type_fresh_water, 0.1f}}), valve->fluid_2);
    }
    full->input_pivot.value = 1.0f;
    half->input_pivot.value = 0.5f;
    rig.tick();
    // The full valve's demand is the divisor below, so a zero has to stop the test here.
    ASSERT_GT(full->fluid_1.demand, 0.0f);
    EXPECT_FLOAT_EQ(half->fluid_1.demand / full->fluid_1.demand, 0.125f);
    // What is drawn at port 1 is handed out at port 2 within the same tick, hence equal size and
    // opposite sign.
    EXPECT_FLOAT_EQ(half->fluid_2.demand, -half->fluid_1.demand);
}

// The switch is copied into input_activate only while there is charge. The test opens the valve
// with power, takes the power away, and then gives it back to see the waiting input take effect.
TEST(water_between_networks, an_on_off_valve_without_charge_keeps_its_state)
{
    water_block_rig rig;
    water* valve =
        rig.add(rig.define(water::water_valve_on_off, {.fluids = 2, .on_off_input = true, .electric = true}));
    rig.join(rig.network({{fluid_type_fresh_water, 0.8f}}), valve->fluid_1);
    rig.join(rig.network(), valve->fluid_2);
    rig.wire(valve->input_electric, 1.0f);
    valve->input_switch.value = true;
    rig.tick();
    EXPECT_TRUE(valve->input_activate);
    EXPECT_GT(valve->fluid_1.demand, 0.0f);
    const float charge = rig.store().charge;
    EXPECT_LT(charge, 1.0f) << "the valve draws while powered";

    // The charge goes in the same step as the switch, so the valve never sees the off input with
    // power. It must stay open and keep passing fluid for all five ticks.
    rig.store().charge = 0.0f;
    valve->input_switch.value = false;
    rig.tick(5);
    EXPECT_TRUE(valve->input_activate) << "the input is ignored without charge";
    EXPECT_GT(valve->fluid_1.demand, 0.0f);

    // The switch is still off from before, so one powered tick is enough to close the valve, and a
    // closed valve's demand is exactly 0.
    rig.store().charge = 1.0f;
    rig.tick();
    EXPECT_FALSE(valve->input_activate);
    EXPECT_EQ(valve->fluid_1.demand, 0.0f);
}

// Damage does not block these kinds. For the manual valve it even overrides the handle: closed and
// intact it holds the fluid back, closed with damage 1 it lets it through.
TEST(water_between_networks, damaged_valves_and_filters_pass_fluid)
{
    water_block_rig rig;
    struct
    {
        int32_t kind;
        uint32_t damage;
        bool closed;
        bool passes;
    } rows[] = {
        {water::water_valve_flow, 2, false, true},
        {water::water_filter_deprecated, 2, false, true},
        {water::water_valve_manual, 0, true, false},
        {water::water_valve_manual, 1, true, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.kind);
        // The x cell comes from the number of blocks already added, giving 0, 2, 4 and 6, so the
        // blocks do not overlap. Adding them in table order also lets rig.blocks[i] stand for
        // rows[i] below.
        water* valve = rig.add(rig.define(row.kind, {.fluids = 2}), {int32_t(rig.blocks.size()) * 2, 0, 0});
        rig.join(rig.network({{fluid_type_fresh_water, 0.8f}}), valve->fluid_1);
        rig.join(rig.network(), valve->fluid_2);
        valve->damage = row.damage;
        valve->input_interactive = !row.closed;
    }
    rig.tick(20);
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(rows[i].kind);
        // The second network started empty, so any fresh water in it must have come through the
        // block.
        EXPECT_EQ(rig.blocks[i]->fluid_2.island->volume.vol[fluid_type_fresh_water] > 0.0f, rows[i].passes);
    }
}

// The number of joined ports decides what may leave. The first tank has port 1 alone and must give
// up its air but none of its diesel; the second has both ports joined and lets diesel run through
// to the far side.
TEST(water_between_networks, a_compressed_tank_with_one_port_passes_only_gases)
{
    water_block_rig rig;
    const component_definition& definition = rig.define(water::water_compressed_tank, {.fluids = 2}, 1);
    water* one = rig.add(definition, {0, 0, 0});
    water* two = rig.add(definition, {0, 0, 2});
    // Equal amounts of a liquid and a gas are stored, so the outcome depends on the type and not
    // on which of the two there is more of.
    one->contained_volume.vol[fluid_type_diesel] = 1.0f;
    one->contained_volume.vol[fluid_type_air] = 1.0f;
    one->contained_volume.update_total();
    fluid_network& outside = rig.network();
    rig.join(outside, one->fluid_1);
    rig.join(rig.network({{fluid_type_diesel, 0.9f}}), two->fluid_1);
    fluid_network& beyond = rig.network();
    rig.join(beyond, two->fluid_2);
    rig.tick(200);
    EXPECT_GT(outside.volume.vol[fluid_type_air], 0.0f);
    EXPECT_EQ(outside.volume.vol[fluid_type_diesel], 0.0f);
    EXPECT_GT(beyond.volume.vol[fluid_type_diesel], 0.0f) << "with both ports any fluid passes";
}

TEST(water_between_networks, a_tank_with_one_port_presents_its_fill_as_pressure)
{
    water_block_rig rig;
    const component_definition& definition = rig.define(water::water_tank, {.fluids = 2, .number_outputs = 1}, 64);
    water* empty = rig.add(definition, {0, 0, 0});
    water* full = rig.add(definition, {0, 0, 8});
    // Air up to the capacity is a fill of 1, which the tank presents as pressure 1; the other tank
    // stays at fill 0 and pressure 0.
    full->contained_volume.vol[fluid_type_air] = full->get_tank_capacity();
    full->contained_volume.update_total();
    // Half-full air networks stand at pressure 0.
    rig.join(rig.network({{fluid_type_air, 0.5f}}), empty->fluid_1);
    rig.join(rig.network({{fluid_type_air, 0.5f}}), full->fluid_1);
    rig.tick();
    // Pressure 0 on both sides leaves nothing to balance.
    EXPECT_EQ(empty->fluid_1.demand, 0.0f);
    // Pressure 1 outside: half the difference of the compressed pressures 0.5 and 2/3.
    EXPECT_NEAR(full->fluid_1.demand, 0.5f * (0.5f - (1.0f - 1.0f / 3.0f)), 1e-6f);
    // The output gives the contents of the full tank as 1000 for this definition of size 64.
    EXPECT_FLOAT_EQ(full->output_measure.value, 1000.0f);
}

TEST(water_between_networks, an_overfull_tank_takes_nothing_from_a_full_network_and_loses_nothing_to_it)
{
    water_block_rig rig;
    water* tank = rig.add(rig.define(water::water_tank, {.fluids = 2, .number_outputs = 1}));
    // A tank's contents may exceed its capacity (a smaller block in the file, a spawn fill).
    tank->contained_volume.vol[fluid_type_fresh_water] = 2.0f * tank->get_tank_capacity();
    tank->contained_volume.update_total();
    // By the formula the pressure sensor test uses, 1 / (1 - fill) - 2, a fill of 0.99 is a
    // pressure of about 98, enough to outweigh even a tank filled to twice its capacity.
    fluid_network& full = rig.network({{fluid_type_fresh_water, 0.99f}});
    rig.join(full, tank->fluid_1);
    rig.tick(30);
    // Without this demand the unchanged volumes below would prove nothing. The network presses
    // inward, yet the tank has no room, and the missing room must not turn into a negative
    // transfer that pushes fluid back out.
    ASSERT_GT(tank->fluid_1.demand, 0.0f) << "the network still presses toward the tank";
    EXPECT_FLOAT_EQ(full.volume.vol[fluid_type_fresh_water], 0.99f);
    EXPECT_FLOAT_EQ(tank->contained_volume.vol[fluid_type_fresh_water], 2.0f * tank->get_tank_capacity());
}

TEST(water_between_networks, a_radiator_without_both_ports_keeps_its_temperature)
{
    water_block_rig rig;
    water* radiator = rig.add(rig.define(water::water_radiator, {.fluids = 2, .number_outputs = 1}));
    radiator->contained_volume.vol[fluid_type_fresh_water] = 1.0f;
    radiator->contained_volume.update_total();
    radiator->contained_volume.temp = 80.0f;
    // With only port 1 joined the stored water must not cool at all, so the temperature is
    // compared exactly after 50 ticks.
    rig.join(rig.network({{fluid_type_fresh_water, 0.5f}}), radiator->fluid_1);
    rig.tick(50);
    EXPECT_EQ(radiator->contained_volume.temp, 80.0f);
    // A radiator's measure output carries the temperature of its store, not an amount.
    EXPECT_EQ(radiator->output_measure.value, 80.0f);

    rig.join(rig.network({{fluid_type_fresh_water, 0.5f}}), radiator->fluid_2);
    rig.tick(50);
    EXPECT_LT(radiator->contained_volume.temp, 80.0f) << "joined on both sides it cools toward the air";
}

// A separator moves fluid from its main store to the secondary one by density. In the slurry row
// the denser fluid is also the smaller amount, 0.25 against 0.5, so picking the larger amount
// would fail.
TEST(water_between_networks, a_separator_moves_the_densest_of_two_fluids)
{
    water_block_rig rig;
    struct
    {
        const char* name;
        std::vector<std::pair<uint32_t, float>> contents;
        // The type expected in the secondary store; -1 matches no type, so a store holding a
        // single fluid must leave the secondary one empty.
        int32_t moved;
    } rows[] = {
        {"fresh and sea water", {{fluid_type_fresh_water, 0.5f}, {fluid_type_sea_water, 0.5f}}, int32_t(fluid_type_sea_water)},
        {"slurry and oil", {{fluid_type_oil, 0.5f}, {fluid_type_slurry, 0.25f}}, int32_t(fluid_type_slurry)},
        {"one fluid", {{fluid_type_oil, 0.5f}}, -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A rig per row keeps the stores and networks of one mixture out of the next.
        water_block_rig each;
        water* separator = each.add(each.define(water::water_centrifugal_separator, {.fluids = 3, .torque = true}, 2));
        for (const auto& [type, amount] : row.contents)
            separator->contained_volume.vol[type] = amount;
        separator->contained_volume.update_total();
        each.join(each.network(), separator->fluid_2);
        each.join(each.network(), separator->fluid_3);
        // Spun to full speed: everything of the densest type moves at once.
        separator->rotor_speed = 2600.0f;
        each.tick();
        for (uint32_t t = 0; t < fluid_volume::fluid_type_count; ++t)
        {
            SCOPED_TRACE(t);
            // The amount the row put in for this type, 0 for types it does not list.
            float original = 0.0f;
            for (const auto& [type, amount] : row.contents)
                if (type == t)
                    original = amount;
            // The whole amount moves in one tick, so exact equality holds: 0.5 of sea water in the
            // first row, 0.25 of slurry in the second, and 0 for the types left behind.
            EXPECT_EQ(separator->contained_volume_secondary.vol[t], int32_t(t) == row.moved ? original : 0.0f);
        }
    }
}

// The height picks a single product. The rows pin the edge of the jet fuel band: 8.0 still gives
// jet fuel while 7.9 gives diesel, and 1.9 and 0.5 both give oil.
TEST(water_between_networks, a_distillation_port_draws_by_its_height_over_the_floor)
{
    struct
    {
        float height;
        uint32_t product;
    } rows[] = {{8.0f, fluid_type_jet_fuel}, {7.9f, fluid_type_diesel}, {1.9f, fluid_type_oil}, {0.5f, fluid_type_oil}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.height);
        water_block_rig rig;
        water* port = rig.add(rig.define(water::water_distillation_port, {.fluids = 1}));
        c_vehicle_compartment compartment;
        compartment.surfaces.volume = 10.0f;
        // The height is set by moving the floor and not the port: a bottom of -7.9 leaves the port
        // 7.9 above it.
        compartment.bottom = -row.height;
        compartment.contents.vol[fluid_type_oil] = 2.0f;
        compartment.contents.vol[fluid_type_diesel] = 2.0f;
        compartment.contents.vol[fluid_type_jet_fuel] = 2.0f;
        compartment.contents.update_total();
        port->compartment = &compartment;
        // Half filled with air, the line has room left to take up the product.
        fluid_network& line = rig.network({{fluid_type_air, 0.5f}});
        rig.join(line, port->fluid_1);
        rig.tick(100);
        // The mask has one bit per fluid type, and exactly the product's bit may be set.
        EXPECT_EQ(port->collect_mask, 1u << row.product);
        EXPECT_GT(line.volume.vol[row.product], 0.0f);
        // The 2.0 of product is split between line and compartment with nothing lost; the other
        // two types must keep their 2.0 untouched.
        EXPECT_FLOAT_EQ(line.volume.vol[row.product] + compartment.contents.vol[row.product], 2.0f);
        for (uint32_t t : {fluid_type_oil, fluid_type_diesel, fluid_type_jet_fuel})
        {
            if (t != row.product)
            {
                EXPECT_EQ(compartment.contents.vol[t], 2.0f);
            }
        }
        // The fill has to follow the contents down from its starting ratio of 6 / 10 as the
        // product is drawn off.
        EXPECT_FLOAT_EQ(compartment.fill, compartment.contents.vol_total / 10.0f);
        // The compartment is declared after the rig and is destroyed before it, so the port must
        // let go of the pointer first.
        port->compartment = nullptr;
    }
}

TEST(water_between_networks, a_held_hand_pump_strokes_every_67_ticks)
{
    generated_sounds_fixture sounds;
    // The sound slots are loaded before the pump is attached and ticked, because the end of the
    // test expects pump_sound to hold a sound.
    for (uint32_t id = 111; id <= 113; ++id)
        sounds.bank.slots[id].assign(sounds.bank.get_sound(sounds.files, audio_sound_file_name(id)));
    water_block_rig rig;
    water* pump = rig.add(rig.define(water::water_pump_manual, {.fluids = 2}));
    // Both networks start at 0.6, so there is no pressure difference and a rise at port 2 can only
    // come from pumping.
    rig.join(rig.network({{fluid_type_fresh_water, 0.6f}}), pump->fluid_1);
    fluid_network& fed = rig.network({{fluid_type_fresh_water, 0.6f}});
    rig.join(fed, pump->fluid_2);
    pump->attach_runtime(&sounds.pool);
    rig.rig.update_args.sound_bank = &sounds.bank;
    // The input is set once and not cleared, which counts as holding the handle for the rest of
    // the test.
    pump->set_input_value(true, {});
    rig.tick(60);
    EXPECT_LT(pump->handle_blend.get(), 1.0f);
    rig.tick();
    EXPECT_EQ(pump->handle_blend.get(), 1.0f) << "the handle reaches its end after 60 ticks";

    std::vector<uint32_t> strokes;
    for (uint32_t tick = 0; tick < 400; ++tick)
    {
        const float before = pump->pump_phase;
        rig.tick();
        // The phase climbs during a stroke and falls back when the next one starts, so a drop
        // marks a finished stroke.
        if (pump->pump_phase < before)
            strokes.push_back(tick);
    }
    // Five strokes of at most 67 ticks take 335, which fits into 400 ticks even when the first
    // starts late.
    ASSERT_GE(strokes.size(), 5u);
    for (size_t i = 1; i < strokes.size(); ++i)
    {
        // The interval may come out one tick short of 67, so 66 is accepted as well.
        EXPECT_GE(strokes[i] - strokes[i - 1], 66u);
        EXPECT_LE(strokes[i] - strokes[i - 1], 67u);
    }
    EXPECT_TRUE(pump->pump_sound.holds_sound());
    EXPECT_GT(fed.volume.vol[fluid_type_fresh_water], 0.6f) << "the pump pushes toward port 2";
    pump->detach_runtime();
}

TEST(water_between_networks, an_unplugged_pressure_sensor_keeps_its_reading)
{
    water_block_rig rig;
    water* sensor = rig.add(rig.define(water::water_pressure_sensor, {.fluids = 1, .number_outputs = 1}));
    fluid_network& network = rig.network({{fluid_type_air, 0.9f}});
    rig.join(network, sensor->fluid_1);
    rig.tick();
    const float reading = sensor->output_measure.value;
    // A fill of 0.9 leaves 0.1 free, and 1 / 0.1 - 2 gives 8. By the same formula a half-full
    // network reads 0.
    EXPECT_NEAR(reading, 1.0f / 0.1f - 2.0f, 1e-3f);
    // The link is cut on both sides: the slot forgets its network, and the network's member list
    // no longer names the slot.
    sensor->fluid_1.island = nullptr;
    network.members.clear();
    rig.tick();
    EXPECT_EQ(sensor->output_measure.value, reading);
    // Damage wins over the kept reading: the sensor is still unplugged, but its output falls to 0.
    sensor->damage = 2;
    rig.tick();
    EXPECT_EQ(sensor->output_measure.value, 0.0f);
}

// Every fluid type over the networks and the block's stores.
struct fluid_totals
{
    // Doubles keep the rounding of many float additions well below the 1e-4 tolerance of the
    // comparison.
    double amount[fluid_volume::fluid_type_count] = {};
    double total() const
    {
        double sum = 0.0;
        for (double a : amount)
            sum += a;
        return sum;
    }
};

// Sums each type over the group's networks and both stores of the one block. It covers the whole
// rig only while that block is the only one holding fluid.
fluid_totals count_fluids(water_block_rig& rig, const water& block)
{
    fluid_totals totals;
    for (uint32_t t = 0; t < fluid_volume::fluid_type_count; ++t)
    {
        for (uint32_t n = 0; n < rig.group.fluid_networks.size(); ++n)
            totals.amount[t] += rig.group.fluid_networks.get(n)->volume.vol[t];
        totals.amount[t] += block.contained_volume.vol[t] + block.contained_volume_secondary.vol[t];
    }
    return totals;
}

TEST(water_between_networks, fluid_is_conserved_through_every_valve_filter_and_chamber)
{
    enum e_rule
    {
        // With each_type the amount of every fluid must stay the same. With total_only the block
        // may turn one type into another but the sum must hold. With slurry_costs_water the sum
        // drops by a fixed amount per conversion.
        each_type,
        total_only,
        slurry_costs_water,
    };
    struct
    {
        int32_t kind;
        int fluids;
        e_rule rule;
    } rows[] = {
        {water::water_valve_flow, 2, each_type},         {water::water_valve_on_off, 2, each_type},
        {water::water_valve_variable, 2, each_type},     {water::water_filter_deprecated, 2, each_type},
        {water::water_valve_manual, 2, each_type},       {water::water_filter, 2, each_type},
        {water::water_turbocharger, 2, each_type},       {water::water_pump_manual, 2, each_type},
        {water::water_tank, 2, each_type},               {water::water_compressed_tank, 2, each_type},
        {water::water_radiator, 2, each_type},           {water::water_heat_exchanger, 4, each_type},
        {water::water_intercooler, 4, each_type},        {water::water_air_exchanger, 4, each_type},
        {water::water_centrifugal_separator, 3, each_type}, {water::water_converter, 2, total_only},
        {water::water_desalinator, 2, total_only},       {water::water_slurry_filter, 4, slurry_costs_water},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.kind);
        water_block_rig rig;
        game_settings_get_game_mode_settings().infinite_batteries = true;
        // The definition offers switch, number input, electric and torque to every kind, and the
        // lines below set a value for each control, so whichever one a kind reads, it is not left
        // shut.
        water* block = rig.add(rig.define(row.kind, {.fluids = row.fluids, .on_off_input = true, .number_inputs = 1,
                                                     .electric = true, .torque = true},
                                          8));
        block->input_switch.value = true;
        block->input_pivot.value = 0.7f;
        block->input_interactive = true;
        block->rotor_speed = 30.0f;
        block->contained_volume.vol[fluid_type_saturated_slurry] = 0.5f;
        block->contained_volume.vol[fluid_type_exhaust] = 0.1f;
        block->contained_volume.update_total();
        c_vehicle_fluid_slot* const ports[] = {&block->fluid_1, &block->fluid_2, &block->fluid_3, &block->fluid_4};
        // The ports' fills add up to 0.9, 0.25, 0.9 and 0.15. That leaves a pressure difference
        // between ports 1 and 2 as well as between 3 and 4, with mixtures of liquids and gases on
        // both sides.
        const std::pair<uint32_t, float> fills[4][3] = {
            {{fluid_type_fresh_water, 0.5f}, {fluid_type_sea_water, 0.3f}, {fluid_type_exhaust, 0.1f}},
            {{fluid_type_diesel, 0.1f}, {fluid_type_air, 0.1f}, {fluid_type_steam, 0.05f}},
            {{fluid_type_saturated_slurry, 0.6f}, {fluid_type_oil, 0.2f}, {fluid_type_air, 0.1f}},
            {{fluid_type_slurry, 0.05f}, {fluid_type_jet_fuel, 0.05f}, {fluid_type_fresh_water, 0.05f}},
        };
        for (int i = 0; i < row.fluids; ++i)
            rig.join(rig.network({fills[i][0], fills[i][1], fills[i][2]}), *ports[i]);
        // Networks are created in port order, so index 0 is the one on port 1: 0.5 + 0.3 + 0.1.
        ASSERT_FLOAT_EQ(rig.group.fluid_networks.get(0)->volume.vol_total, 0.9f);
        const fluid_totals before = count_fluids(rig, *block);
        rig.tick(300);
        const fluid_totals after = count_fluids(rig, *block);

        EXPECT_NE(rig.group.fluid_networks.get(0)->volume.vol_total, 0.9f) << "fluid moved through the block";
        if (row.rule == each_type)
            for (uint32_t t = 0; t < fluid_volume::fluid_type_count; ++t)
                EXPECT_NEAR(after.amount[t], before.amount[t], 1e-4) << "type " << t;
        else if (row.rule == total_only)
            EXPECT_NEAR(after.total(), before.total(), 1e-4);
        else
        {
            // A conversion yields 0.005 of slurry and takes 0.001 off the total. A gain of 0.01
            // slurry therefore means 2 conversions and a total lower by 0.002.
            const double conversions = (after.amount[fluid_type_slurry] - before.amount[fluid_type_slurry]) / 0.005;
            EXPECT_GT(conversions, 0.5);
            EXPECT_NEAR(after.total(), before.total() - 0.001 * conversions, 1e-4);
        }
        // The sums alone would miss a network driven below zero when another holds the matching
        // surplus, so each amount is checked by itself.
        for (uint32_t n = 0; n < rig.group.fluid_networks.size(); ++n)
            for (float v : rig.group.fluid_networks.get(n)->volume.vol)
                EXPECT_GE(v, 0.0f);
    }
}

} // namespace
