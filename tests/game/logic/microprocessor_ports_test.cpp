/*
 * Exercises the input and output ports of microprocessor nodes: kind and direction queries, links
 * between ports, binding to vehicle slots, and what is saved. An input takes its value from a
 * linked output at latch(), or from a bound slot at pull_from_vehicle_slot(); an output hands its
 * value to a slot at push_to_vehicle_slot(). The helpers at the top run one port through an XML or
 * binary document, with flags choosing between wiring and values. Binding depends on call order,
 * because the counters passed along remember how many slots of a kind are taken.
 */
#include "game/logic/c_microprocessor_logic_node_kinds.h"

#include "support/document_text.h"
#include "support/component_records.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Used alone, this flag selects values without the wiring; test_design_flags adds the link ids and
// the disabled state.
constexpr uint32_t runtime = vehicle_serialise_context::flag_runtime_state;

// The port written into an element "p" of a new XML document, printed.
std::string xml_written(c_microprocessor_logic_node_input& port, uint32_t flags)
{
    // The second argument sets the direction: 1 makes the document write, 0 makes it read. The
    // same serialise() call serves both.
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child_with(doc.archive, "p", false,
                             [&](mm_document& d, mm_xml_node* n) { port.serialise(test_context(flags), d, n); });
    return xml_of(doc);
}

// Loads the port from the element "p" in text. The assertions return from this helper only, so
// after a failure the calling test still runs on with whatever the port holds.
void xml_read(c_microprocessor_logic_node_input& port, const char* text, uint32_t flags)
{
    mm_document doc(mm_document_xml, 0);
    ASSERT_TRUE(doc.from_string(mm_string(text)));
    doc.serialise_child_with(doc.archive, "p", false,
                             [&](mm_document& d, mm_xml_node* n) { port.serialise(test_context(flags), d, n); });
    // Checked after serialising, since a document that parsed well can still fail while its keys
    // are read.
    ASSERT_FALSE(doc.failed());
}

template <class port_t>
std::vector<uint8_t> binary_written(port_t& port, uint32_t flags)
{
    mm_document doc(mm_document_binary, 1);
    // Binary documents have no elements, so the node pointer is null and the port's bytes are the
    // whole output.
    port.serialise(test_context(flags), doc, nullptr);
    return bytes_of(doc);
}

} // namespace

TEST(microprocessor_ports, each_class_answers_only_its_own_kind_and_direction)
{
    c_microprocessor_logic_node_input_bool in_bool;
    c_microprocessor_logic_node_input_f32 in_f32;
    c_microprocessor_logic_node_input_composite in_composite;
    c_microprocessor_logic_node_input_video in_video;
    c_microprocessor_logic_node_input_audio in_audio;
    c_microprocessor_logic_node_output_bool out_bool;
    c_microprocessor_logic_node_output_f32 out_f32;
    c_microprocessor_logic_node_output_composite out_composite;
    c_microprocessor_logic_node_output_video out_video;
    c_microprocessor_logic_node_output_audio out_audio;
    struct case_t
    {
        c_microprocessor_logic_node* port;
        e_logic_node_type kind;
        e_logic_node_mode mode;
    };
    const case_t cases[] = {
        {&in_bool, logic_node_type_on_off, logic_node_mode_input},
        {&in_f32, logic_node_type_number, logic_node_mode_input},
        {&in_composite, logic_node_type_composite, logic_node_mode_input},
        {&in_video, logic_node_type_video, logic_node_mode_input},
        {&in_audio, logic_node_type_audio, logic_node_mode_input},
        {&out_bool, logic_node_type_on_off, logic_node_mode_output},
        {&out_f32, logic_node_type_number, logic_node_mode_output},
        {&out_composite, logic_node_type_composite, logic_node_mode_output},
        {&out_video, logic_node_type_video, logic_node_mode_output},
        {&out_audio, logic_node_type_audio, logic_node_mode_output},
    };
    for (const case_t& c : cases)
    {
        c_microprocessor_logic_node& p = *c.port;
        EXPECT_EQ(p.get_data_type(), c.kind);
        EXPECT_EQ(p.get_mode(), c.mode);
        // as_input() and as_output() are compared with the mode, so a port that answered both, or
        // neither, would fail one of the two lines.
        EXPECT_EQ(p.as_input() != nullptr, c.mode == logic_node_mode_input);
        EXPECT_EQ(p.as_output() != nullptr, c.mode == logic_node_mode_output);
        c_microprocessor_logic_node* by_kind[] = {p.as_bool(), p.as_f32(), p.as_composite(), p.as_video(),
                                                  p.as_audio()};
        const e_logic_node_type kinds[] = {logic_node_type_on_off, logic_node_type_number, logic_node_type_composite,
                                           logic_node_type_video, logic_node_type_audio};
        // Asks each port for all five kinds. Only the question matching its own kind may give a
        // pointer, and that pointer has to be the port itself; the other four give null.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(by_kind[k], kinds[k] == c.kind ? &p : nullptr) << c.kind << " asked " << kinds[k];
    }
}

TEST(microprocessor_ports, a_link_to_another_kind_is_refused_and_the_value_kept)
{
    c_microprocessor_logic_node_input_f32 input;
    c_microprocessor_logic_node_output_bool wrong;
    c_microprocessor_logic_node_output_f32 right;
    input.value = 2.5f;
    right.value = 7.0f;

    // The refused link leaves no source, so the latch that follows has nothing to copy and 2.5
    // stays.
    input.link(&wrong);
    EXPECT_EQ(input.get_link(), nullptr);
    input.latch();
    EXPECT_EQ(input.value, 2.5f);

    input.link(&right);
    // A refused link also keeps the one made before: the input stays linked to right and latches
    // its 7. Only a null link takes it away.
    input.link(&wrong);
    EXPECT_EQ(input.get_link(), &right);
    input.latch();
    EXPECT_EQ(input.value, 7.0f);
    input.link(nullptr);
    EXPECT_EQ(input.get_link(), nullptr);

    // Passing a value on follows the same rule.
    input.get_value(&wrong);
    // The input holds 7 here, which would turn a bool on if it were converted; false shows that
    // nothing was passed between kinds.
    EXPECT_FALSE(wrong.value);
    input.value = -1.0f;
    input.get_value(&right);
    EXPECT_EQ(right.value, -1.0f);
}

TEST(microprocessor_ports, ports_bind_the_slots_of_their_kind_in_turn)
{
    c_vehicle_logic_slot_input_bool slot_a;
    c_vehicle_logic_slot_output_bool slot_out;
    c_vehicle_logic_slot_input_f32 slot_number;
    c_vehicle_logic_slot_input_bool slot_b;
    microprocessor_slot_list slots;
    // The casts give the braced list one element type, which a range-for over addresses of
    // different slot classes needs.
    for (c_vehicle_logic_slot* s : {static_cast<c_vehicle_logic_slot*>(&slot_a), static_cast<c_vehicle_logic_slot*>(&slot_out),
                                    static_cast<c_vehicle_logic_slot*>(&slot_number), static_cast<c_vehicle_logic_slot*>(&slot_b)})
        slots.push_back(s);

    c_microprocessor_logic_node_input_bool first, second, third;
    c_microprocessor_logic_node_input_f32 number;
    c_microprocessor_logic_node_output_bool output;
    // One counter per kind, in the order bool, number, composite, video, audio. Inputs and outputs
    // have separate sets, since they are matched against slots of their own direction.
    uint32_t in_counts[5] = {};
    uint32_t out_counts[5] = {};
    // Sharing in_counts between the calls is what moves each bool port on to the next bool slot;
    // with fresh counters they would all take slot_a.
    auto bind_in = [&](c_microprocessor_logic_node_input& port) {
        port.bind_vehicle_slot(slots, in_counts[0], in_counts[1], in_counts[2], in_counts[3], in_counts[4]);
    };
    bind_in(first);
    bind_in(number);
    bind_in(second);
    bind_in(third);
    output.bind_vehicle_slot(slots, out_counts[0], out_counts[1], out_counts[2], out_counts[3], out_counts[4]);
    EXPECT_EQ(first.bound_slot, &slot_a);
    EXPECT_EQ(second.bound_slot, &slot_b);
    // The list has two bool inputs, slot_a and slot_b, so the third port finds none. The output
    // and number slots between them are passed over.
    EXPECT_EQ(third.bound_slot, nullptr);
    EXPECT_EQ(number.bound_slot, &slot_number);
    EXPECT_EQ(output.bound_slot, &slot_out);
    // A port that found no slot does not advance the counter: three bool ports were bound but the
    // count is 2.
    EXPECT_EQ(in_counts[0], 2u);
    EXPECT_EQ(in_counts[1], 1u);
    EXPECT_EQ(out_counts[0], 1u);

    // Pulling and pushing copy to and from the bound slots; unbound ports ignore both.
    slot_b.set_bool(true);
    third.value = false;
    second.pull_from_vehicle_slot();
    third.pull_from_vehicle_slot();
    EXPECT_TRUE(second.value);
    EXPECT_FALSE(third.value);
    c_vehicle_logic_slot_input_bool downstream;
    slot_out.connect(&downstream);
    output.value = true;
    output.push_to_vehicle_slot();
    EXPECT_TRUE(slot_out.value);
    // Pushing reaches slot_out only. The connected slot gets the value when slot_out updates, so
    // the order is push first, then update.
    EXPECT_FALSE(downstream.value);
    slot_out.update();
    EXPECT_TRUE(downstream.value);
}

// The first input takes the only slot; the second gets null instead of sharing it.
TEST(microprocessor_ports, two_inputs_against_one_slot_leave_the_second_unbound)
{
    c_vehicle_logic_slot_input_bool slot;
    microprocessor_slot_list slots;
    slots.push_back(&slot);
    c_microprocessor_logic_node_input_bool a, b;
    uint32_t counts[5] = {};
    a.bind_vehicle_slot(slots, counts[0], counts[1], counts[2], counts[3], counts[4]);
    b.bind_vehicle_slot(slots, counts[0], counts[1], counts[2], counts[3], counts[4]);
    EXPECT_EQ(a.bound_slot, &slot);
    EXPECT_EQ(b.bound_slot, nullptr);
    EXPECT_EQ(counts[0], 1u);
    b.value = true;
    slot.set_bool(false);
    for (int tick = 0; tick < 3; ++tick)
        b.pull_from_vehicle_slot();
    // The slot holds false, so a port that pulled from it would have lost its true. An unbound
    // port keeps its own value however often it is asked.
    EXPECT_TRUE(b.value);
}

TEST(microprocessor_ports, saved_keys_by_flag)
{
    c_microprocessor_logic_node_input_bool input;
    input.component_id = 3;
    input.node_index = 1;
    input.disabled = true;
    // The value is false here and "v" is left out even though the runtime flag is set; "disabled"
    // is likewise written only when true.
    EXPECT_EQ(xml_written(input, test_design_flags | runtime), "<p component_id=\"3\" node_index=\"1\" disabled=\"true\"/>");
    input.disabled = false;
    input.value = true;
    EXPECT_EQ(xml_written(input, runtime), "<p v=\"true\"/>");

    // Reading values only leaves the wiring alone.
    input.value = false;
    // The text carries link keys on purpose, to show that the flags decide what is read and not
    // the keys that happen to be present.
    xml_read(input, "<p v=\"true\" component_id=\"9\" disabled=\"true\"/>", runtime);
    EXPECT_TRUE(input.value);
    EXPECT_EQ(input.component_id, 3u);
    EXPECT_EQ(input.node_index, 1u);
    EXPECT_FALSE(input.disabled);
    // A missing "v" reads false; missing link keys read 0.
    xml_read(input, "<p/>", test_design_flags | runtime);
    EXPECT_FALSE(input.value);
    EXPECT_EQ(input.component_id, 0u);

    // Binary: ids and the disabled byte with the structure, then the value.
    EXPECT_EQ(binary_written(input, test_design_flags).size(), 9u);
    EXPECT_EQ(binary_written(input, test_design_flags | runtime).size(), 10u);
    c_microprocessor_logic_node_output_f32 number;
    // An output has no link of its own to store, so the structure flags alone produce nothing; its
    // number takes 4 bytes.
    EXPECT_EQ(binary_written(number, test_design_flags).size(), 0u);
    EXPECT_EQ(binary_written(number, runtime).size(), 4u);

    c_microprocessor_logic_node_input_composite composite;
    // Bits 0 and 31 give 1 + 2147483648 = 2147483649. The number keys count from 1, so values[31]
    // is written as "32".
    composite.value.bools = 0x80000001u;
    composite.value.values[31] = 2.0f;
    EXPECT_EQ(xml_written(composite, runtime), "<p><v bools=\"2147483649\" 32=\"2\"/></p>");
    composite.value = {};
    // Channels at zero are left out, and with no key left the "v" element disappears as well.
    EXPECT_EQ(xml_written(composite, runtime), "<p/>");
}

TEST(microprocessor_ports, video_and_audio_values_are_never_stored)
{
    c_microprocessor_logic_node_input_audio audio;
    audio.value.resize(64);
    audio.value.samples[3] = 0.5f;
    audio.component_id = 2;
    // The link id is set but only runtime state is asked for, so neither it nor the 64 samples
    // appear.
    EXPECT_EQ(xml_written(audio, runtime), "<p/>");
    EXPECT_EQ(binary_written(audio, runtime).size(), 0u);
    c_microprocessor_logic_node_output_audio audio_out;
    audio_out.value.resize(8);
    // Even with both flags an audio output writes no bytes, so a binary reader must not expect a
    // value at this place.
    EXPECT_EQ(binary_written(audio_out, test_design_flags | runtime).size(), 0u);
    c_microprocessor_logic_node_input_video video;
    EXPECT_EQ(xml_written(video, runtime), "<p/>");

    // Reading all of a port's keys leaves a fresh audio value empty.
    c_microprocessor_logic_node_input_audio reread;
    xml_read(reread, "<p component_id=\"2\" v=\"1\"/>", test_design_flags | runtime);
    EXPECT_EQ(reread.component_id, 2u);
    EXPECT_EQ(reread.value.count, 0u);
}

TEST(microprocessor_ports, an_audio_copy_follows_the_sample_count)
{
    c_microprocessor_logic_node_output_audio source;
    c_microprocessor_logic_node_input_audio input;
    input.link(&source);
    // Covers an unchanged count, a larger one, an empty one and a small one after it. The input
    // has to take each new count, including 0.
    for (uint32_t count : {16u, 16u, 48u, 0u, 5u})
    {
        source.value.resize(count);
        if (count > 0)
            source.value.samples[count - 1] = float(count);
        input.latch();
        ASSERT_EQ(input.value.count, count);
        if (count > 0)
        {
            EXPECT_EQ(input.value.samples[count - 1], float(count));
        }
    }
}
