/*
 * Runs a water pump between two half-filled fluid networks and checks which way water moves, how
 * hard it is pushed, what the pump draws and how its state survives saving. The fixture hands both
 * networks to a vehicle group, and the tests alternate the group's balance with the pump's update.
 * Expected demands are not fixed numbers: they come from running the same exchange on copies of
 * the current volumes, so they have to be computed before those volumes change. Infinite batteries
 * are on by default, so a test of the supply must first turn them off.
 */
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/c_scene_vehicle_component_pump.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using pump_block = c_scene_vehicle_component_pump;

// The generated electric pump between two fluid networks that a vehicle group balances,
// each holding fresh water; the pump ticks after each balance.
class pump_between_networks : public test_generated_definitions
{
protected:
    void SetUp() override
    {
        definition = load("water_pump");
        // A fatal failure here also keeps the test body from running, so the tests use the
        // definition, the pump and its nodes unchecked.
        ASSERT_NE(definition, nullptr);
        pump = make_component<pump_block>(*definition);
        ASSERT_NE(pump, nullptr);
        ASSERT_NE(pump->inlet.node, nullptr);
        ASSERT_NE(pump->outlet.node, nullptr);
        inlet = fill(pump->inlet, 0.5f);
        outlet = fill(pump->outlet, 0.5f);
        game_settings_get_game_mode_settings().infinite_batteries = true;
    }

    // Puts a new network holding the given water on the port. The group owns the network; the
    // returned pointer is a plain view that lasts as long as the group keeps it.
    fluid_network* fill(c_vehicle_fluid_slot& port, float water)
    {
        auto* network = new fluid_network();
        group.fluid_networks.push_back_owned(network);
        network->add_slot(&port);
        network->volume.vol[0] = water;
        // The total is kept apart from the single volumes, so it has to be refreshed after each
        // direct write to them.
        network->volume.update_total();
        return network;
    }

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            // Balancing first means that the demand set by the update is still there to read when
            // this returns.
            group.balance_networks();
            pump->update(none);
        }
    }

    // What the exchange asks of the same two networks with the given added pressure.
    float reference_demand(float head) const
    {
        // Copied volumes and separate slots keep this trial exchange from disturbing the demand of
        // the real pump.
        fluid_network a;
        fluid_network b;
        a.volume = inlet->volume;
        b.volume = outlet->volume;
        c_vehicle_fluid_slot from;
        c_vehicle_fluid_slot to;
        a.add_slot(&from);
        b.add_slot(&to);
        fluid_volume moved;
        moved.init();
        from.flow_to_slot(to, 0, 0, 0, 0, 0, 0, head, 1.0f, true, 0xFFFFFFFFu, moved);
        return from.demand;
    }

    // Declared first and so destroyed last, after the group, the pump and the definition.
    scoped_game_settings kept_settings;
    std::unique_ptr<component_definition> definition;
    std::unique_ptr<pump_block> pump;
    c_scene_vehicle_group group;
    fluid_network* inlet = nullptr;
    fluid_network* outlet = nullptr;
    vehicle_component_update_args none;
};

TEST_F(pump_between_networks, off_it_passes_nothing_either_way)
{
    // The outlet is made the fuller side, so a leak through the stopped pump would show as water
    // running back into the inlet.
    outlet->volume.vol[0] = 0.9f;
    outlet->volume.update_total();
    tick(120);
    EXPECT_FALSE(pump->is_on);
    EXPECT_FLOAT_EQ(inlet->volume.vol_total, 0.5f);
    EXPECT_FLOAT_EQ(outlet->volume.vol_total, 0.9f);
    EXPECT_EQ(pump->inlet.demand, 0.0f);
}

// On at "Max Power" 50 % it adds half of "pump_pressure" and moves water one way only.
TEST_F(pump_between_networks, on_it_pushes_one_way_with_its_share_of_the_pressure)
{
    pump->switch_input.value = true;
    pump->max_force_scale = 0.5f;
    const float expected = reference_demand(definition->pump_pressure * 0.5f);
    tick();
    EXPECT_TRUE(pump->is_on);
    EXPECT_FLOAT_EQ(pump->inlet.demand, expected);
    EXPECT_GT(pump->inlet.demand, reference_demand(0.0f));
    tick(300);
    EXPECT_LT(inlet->volume.vol_total, 0.5f);
    EXPECT_GT(outlet->volume.vol_total, 0.5f);
    // What leaves one side must arrive at the other: 0.5 + 0.5 stays 1.
    EXPECT_NEAR(inlet->volume.vol_total + outlet->volume.vol_total, 1.0f, 1e-5f);
}

// Without pressure of its own (setting 0, or no supply) the pump is a one-way valve: the
// fuller outlet never drains back.
TEST_F(pump_between_networks, without_pressure_it_only_passes_one_way)
{
    outlet->volume.vol[0] = 0.9f;
    outlet->volume.update_total();
    pump->switch_input.value = true;
    pump->max_force_scale = 0.0f;
    tick(120);
    EXPECT_FLOAT_EQ(inlet->volume.vol_total, 0.5f);
    EXPECT_FLOAT_EQ(outlet->volume.vol_total, 0.9f);

    game_settings_get_game_mode_settings().infinite_batteries = false;
    pump->max_force_scale = 1.0f;
    // This port joins no electric network, so its charge is set by hand. It is full, which leaves
    // the pulse as the one reason for having no power.
    pump->electric_port.island_charge = 1.0f;
    pump->electric_port.emp = 300;
    const float expected = reference_demand(0.0f);
    tick();
    EXPECT_FLOAT_EQ(pump->inlet.demand, expected) << "a pulse of 300 leaves no power";

    // The switch is still on here, so it is the damage that turns the pump off.
    pump->set_damage(2);
    tick();
    EXPECT_FALSE(pump->is_on);
}

// Without infinite batteries the pump runs on its network's charge: its pressure and its
// draw (0.001 a tick at full setting) both scale with the supply it gets, the EMP share
// of the pooled level, and with "Max Power"; off or broken it takes nothing.
TEST_F(pump_between_networks, its_pressure_and_draw_follow_the_supply_and_the_setting)
{
    game_settings_get_game_mode_settings().infinite_batteries = false;
    auto* network = new electric_network();
    group.electric_networks.push_back_owned(network);
    c_vehicle_electric_slot battery;
    battery.is_storage = true;
    battery.capacity = 10.0f;
    network->add_slot(&battery);
    network->add_slot(&pump->electric_port);
    struct supply_case
    {
        bool on;
        uint32_t damage;
        float setting;
        float level;
        uint32_t emp;
        float power;
    };
    // The last column is the level times the share the pulse leaves, 1 - emp / 300. In the second
    // row 0.8 × 0.5 = 0.4, and at setting 0.5 the pump adds 0.2 of its pressure and draws 0.4 ×
    // 0.5 × 0.001 = 0.0002. The last two rows expect 0 despite a full battery, being off or
    // damaged.
    const supply_case cases[] = {
        {true, 0, 1.0f, 0.8f, 0, 0.8f},   {true, 0, 0.5f, 0.8f, 150, 0.4f}, {true, 0, 0.5f, 1.0f, 300, 0.0f},
        {false, 0, 1.0f, 1.0f, 0, 0.0f},  {true, 1, 1.0f, 1.0f, 0, 0.0f},
    };
    for (const supply_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "on " << c.on << " damage " << c.damage << " setting " << c.setting
                                        << " level " << c.level << " emp " << c.emp);
        pump->switch_input.value = c.on;
        pump->set_damage(c.damage);
        pump->max_force_scale = c.setting;
        pump->electric_port.emp = c.emp;
        // The charge is a fraction, not an amount out of the capacity of 10: a level of 0.8 gives
        // a power of 0.8. Setting it anew for each row keeps earlier draws from carrying over.
        battery.charge = c.level;
        group.balance_networks();
        group.finish_network_balance();
        // Read between the balance and the update, so the drop measured below is the pump's own
        // draw.
        const float pooled = network->active_pool->weighted_charge;
        const float expected_demand = reference_demand(definition->pump_pressure * c.power * c.setting);
        pump->update(none);
        EXPECT_NEAR(pooled - network->active_pool->weighted_charge, c.power * c.setting * 0.001f, 2e-6f);
        if (pump->is_on)
        {
            EXPECT_FLOAT_EQ(pump->inlet.demand, expected_demand);
        }
        group.return_electric_charge();
    }
}

TEST_F(pump_between_networks, saved_keys_round_trip_and_cut_records_fail)
{
    auto read = make_component<pump_block>(*definition);
    EXPECT_EQ(read->max_force_scale, 1.0f);
    ASSERT_TRUE(read_component_xml(*read, "<c/>", test_all_flags));
    EXPECT_EQ(read->max_force_scale, 0.0f) << "a file without the key holds 0";
    // Comparisons with NaN are false, so a NaN that got through would fail both range checks.
    // Whether the read itself reports success is left open.
    for (const char* text : {"nan", "inf", "-3", "7"})
    {
        SCOPED_TRACE(text);
        read_component_xml(*read, std::string("<c max_force_scale=\"") + text + "\"/>", test_all_flags);
        EXPECT_GE(read->max_force_scale, 0.0f);
        EXPECT_LE(read->max_force_scale, 1.0f);
    }

    // Values other than the defaults, so that a lost key shows. 0.75 is exact in binary, which
    // allows an exact comparison after the trip through text.
    pump->max_force_scale = 0.75f;
    pump->switch_input.value = true;
    pump->is_on = true;
    pump->electric_port.emp = 3;
    pump->inlet.demand = 0.25f;
    const std::string xml = component_xml(*pump, test_all_flags);
    auto from_xml = make_component<pump_block>(*definition);
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    EXPECT_EQ(from_xml->max_force_scale, 0.75f);
    EXPECT_TRUE(from_xml->is_on);
    // The bytes are written from the pump read out of XML, so the final text comparison covers
    // both formats in one chain.
    const std::vector<uint8_t> bytes = component_bytes(*from_xml, test_all_flags);
    auto from_bytes = make_component<pump_block>(*definition);
    ASSERT_TRUE(read_component_bytes(*from_bytes, bytes, test_all_flags));
    EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);
    // Tries each proper prefix, from the empty record to one byte short, with a fresh pump each
    // time so that no partial read carries over.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        auto cut_read = make_component<pump_block>(*definition);
        EXPECT_FALSE(read_component_bytes(*cut_read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                          test_all_flags));
    }
}

} // namespace
