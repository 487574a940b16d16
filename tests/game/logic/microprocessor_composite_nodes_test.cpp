/*
 * Runs composite-signal nodes alone in a rig: a test sets inputs, ticks and compares the output
 * signal. A composite carries 32 on/off channels as bits of bools and 32 number channels in
 * values; settings store a channel as an index from 0, while wires and descriptions count from 1.
 * Tests that assign a setting directly call the matching on_..._changed method where inputs have
 * to be enabled or disabled to suit it. Later tests check the description rows, then the XML and
 * binary forms, and last the conversion between a number's bits and the on/off channels.
 */
#include "game/logic/nodes/composite/c_microprocessor_component_composite_read.h"
#include "game/logic/nodes/composite/c_microprocessor_component_composite_write.h"
#include "game/logic/nodes/composite/c_microprocessor_component_composite_write_large.h"

#include "support/microprocessor_node_files.h"
#include "support/microprocessor_node_rig.h"
#include "support/component_records.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{

// Input 0 of a large writer is the composite signal, inputs 1 to 32 are the values, and 33 is the
// start channel.
constexpr uint32_t value_inputs = 32;
// Input index of the large writers' start channel.
constexpr uint32_t inoff_index = 33;

// Number channel n holds 100 + n.
c_vehicle_logic_data_composite numbered()
{
    c_vehicle_logic_data_composite value;
    // Bit 0 is on and bit 1 is off, so a test can clear channel 1 or set channel 2 and see a
    // change in either case.
    value.bools = 0x0F0F00F1u;
    // Index i is channel i + 1: values[0] holds 101 and values[31] holds 132, so a number read
    // back tells which channel it came from.
    for (uint32_t i = 0; i < 32; ++i)
        value.values[i] = 101.0f + float(i);
    return value;
}

// Every input of a large writer but the composite signal and the listed value inputs.
std::set<uint32_t> all_but(std::set<uint32_t> wired)
{
    // The result is the list of inputs the rig leaves without a bridge. Input 0 is never in it, as
    // the loop starts at 1.
    std::set<uint32_t> unwired;
    for (uint32_t k = 1; k <= inoff_index; ++k)
        if (wired.count(k) == 0)
            unwired.insert(k);
    return unwired;
}

using large_f32 = c_microprocessor_component_composite_write_f32_large;
using large_bool = c_microprocessor_component_composite_write_bool_large;

} // namespace

TEST(microprocessor_composite_nodes, a_wired_channel_number_rounds_and_clamps_under_ubsan)
{
    const double not_a_number = std::numeric_limits<double>::quiet_NaN();
    // Halves round up (1.5 gives 2, 2.5 gives 3), and ordinary values are held to 1 to 32, so -3
    // gives 1 and 40 gives 32. NaN, the infinities and values outside the 32-bit integer range
    // give 32 whatever their sign: -3e9 gives 32 although -3 gives 1. The same goes for
    // -2147483648.0, the lowest 32-bit integer.
    const std::pair<double, uint32_t> table[] = {
        {0.5, 1},  {1.0, 1},  {1.49, 1}, {1.5, 2}, {2.5, 3},   {32.4, 32},  {40, 32},
        {-3, 1},   {0, 1},    {not_a_number, 32}, {-3e9, 32}, {3e9, 32}, {std::numeric_limits<double>::infinity(), 32},
        {-std::numeric_limits<double>::infinity(), 32}, {2147483520.0, 32}, {-2147483648.0, 32},
    };
    // The rig takes the node's type number: 31 is the number reader and 29 the on/off reader.
    microprocessor_node_rig number(31);
    microprocessor_node_rig on_off(29);
    for (microprocessor_node_rig* rig : {&number, &on_off})
        EXPECT_TRUE(rig->node->inputs.get(1)->disabled) << "a new reader has a fixed channel";
    // A read channel of -1 means that input 1 supplies the channel. The call after the assignment
    // is what enables that input, as the check below shows.
    number.as<c_microprocessor_component_composite_read_f32>().read_channel = -1;
    number.as<c_microprocessor_component_composite_read_f32>().on_read_channel_changed();
    on_off.as<c_microprocessor_component_composite_read_bool>().read_channel = -1;
    on_off.as<c_microprocessor_component_composite_read_bool>().on_read_channel_changed();
    EXPECT_FALSE(number.node->inputs.get(1)->disabled);
    number.in_value<c_vehicle_logic_data_composite>(0) = numbered();
    for (auto [wired, channel] : table)
    {
        number.set(1, wired);
        number.tick();
        EXPECT_EQ(number.get(0), 100.0 + channel) << "channel number " << wired;

        // Just the expected channel is on, so reading a neighbour would give 0. Channel 3, for
        // example, sets 1 << 2 = 4.
        on_off.in_value<c_vehicle_logic_data_composite>(0).bools = 1u << (channel - 1);
        on_off.set(1, wired);
        on_off.tick();
        EXPECT_EQ(on_off.get(0), 1.0) << "channel number " << wired;
    }
}

TEST(microprocessor_composite_nodes, a_fixed_read_channel_ignores_its_channel_input)
{
    microprocessor_node_rig rig(31);
    rig.as<c_microprocessor_component_composite_read_f32>().read_channel = 4;
    rig.in_value<c_vehicle_logic_data_composite>(0) = numbered();
    // Channel 20 would read 120. The stored index 4 wins and reads channel 5, which holds 105.
    rig.set(1, 20);
    rig.tick();
    EXPECT_EQ(rig.get(0), 105.0);
    EXPECT_EQ(rig.as<c_microprocessor_component_composite_read_f32>().in2.value, 0.0f) << "never latched";
    // A stored channel beyond the options still reads the last one.
    rig.as<c_microprocessor_component_composite_read_f32>().read_channel = 40;
    // Index 40 is held to 31, the last channel, hence 132. The number writer tested further down
    // wraps such an index instead.
    rig.tick();
    EXPECT_EQ(rig.get(0), 132.0);
}

TEST(microprocessor_composite_nodes, writers_replace_one_channel_and_pass_the_rest)
{
    const c_vehicle_logic_data_composite in = numbered();

    microprocessor_node_rig on_off(30);
    on_off.in_value<c_vehicle_logic_data_composite>(0) = in;
    // Index 1 is bit 1, which is off in the input, so the expected word is the input with 2 added.
    on_off.as<c_microprocessor_component_composite_write_bool>().write_channel = 1;
    on_off.set(1, 1);
    on_off.tick();
    const auto& set = on_off.out_value<c_vehicle_logic_data_composite>(0);
    EXPECT_EQ(set.bools, in.bools | 2u);
    for (uint32_t i = 0; i < 32; ++i)
        EXPECT_EQ(set.values[i], in.values[i]) << i;
    // Bit 0 is on in the input, so writing off has something to clear. The expected word has bit 1
    // off again: a tick starts from the incoming signal and keeps nothing of what the previous
    // tick wrote.
    on_off.as<c_microprocessor_component_composite_write_bool>().write_channel = 0;
    on_off.set(1, 0);
    on_off.tick();
    EXPECT_EQ(on_off.out_value<c_vehicle_logic_data_composite>(0).bools, in.bools & ~1u);

    // A write channel of 35 read from a file writes channel 4.
    microprocessor_node_rig number(32);
    microprocessor_node_read_xml(*number.node, "<object i=\"35\"/>", test_design_flags);
    // Loading keeps the number as it stands. It is wrapped when the node writes: 35 modulo 32 is
    // index 3, which is channel 4.
    EXPECT_EQ(number.as<c_microprocessor_component_composite_write_f32>().write_channel, 35u);
    number.in_value<c_vehicle_logic_data_composite>(0) = in;
    number.set(1, -2.5);
    number.tick();
    const auto& written = number.out_value<c_vehicle_logic_data_composite>(0);
    EXPECT_EQ(written.bools, in.bools);
    for (uint32_t i = 0; i < 32; ++i)
        EXPECT_EQ(written.values[i], i == 3 ? -2.5f : in.values[i]) << i;
    // The description shows the stored index plus one, not the wrapped channel, so 35 reads as 36.
    microprocessor_describe_rows rows;
    number.node->describe(rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(text_of(rows.get(0).value), "36");
}

TEST(microprocessor_composite_nodes, large_writes_fill_linked_inputs_from_the_start_channel)
{
    const c_vehicle_logic_data_composite in = numbered();
    // Offset 30, count 4: inputs 1 to 4 write channels 31, 32, 1 and 2; with input 3
    // unlinked channel 1 passes as it came.
    for (bool third_linked : {true, false})
    {
        // Leaving input 3 out of the wired set gives it no bridge, which is how the rig makes an
        // unlinked input.
        microprocessor_node_rig rig(40, all_but(third_linked ? std::set<uint32_t>{1, 2, 3, 4}
                                                             : std::set<uint32_t>{1, 2, 4}));
        auto& node = rig.as<large_f32>();
        // A new large writer has a count of 1, so its second value input starts disabled. Raising
        // the count and calling on_count_changed below brings the others into use.
        EXPECT_TRUE(node.values[1].disabled);
        node.offset = 30;
        node.count = 4;
        node.on_offset_changed();
        node.on_count_changed();
        rig.in_value<c_vehicle_logic_data_composite>(0) = in;
        // An input without a bridge has a null entry here and can't be set, so it is skipped.
        for (uint32_t k = 1; k <= 4; ++k)
            if (rig.in_bridges[k] != nullptr)
                rig.set(k, -float(k));
        rig.tick();
        const auto& out = rig.out_value<c_vehicle_logic_data_composite>(0);
        // Input k goes to index (30 + k - 1) modulo 32. Input 2 lands on 31, the last one, and
        // input 3 wraps round to 0.
        EXPECT_EQ(out.values[30], -1.0f);
        EXPECT_EQ(out.values[31], -2.0f);
        EXPECT_EQ(out.values[0], third_linked ? -3.0f : in.values[0]);
        EXPECT_EQ(out.values[1], -4.0f);
        // Indexes 2 to 29 lie outside the four channels written and have to come through
        // untouched.
        for (uint32_t i = 2; i < 30; ++i)
            EXPECT_EQ(out.values[i], in.values[i]) << i;
        EXPECT_EQ(out.bools, in.bools);
    }

    // On/off, start channel from the wire (3 rounds to channel 3), bits set and cleared.
    microprocessor_node_rig bits(41, all_but({1, 2, inoff_index}));
    auto& node = bits.as<large_bool>();
    node.offset = -1;
    node.count = 2;
    node.on_offset_changed();
    node.on_count_changed();
    // Bits 0 to 2 are off and the rest on. Start channel 3 puts input 1 on bit 2 and input 2 on
    // bit 3; setting the first and clearing the second turns the low byte from F8 through FC into
    // F4.
    bits.in_value<c_vehicle_logic_data_composite>(0).bools = 0xFFFFFFF8u;
    bits.set(1, 1);
    bits.set(2, 0);
    bits.set(inoff_index, 3.2);
    bits.tick();
    EXPECT_EQ(bits.out_value<c_vehicle_logic_data_composite>(0).bools, 0xFFFFFFF4u);
}

TEST(microprocessor_composite_nodes, large_writes_describe_their_inputs_and_start)
{
    // One case: the stored count and offset, the value inputs given a link, and the two texts
    // expected from describe.
    struct described
    {
        uint32_t count;
        int32_t offset;
        std::set<uint32_t> linked;
        std::string active;
        std::string start;
    };
    std::set<uint32_t> every;
    for (uint32_t k = 1; k <= value_inputs; ++k)
        every.insert(k);
    // Input 6 is linked in the first case but lies beyond the count of 5, so it isn't listed. The
    // word "all" needs the full 32 inputs; with a count of 31 they are listed one by one. In the
    // last case the count of 100 acts as 32, and the start is 2147483647 + 1, which must not
    // overflow a signed 32-bit integer.
    const described table[] = {
        {5, 0, {1, 2, 5, 6}, "1, 2, 5", "1 (default)"},
        {5, -1, {}, "none", "variable (from node)"},
        {32, 7, every, "all", "8"},
        {31, 31, every, "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, "
                        "26, 27, 28, 29, 30, 31",
         "32"},
        // Stored values beyond the options.
        {100, 2147483647, {32}, "32", "2147483648"},
    };
    for (const described& d : table)
    {
        large_f32 node;
        node.count = d.count;
        node.offset = d.offset;
        // A component id is enough for an input to be described as linked. There is no node 7 and
        // no link is resolved.
        for (uint32_t k : d.linked)
            node.values[k - 1].component_id = 7;
        microprocessor_describe_rows rows;
        node.describe(rows);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(text_of(rows.get(0).label), "active inputs");
        EXPECT_EQ(text_of(rows.get(0).value), d.active);
        EXPECT_EQ(text_of(rows.get(1).label), "start channel");
        EXPECT_EQ(text_of(rows.get(1).value), d.start);
    }

    // describe appends to the rows it is given, so the two calls leave two rows: first the new
    // reader's index 0, shown as 1, then the wired channel.
    c_microprocessor_component_composite_read_bool read;
    microprocessor_describe_rows rows;
    read.describe(rows);
    read.read_channel = -1;
    read.describe(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(text_of(rows.get(0).value), "1");
    EXPECT_EQ(text_of(rows.get(1).value), "variable (from node)");
}

TEST(microprocessor_composite_nodes, files_keep_channels_counts_and_only_the_inputs_in_use)
{
    // A new large write saves its count of 1 and its one value input, even unwired.
    large_f32 fresh;
    EXPECT_EQ(microprocessor_node_xml(fresh, test_design_flags), "<object count=\"1\"><in1/></object>");
    // A count of 32 is the file default: not written, and all 32 inputs come back.
    large_f32 full;
    full.count = 32;
    full.values[31].component_id = 9;
    const std::string full_xml = microprocessor_node_xml(full, test_design_flags);
    EXPECT_EQ(full_xml.find("count"), std::string::npos);
    large_f32 loaded;
    // A missing count reads as 32 and replaces the 1 that a new node starts with.
    microprocessor_node_read_xml(loaded, "<object/>", test_design_flags);
    EXPECT_EQ(loaded.count, 32u);
    microprocessor_node_read_xml(loaded, full_xml, test_design_flags);
    EXPECT_EQ(loaded.values[31].component_id, 9u);

    // A variable start with a wired start input saves "inoff"; binary keeps the same order.
    large_bool variable;
    variable.count = 3;
    variable.offset = -1;
    variable.inc.component_id = 4;
    variable.values[2].component_id = 5;
    variable.values[2].node_index = 1;
    variable.inoff.component_id = 6;
    variable.out1.value.bools = 0x80000001u;
    // Both calls follow the direct assignments, so that the inputs' disabled flags match the count
    // and the variable start before saving.
    variable.on_offset_changed();
    variable.on_count_changed();
    // The state flags add the output value: 0x80000001 is 2147483649 in decimal. Inputs 1 and 2
    // are within the count and get empty elements though nothing is linked to them.
    EXPECT_EQ(microprocessor_node_xml(variable, test_design_flags | test_state_flags),
              "<object count=\"3\" offset=\"-1\"><inc component_id=\"4\"/><in1/><in2/>"
              "<in3 component_id=\"5\" node_index=\"1\"/><inoff component_id=\"6\"/>"
              "<out1><v bools=\"2147483649\"/></out1></object>");
    // The copy starts with other settings, so equal XML shows that the binary form carried the
    // count, the start and the links.
    large_bool copy;
    microprocessor_node_binary_copy(variable, copy, test_design_flags | test_state_flags);
    EXPECT_EQ(microprocessor_node_xml(copy, test_design_flags | test_state_flags), microprocessor_node_xml(variable, test_design_flags | test_state_flags));

    // A reader writes "in2" after "i" only while its channel comes from it.
    c_microprocessor_component_composite_read_f32 read;
    // The reader still has its fixed channel, so this link is left out of the file.
    read.in2.component_id = 3;
    EXPECT_EQ(microprocessor_node_xml(read, test_design_flags), "<object/>");
    read.read_channel = -1;
    read.on_read_channel_changed();
    const std::string variable_read = microprocessor_node_xml(read, test_design_flags);
    EXPECT_EQ(variable_read, "<object i=\"-1\"><in2 component_id=\"3\"/></object>");
    c_microprocessor_component_composite_read_f32 read_back;
    microprocessor_node_read_xml(read_back, variable_read, test_design_flags);
    EXPECT_EQ(read_back.read_channel, -1);
    EXPECT_EQ(read_back.in2.component_id, 3u);
    EXPECT_FALSE(read_back.in2.disabled) << "the saved flag, absent: enabled";
    c_microprocessor_component_composite_read_f32 read_copy;
    microprocessor_node_binary_copy(read, read_copy, test_design_flags | test_state_flags);
    EXPECT_EQ(read_copy.in2.component_id, 3u);
}

TEST(microprocessor_composite_nodes, binary_conversions_are_exact_inverses)
{
    // Negative zero has just the sign bit and the smallest denormal just the lowest bit. Both
    // would be lost if the number were converted by value or flushed to zero.
    const std::pair<float, uint32_t> table[] = {
        {1.0f, 0x3F800000u}, {-0.0f, 0x80000000u}, {0.0f, 0u}, {std::numeric_limits<float>::denorm_min(), 1u}};
    microprocessor_node_rig to_bits(54);
    microprocessor_node_rig to_number(55);
    for (auto [number, bits] : table)
    {
        to_bits.set(0, number);
        to_bits.tick();
        const auto& out = to_bits.out_value<c_vehicle_logic_data_composite>(0);
        EXPECT_EQ(out.bools, bits) << number;
        for (float v : out.values)
            EXPECT_EQ(v, 0.0f) << "number channels are never written";

        // The number channels are filled with non-zero values to show that the result comes from
        // bools alone.
        to_number.in_value<c_vehicle_logic_data_composite>(0) = numbered();
        to_number.in_value<c_vehicle_logic_data_composite>(0).bools = bits;
        to_number.tick();
        // Compared as bits, because 0.0 and -0.0 are equal as floats.
        EXPECT_EQ(std::bit_cast<uint32_t>(float(to_number.get(0))), bits);
    }
    // Channels 24 to 30 on: bits 23 to 29.
    EXPECT_EQ(0x3F800000u, 0x7Fu << 23);

    // Chained inside one group a NaN's payload comes back bit for bit, a tick later.
    c_microprocessor_component_group root;
    auto* a = create_microprocessor_node(54);
    a->id = 1;
    auto* b = create_microprocessor_node(55);
    b->id = 2;
    // The second node names the first by its id; refresh is called once both are in the group.
    b->inputs.get(0)->component_id = 1;
    root.nodes.push_back(a);
    root.nodes.push_back(b);
    root.refresh();
    // A quiet NaN with extra mantissa bits. NaN never equals itself, so the check below compares
    // bits too.
    const float payload = std::bit_cast<float>(0x7FC12345u);
    static_cast<c_microprocessor_logic_node_input_f32*>(a->inputs.get(0))->value = payload;
    evaluate_microprocessor_group(root, nullptr);
    evaluate_microprocessor_group(root, nullptr);
    EXPECT_EQ(std::bit_cast<uint32_t>(static_cast<c_microprocessor_logic_node_output_f32*>(b->outputs.get(0))->value),
              0x7FC12345u);
}
