/*
 * Checks what a block's ports do from registration through saving, mostly on a steam block made
 * from the steam_turbine definition. The ports sit in per-kind lists that start empty, are filled
 * once by register_slots, and from then on set the order in which logic ports are written and
 * read. One group of tests covers the working state of ports: pulse counts, detaching from
 * networks and resetting. The other writes a block as XML or bytes and reads it into a second one,
 * with short, long and forged input as well as good records.
 */
#include "game/vehicle/framework/component_color_text.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_dock.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/generated_definitions.h"
#include "support/largest_allocation.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Loads the definition anew for each test and holds it as a member, so it outlives the blocks that
// the test bodies keep in local variables.
class component_extended_base : public test_generated_definitions
{
protected:
    void SetUp() override { definition = load("steam_turbine"); }

    // Reports a failed make with EXPECT_NE because ASSERT_NE cannot be used in a function that
    // returns a value. The caller still receives the pointer, null or not.
    std::unique_ptr<c_scene_vehicle_component_steam> steam()
    {
        auto made = make_component<c_scene_vehicle_component_steam>(*definition);
        EXPECT_NE(made, nullptr);
        return made;
    }

    std::unique_ptr<component_definition> definition;
};

TEST_F(component_extended_base, ports_are_listed_only_once_registered)
{
    for (int32_t type : {vehicle_component_type_steam, vehicle_component_type_door_dock})
    {
        SCOPED_TRACE(type);
        // Constructed by type number alone, with no definition and no registration, so the lists
        // are seen in their first state.
        std::unique_ptr<c_scene_vehicle_component_base> made = construct_vehicle_component(type);
        // The cast from the dynamic base holds only for kinds built on the extended base, so a
        // kind added to this loop must be one of them. A null from as_dynamic stays null through
        // the cast and is caught on the next line.
        auto* component = static_cast<c_scene_vehicle_component_extended_base*>(made->as_dynamic());
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->get_logic_slot_count() + component->get_fluid_slot_count() +
                      component->get_torque_slot_count() + component->get_electric_slot_count() +
                      component->get_rope_slot_count() + component->get_sail_slot_count(),
                  0u);
        EXPECT_EQ(component->get_coupling_count(), 0u);
        // Asking for a coupling by index on an empty list must give null and not read past its
        // end.
        EXPECT_EQ(component->get_coupling(0), nullptr);
        component->register_slots();
        // The number of logic ports is left open here since it belongs to each kind, while both
        // kinds must have exactly one electric port.
        EXPECT_GT(component->get_logic_slot_count(), 0u);
        EXPECT_EQ(component->get_electric_slot_count(), 1u);
    }
}

TEST_F(component_extended_base, pulses_count_down_one_a_tick_to_nothing)
{
    auto s = steam();
    s->add_emp(120);
    // 120 less 30 ticks leaves 90.
    for (int i = 0; i < 30; ++i)
        s->count_down_emp();
    EXPECT_EQ(s->electric_port.emp, 90u);
    // The remaining 90 run out partway through these 200 ticks. The other 110 calls must hold at
    // 0, as an unsigned count taken below zero would jump to its maximum.
    for (int i = 0; i < 200; ++i)
        s->count_down_emp();
    EXPECT_EQ(s->electric_port.emp, 0u);
    // A pulse count never wraps round to an early end.
    s->add_emp(UINT32_MAX - 5);
    // A plain 32-bit sum would come out as 94 here, so the addition has to stop at UINT32_MAX
    // instead.
    s->add_emp(100);
    EXPECT_EQ(s->electric_port.emp, UINT32_MAX);
}

TEST_F(component_extended_base, reset_and_detach_leave_each_port_kind_as_they_should)
{
    auto s = steam();
    // These locals are destroyed before the block declared above them, so its pointers to them
    // have to be gone by then: detaching clears the network pointers and the reset drops the
    // reader.
    fluid_network fluid;
    torque_network torque;
    electric_network electric;
    c_vehicle_logic_slot_input_f32 reader;
    for (c_vehicle_fluid_slot& port : s->fluid_ports)
    {
        // Each port gets a network and values that differ from both the detached and the reset
        // state, so a field that was skipped shows up.
        port.island = &fluid;
        port.demand = 0.5f;
        port.flow = 0.25f;
    }
    for (c_vehicle_torque_slot& port : s->torque_ports)
    {
        port.island = &torque;
        port.mass = port.demand = port.flow = port.island_mass = 3.0f;
        // 0.5 is neither the 0 that clearing would leave nor the 1 that a reset gives.
        port.factor = port.ratio = 0.5f;
    }
    s->torque_ports[0].partner = &s->torque_ports[1];
    s->electric_port.island = &electric;
    s->number_outputs[0].value = 4.0f;
    s->number_outputs[0].connect(&reader);
    s->switch_input.value = true;

    // Detaching comes first because it clears less than a reset does. In the other order the
    // values that must survive it would already be gone.
    s->detach_slot_networks();
    EXPECT_EQ(s->fluid_ports[0].island, nullptr);
    // Detaching leaves a fluid demand of 0, whereas the reset further down gives 1, so the two
    // cannot share one set of defaults.
    EXPECT_EQ(s->fluid_ports[0].demand, 0.0f);
    EXPECT_EQ(s->fluid_ports[0].flow, 0.0f);
    EXPECT_EQ(s->torque_ports[0].island, nullptr);
    EXPECT_EQ(s->torque_ports[0].flow, 0.0f);
    // Only the first four torque words go; logic ports are left alone.
    EXPECT_EQ(s->torque_ports[0].island_mass, 3.0f);
    EXPECT_EQ(s->torque_ports[0].factor, 0.5f);
    EXPECT_EQ(s->electric_port.island, nullptr);
    EXPECT_EQ(s->number_outputs[0].connected_inputs.size(), 1u);
    EXPECT_TRUE(s->switch_input.value);

    // The reset now has to raise the fluid demand from 0 to 1, which shows that it writes its own
    // defaults and does not just clear.
    s->reset_slots();
    EXPECT_EQ(s->fluid_ports[4].demand, 1.0f);
    EXPECT_EQ(s->fluid_ports[4].flow, 0.0f);
    EXPECT_EQ(s->torque_ports[1].island_mass, 0.0f);
    EXPECT_EQ(s->torque_ports[1].factor, 1.0f);
    EXPECT_EQ(s->torque_ports[1].ratio, 1.0f);
    // The pairing is the block's own, not network state.
    EXPECT_EQ(s->torque_ports[0].partner, &s->torque_ports[1]);
    EXPECT_EQ(s->number_outputs[0].value, 0.0f);
    // The link to the reader is dropped from the output's side, though detaching had kept it.
    EXPECT_EQ(s->number_outputs[0].connected_inputs.size(), 0u);
    EXPECT_FALSE(s->switch_input.value);
}

TEST_F(component_extended_base, logic_ports_are_saved_in_list_order_and_paired_as_far_as_both_go)
{
    auto s = steam();
    s->custom_name = mm_string("Boiler 1");
    s->number_outputs[1].value = 2.5f;
    s->switch_input.value = true;
    s->switch_input.editor_connected = 1;
    // The list order is the three numbers and then the switch. Untouched ports are still written,
    // as an empty slot element, because a value finds its port by position alone.
    const std::string xml = component_xml(*s);
    EXPECT_NE(xml.find("custom_name=\"Boiler 1\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<logic_slots><slot/><slot value=\"2.5\"/><slot/>"
                       "<slot editor_connected=\"1\" value=\"true\"/></logic_slots>"),
              std::string::npos)
        << xml;

    auto read = steam();
    ASSERT_TRUE(read_component_xml(*read, xml));
    EXPECT_EQ(text_of(read->custom_name), "Boiler 1");
    EXPECT_EQ(read->number_outputs[1].value, 2.5f);
    EXPECT_TRUE(read->switch_input.value);
    // Saving the copy again and comparing the whole text also covers what is not checked one by
    // one, such as the editor_connected mark.
    EXPECT_EQ(component_xml(*read), xml);

    // Ports without a saved element keep the values they have.
    struct list_case
    {
        const char* slots;
        // What the second number and the switch must hold after the read, given that they start at
        // 5 and true.
        float second;
        bool fourth;
    };
    // A missing element and an empty one differ. With two elements the second port becomes 7 and
    // the switch, being fourth, keeps true. With six, the empty second and fourth elements put
    // their ports back to 0 and false, and the 9 in the fifth has no port to go to.
    const list_case cases[] = {
        {"", 5.0f, true},
        {"<logic_slots/>", 5.0f, true},
        {"<logic_slots><slot/><slot value=\"7\"/></logic_slots>", 7.0f, true},
        {"<logic_slots><slot/><slot/><slot/><slot/><slot value=\"9\"/><slot/></logic_slots>", 0.0f, false},
    };
    for (const list_case& c : cases)
    {
        SCOPED_TRACE(c.slots);
        auto b = steam();
        b->number_outputs[1].value = 5.0f;
        b->switch_input.value = true;
        ASSERT_TRUE(read_component_xml(*b, std::string("<c>") + c.slots + "</c>"));
        EXPECT_EQ(b->number_outputs[1].value, c.second);
        EXPECT_EQ(b->switch_input.value, c.fourth);
        // Surplus elements must not add ports to the block.
        EXPECT_EQ(b->get_logic_slot_count(), 4u);
    }
}

TEST_F(component_extended_base, made_and_read_blocks_keep_no_spare_room_in_their_lists)
{
    // Generic because each list holds a different element type.
    const auto fitted = [](const auto& list) { return list.get_capacity() == list.size(); };
    const auto expect_fitted = [&](const c_scene_vehicle_component_steam& s)
    {
        // The size is checked as well because an empty list without storage would also count as
        // fitted.
        EXPECT_EQ(s.slots.logic.size(), 4u);
        EXPECT_TRUE(fitted(s.slots.logic));
        EXPECT_TRUE(fitted(s.slots.fluid));
        EXPECT_TRUE(fitted(s.slots.torque));
        EXPECT_TRUE(fitted(s.slots.electric));
        EXPECT_TRUE(fitted(s.slots.rope));
        EXPECT_TRUE(fitted(s.slots.sail));
        EXPECT_TRUE(fitted(s.couplings));
    };
    auto made = steam();
    expect_fitted(*made);
    auto read = steam();
    // Reading goes through the same lists, so it must fill the registered ports in place and not
    // grow the lists.
    ASSERT_TRUE(read_component_xml(*read, component_xml(*made)));
    expect_fitted(*read);
}

// The bytes of a steam block's record: the ports (three numbers, 8 bytes each, and a
// switch, 5 bytes) after their u32 count, then the block's own five design values.
constexpr uint32_t steam_port_bytes = 3 * 8 + 5;
constexpr uint32_t steam_design_bytes = 5 * 4;

TEST_F(component_extended_base, binary_port_counts_above_the_blocks_own_fail_the_read)
{
    auto s = steam();
    s->number_outputs[0].value = 1.0f;
    s->number_outputs[1].value = 2.0f;
    s->number_outputs[2].value = 3.0f;
    const std::vector<uint8_t> bytes = component_bytes(*s);
    // Measured from the end, where the sizes are known: 20 design bytes, 29 port bytes and the 4
    // of the count itself put it 53 bytes before the end.
    const std::size_t count_at = bytes.size() - steam_design_bytes - steam_port_bytes - 4;
    // Guards the offset arithmetic. If the record's layout changes, this stops the test before it
    // overwrites some other field.
    ASSERT_EQ(bytes[count_at], 4u);

    struct count_case
    {
        uint32_t count;
        bool reads;
        float last_read;
    };
    // A count of 2 is accepted and leaves the third number at its fresh 0, although 13 bytes of
    // port data then go unread as ports. A count of 5 is just one above the block's four and
    // already fails, as does the largest possible count.
    for (const count_case c : {count_case{4, true, 3.0f}, count_case{2, true, 0.0f}, count_case{5, false, 0.0f},
                               count_case{0xFFFFFFFFu, false, 0.0f}})
    {
        SCOPED_TRACE(c.count);
        std::vector<uint8_t> forged = bytes;
        std::memcpy(&forged[count_at], &c.count, 4);
        auto read = steam();
        EXPECT_EQ(read_component_bytes(*read, forged), c.reads);
        if (c.reads)
        {
            EXPECT_EQ(read->number_outputs[1].value, 2.0f);
            EXPECT_EQ(read->number_outputs[2].value, c.last_read);
        }
    }
}

TEST_F(component_extended_base, damaged_binary_records_fail_cleanly_and_allocate_little)
{
    auto s = steam();
    // The parts set here give the record colours, a name, a rotation, a switch and damage for the
    // cuts below to fall into.
    s->set_color(component_color_from_value(0x336699FFu));
    s->surface_colors.set(0, component_color_from_value(0xFFFFFFFFu));
    s->custom_name = mm_string("Boiler");
    s->rotation[0] = 0;
    s->rotation[1] = 1;
    s->rotation[3] = 1;
    s->rotation[4] = 0;
    s->switch_input.value = true;
    s->set_damage(3);
    const std::vector<uint8_t> bytes = component_bytes(*s, test_all_flags);

    test_largest_allocation watch;
    // Tries every proper prefix, the empty one included. The full length is left out because that
    // record is intact.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        auto read = steam();
        EXPECT_FALSE(read_component_bytes(*read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                          test_all_flags));
    }
    // The limit of 1048576 is checked only where the allocation watch can work. The reads above
    // are checked regardless.
    if (test_largest_allocation::available())
    {
        EXPECT_LT(watch.largest(), 1u << 20);
    }

    // A forged surface count in the colour text is read as nothing at all.
    const std::vector<uint8_t> forged = stream_written([](mm_stream& stream) {
        // Written by hand in the order the block reads: three cells, seven strings, the port
        // count, then the design values. A change to that order has to be followed here. The
        // values are named variables because serialise takes its argument by reference.
        int32_t cell = 0;
        for (int i = 0; i < 3; ++i)
            stream.serialise(cell);
        for (const char* text : {"1,0,0,0,1,0,0,0,1", "FFFFFF", "FFFFFF", "FFFFFF", "FFFFFF", "4294967295,x", ""})
        {
            mm_string value(text);
            stream.serialise_string(value);
        }
        // No ports at all is below the block's own count and therefore accepted.
        uint32_t ports = 0;
        stream.serialise(ports);
        // These three floats with the two integers after them make up the five design values, 20
        // bytes.
        float fills[3] = {1.0f, 1.0f, 0.0f};
        for (float& value : fills)
            stream.serialise(value);
        uint32_t filter = 0xFFFFFFFFu;
        stream.serialise(filter);
        int32_t recipe = 0;
        stream.serialise(recipe);
    });
    auto read = steam();
    // Taken before the read, so the comparison is with what the block had from its definition.
    const uint32_t surfaces = read->surface_colors.size();
    // Unlike a port count that is too high, bad colour text does not fail the record.
    EXPECT_TRUE(read_component_bytes(*read, forged));
    EXPECT_EQ(read->surface_colors.size(), surfaces);
}

} // namespace
