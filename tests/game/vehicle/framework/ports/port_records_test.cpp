/*
 * Builds ports of each kind on the stack and checks what they answer alone, after a trip through a
 * document, and once a network has taken them in. The supply cases also depend on the global game
 * settings, which a scoped guard changes and puts back so that no case leaks into the next. The
 * fluid and joining tests turn on `add_slot`, which lists the port in the network's `members` and
 * points the port's `island` at that network.
 */
#include "engine/foundation/serialise/mm_document.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"
#include "game/vehicle/framework/ports/c_vehicle_port_slots.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

namespace
{

// Restores the game setting a test changes.
class infinite_batteries_setting
{
public:
    // The initialiser reads the old value before the body overwrites it, so the destructor has the
    // right value to put back.
    explicit infinite_batteries_setting(bool on)
        : m_was(game_settings_get_game_mode_settings().infinite_batteries)
    {
        game_settings_get_game_mode_settings().infinite_batteries = on;
    }
    ~infinite_batteries_setting() { game_settings_get_game_mode_settings().infinite_batteries = m_was; }

private:
    bool m_was;
};

TEST(port_records, each_kind_answers_only_its_own_accessor)
{
    c_vehicle_fluid_slot fluid;
    c_vehicle_torque_slot torque;
    c_vehicle_electric_slot electric;
    c_vehicle_rope_slot rope;
    c_vehicle_sail_slot sail;
    c_vehicle_logic_slot_input_bool logic;
    // The order here must match the order of `answers` below, since one index picks both the port
    // and the only accessor that may return it.
    c_vehicle_slot_base* const ports[] = {&logic, &fluid, &torque, &electric, &rope, &sail};
    for (int kind = 0; kind < 6; ++kind)
    {
        c_vehicle_slot_base* port = ports[kind];
        SCOPED_TRACE(kind);
        const void* answers[] = {port->as_logic_slot(),    port->as_fluid_slot(), port->as_torque_slot(),
                                 port->as_electric_slot(), port->as_rope_slot(),  port->as_sail_slot()};
        for (int accessor = 0; accessor < 6; ++accessor)
            EXPECT_EQ(answers[accessor], accessor == kind ? static_cast<const void*>(port) : nullptr) << accessor;
    }
}

TEST(port_records, supply_factor_fades_with_emp_and_is_full_with_infinite_batteries)
{
    struct supply_case
    {
        uint32_t emp;
        float charge;
        bool ignore;
        bool infinite;
        float factor;
    };
    // Charge is scaled down linearly as `emp` rises: 150 of 300 leaves half, so 0.5 becomes 0.25.
    // At 1000 the factor stays at zero instead of going negative. Either flag gives 1 whatever the
    // charge or `emp`, even with a charge of 0.
    const supply_case cases[] = {
        {0, 0.5f, false, false, 0.5f},   {150, 0.5f, false, false, 0.25f}, {300, 0.5f, false, false, 0.0f},
        {1000, 0.5f, false, false, 0.0f}, {1000, 0.5f, true, false, 1.0f}, {1000, 0.0f, false, true, 1.0f},
        {0, 0.5f, false, true, 1.0f},
    };
    for (const supply_case& c : cases)
    {
        SCOPED_TRACE(c.emp);
        // Lives for one pass of the loop, so the setting is back to its original value before the
        // next case saves it.
        infinite_batteries_setting setting(c.infinite);
        c_vehicle_electric_slot port;
        port.emp = c.emp;
        port.island_charge = c.charge;
        EXPECT_FLOAT_EQ(port.get_supply_factor(c.ignore), c.factor);
    }
}

TEST(port_records, a_torque_port_leaves_out_unit_factor_and_ratio_and_reads_them_back_as_one)
{
    c_vehicle_torque_slot port;
    EXPECT_EQ(port.factor, 1.0f);
    EXPECT_EQ(port.ratio, 1.0f);
    EXPECT_EQ(port.torque_limit, 1.0f);
    port.mass = 2.0f;
    mm_document written(mm_document_xml, 1);
    serialise_torque_slot(written, written.archive, "torque_value", port);
    EXPECT_EQ(xml_of(written), "<torque_value mass=\"2\"/>");

    mm_document read(mm_document_xml, 0);
    ASSERT_TRUE(read.from_string(mm_string("<torque_value mass=\"2\"/>")));
    c_vehicle_torque_slot back;
    // Starting away from 1 shows that reading a missing attribute stores 1, not that the field was
    // merely left alone.
    back.factor = 0.5f;
    back.ratio = 3.0f;
    serialise_torque_slot(read, read.archive, "torque_value", back);
    EXPECT_EQ(back.mass, 2.0f);
    EXPECT_EQ(back.factor, 1.0f);
    EXPECT_EQ(back.ratio, 1.0f);

    // The binary form carries all six values.
    back.factor = 0.25f;
    // 24 bytes is four for each value. `ratio` is still 1 here, which the XML form would leave
    // out, yet it takes its place.
    mm_document bytes(mm_document_binary, 1);
    serialise_torque_slot(bytes, nullptr, "torque_value", back);
    EXPECT_EQ(bytes_of(bytes).size(), 24u);
}

TEST(port_records, a_loose_fluid_port_reads_no_pressure_and_ignores_demands)
{
    c_vehicle_fluid_slot port;
    EXPECT_FALSE(port.is_connected());
    EXPECT_EQ(port.get_pressure(0.0, -10.0, 0.0), 0.0f);
    // A value no call here would produce, so finding it afterwards proves the loose port never
    // wrote to it.
    float last = 7.0f;
    port.set_demand_and_flow(0.3f, 0.2f, last);
    EXPECT_EQ(port.demand, 0.0f);
    EXPECT_EQ(port.flow, 0.0f);
    EXPECT_EQ(last, 7.0f);

    fluid_network network;
    network.add_slot(&port);
    // The limit is below both arguments, yet demand and flow are stored uncut as 0.3 and 0.2; only
    // `last` comes back held to 0.1.
    port.flow_limit = 0.1f;
    port.set_demand_and_flow(0.3f, 0.2f, last);
    EXPECT_EQ(port.demand, 0.3f);
    EXPECT_EQ(port.flow, 0.2f);
    EXPECT_EQ(last, 0.1f);
}

TEST(port_records, joining_a_network_twice_changes_nothing)
{
    fluid_network fluid;
    torque_network torque;
    electric_network electric;
    rope_network rope;
    c_vehicle_fluid_slot fluid_port;
    c_vehicle_torque_slot torque_port;
    c_vehicle_electric_slot electric_ports[2];
    c_vehicle_rope_slot rope_port;

    fluid.add_slot(&fluid_port);
    fluid.add_slot(&fluid_port);
    torque.add_slot(&torque_port);
    torque.add_slot(&torque_port);
    electric.add_slot(&electric_ports[0]);
    electric.add_slot(&electric_ports[1]);
    // Added again after the second port, so a join that removed and re-appended the first would
    // leave it at index 1, where the check below expects the second.
    electric.add_slot(&electric_ports[0]);
    rope.add_slot(&rope_port);
    rope.add_slot(&rope_port);

    EXPECT_EQ(fluid.members.size(), 1u);
    EXPECT_EQ(fluid_port.island, &fluid);
    EXPECT_EQ(torque.members.size(), 1u);
    EXPECT_EQ(torque_port.island, &torque);
    ASSERT_EQ(electric.members.size(), 2u);
    EXPECT_EQ(electric.members.get(1), &electric_ports[1]);
    EXPECT_EQ(electric_ports[0].island, &electric);
    EXPECT_EQ(rope.members.size(), 1u);
    EXPECT_EQ(rope_port.island, &rope);
}

} // namespace
