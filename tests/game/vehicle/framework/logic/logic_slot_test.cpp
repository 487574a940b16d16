/*
 * Checks the ports that carry values between vehicle parts. An output keeps a list of linked ports
 * and update pushes its value to each entry; an input takes only values of its own kind and
 * ignores the rest. Both sides store their own value, so a change becomes visible at the input
 * only with the next update. Composite and audio ports make a separate block for their value once
 * they need one. The ports are also written to XML and binary documents and read back, and a
 * binary read must use up exactly the bytes that were written.
 */
#include "game/vehicle/framework/logic/c_vehicle_logic_slot.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// One port of every kind, in accessor order.
struct all_kinds
{
    c_vehicle_logic_slot_input_bool input_bool;
    c_vehicle_logic_slot_output_bool output_bool;
    c_vehicle_logic_slot_input_f32 input_f32;
    c_vehicle_logic_slot_output_f32 output_f32;
    c_vehicle_logic_slot_input_composite input_composite;
    c_vehicle_logic_slot_output_composite output_composite;
    c_vehicle_logic_slot_input_video input_video;
    c_vehicle_logic_slot_output_video output_video;
    c_vehicle_logic_slot_input_audio input_audio;
    c_vehicle_logic_slot_output_audio output_audio;

    // The tests pair this list with accessors, and with the table of saved forms, by index, so a
    // new kind has to go in at the same place in all of them.
    std::vector<c_vehicle_logic_slot*> ports()
    {
        return {&input_bool,      &output_bool,      &input_f32,   &output_f32,   &input_composite,
                &output_composite, &input_video, &output_video, &input_audio, &output_audio};
    }
};

// Returning void* lets accessors with different result types share one table. The results are
// compared with the address of the base class, which works because that part lies at the start of
// each port.
const std::function<void*(c_vehicle_logic_slot&)> accessors[] = {
    [](c_vehicle_logic_slot& s) -> void* { return s.as_input_bool(); },
    [](c_vehicle_logic_slot& s) -> void* { return s.as_output_bool(); },
    [](c_vehicle_logic_slot& s) -> void* { return s.as_input_f32(); },
    [](c_vehicle_logic_slot& s) -> void* { return s.as_output_f32(); },
    [](c_vehicle_logic_slot& s) -> void* { return s.as_input_composite(); },
    [](c_vehicle_logic_slot& s) -> void* { return s.as_output_composite(); },
    [](c_vehicle_logic_slot& s) -> void* { return s.as_input_video(); },
    [](c_vehicle_logic_slot& s) -> void* { return s.as_output_video(); },
    [](c_vehicle_logic_slot& s) -> void* { return s.as_input_audio(); },
    [](c_vehicle_logic_slot& s) -> void* { return s.as_output_audio(); },
};

// An on/off input that counts the values pushed to it.
struct counting_input : c_vehicle_logic_slot_input<bool>
{
    // Grows by one for each list entry that an update visits, so it shows duplicates that the
    // value alone would hide.
    int sets = 0;
    void set_bool(bool v) override
    {
        ++sets;
        value = v;
    }
};

// The samples count up from first: audio_of(3, 1) holds 1, 2 and 3. Position and level are not
// zero, so a copy that drops them can be noticed. resize has to come first, as it provides the
// samples that are written.
c_vehicle_logic_data_audio audio_of(uint32_t count, float first)
{
    c_vehicle_logic_data_audio audio;
    audio.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        audio.samples[i] = first + float(i);
    audio.position = {1.0, -2.0, 3.5};
    audio.level = 0.75f;
    return audio;
}

// Writers and readers below share this one context, so both visit the same fields.
vehicle_serialise_context state_context()
{
    vehicle_serialise_context context;
    context.flags = vehicle_serialise_context::flag_runtime_state;
    return context;
}

// The port is written into an element named slot, which is why the expected texts start with it.
std::string xml_written(c_vehicle_logic_slot& port)
{
    mm_document doc(mm_document_xml, 1);
    mm_xml_node* node = doc.node(doc.archive, mm_string("slot"));
    port.serialise(state_context(), doc, node);
    return xml_of(doc);
}

std::vector<uint8_t> binary_written(c_vehicle_logic_slot& port)
{
    mm_document doc(mm_document_binary, 1);
    // The binary form has no elements, so there is no node to pass.
    port.serialise(state_context(), doc, nullptr);
    return bytes_of(doc);
}

// True when the bytes held exactly one whole port.
bool binary_read(const std::vector<uint8_t>& bytes, c_vehicle_logic_slot& port)
{
    mm_byte_buffer buffer = buffer_of(bytes);
    mm_document doc(mm_document_binary, 0);
    doc.from_buffer(buffer);
    port.serialise(state_context(), doc, nullptr);
    // Both halves are needed: failed reports too few bytes, and remaining reveals bytes that the
    // writer wrote but the reader did not take.
    return !doc.failed() && doc.stream->remaining == 0;
}

} // namespace

// Tries ten ports against ten accessors: the ten matching pairs must give the port itself, the
// other ninety null.
TEST(logic_slot, each_kind_answers_only_its_own_accessor)
{
    all_kinds kinds;
    std::vector<c_vehicle_logic_slot*> ports = kinds.ports();
    for (size_t i = 0; i < ports.size(); ++i)
    {
        EXPECT_EQ(ports[i]->as_logic_slot(), ports[i]) << i;
        EXPECT_EQ(ports[i]->node, nullptr) << i;
        EXPECT_EQ(ports[i]->editor_connected, 0u) << i;
        for (size_t j = 0; j < ports.size(); ++j)
            EXPECT_EQ(accessors[j](*ports[i]), i == j ? static_cast<void*>(ports[i]) : nullptr) << i << " " << j;
    }
}

TEST(logic_slot, an_output_pushes_only_to_inputs_of_its_kind_and_only_on_update)
{
    all_kinds k;
    // Without links an update changes nothing.
    k.output_f32.value = 3.0f;
    k.output_f32.update();
    EXPECT_EQ(k.output_f32.value, 3.0f);
    EXPECT_EQ(k.input_f32.value, 0.0f);

    // Every input is linked; only the number input takes the number.
    for (c_vehicle_logic_slot* port : k.ports())
        k.output_f32.connect(port);
    k.output_f32.value = 5.0f;
    EXPECT_EQ(k.input_f32.value, 0.0f) << "seen before the push";
    // ports() contains the output too, so it is linked to itself here; the update still ends and
    // leaves its own value alone.
    k.output_f32.update();
    EXPECT_EQ(k.input_f32.value, 5.0f);
    EXPECT_FALSE(k.input_bool.value);
    EXPECT_EQ(k.output_f32.value, 5.0f);

    // The input keeps the pushed value while the output moves on, until the next push.
    k.output_f32.value = 7.0f;
    EXPECT_EQ(k.input_f32.value, 5.0f);
    k.output_f32.update();
    EXPECT_EQ(k.input_f32.value, 7.0f);
    k.input_f32.reset();
    EXPECT_EQ(k.input_f32.value, 0.0f);

    // Each kind reaches its own input; outputs ignore setters.
    k.output_bool.value = true;
    k.output_bool.connect(&k.input_bool);
    k.output_bool.connect(&k.output_f32);
    k.output_bool.update();
    EXPECT_TRUE(k.input_bool.value);
    // The last of the 32 numbers, so a push that copied too few would show.
    k.output_composite.edit_value().values[31] = -1.5f;
    k.output_composite.connect(&k.input_composite);
    k.output_composite.update();
    EXPECT_EQ(k.input_composite.value().values[31], -1.5f);
    k.output_audio.set_value(audio_of(3, 1.0f));
    k.output_audio.connect(&k.input_audio);
    k.output_audio.update();
    ASSERT_EQ(k.input_audio.value().count, 3u);
    EXPECT_EQ(k.input_audio.value().samples[2], 3.0f);
    k.output_video.connect(&k.input_video);
    // Video has no value to compare here; the push only has to run through.
    k.output_video.update();
}

// The list is kept without regard to order or repetition, so an index into it is good only until
// the next disconnect.
TEST(logic_slot, duplicates_are_kept_and_disconnect_moves_the_last_entry_into_the_gap)
{
    counting_input a, b, c;
    c_vehicle_logic_slot_output_bool out;
    out.connect(&a);
    out.connect(&a);
    out.update();
    // Two entries for the same input mean two calls in one update.
    EXPECT_EQ(a.sets, 2);
    // Removes one entry, not all that name this input, so the next update adds a single call: 2 +
    // 1 = 3.
    out.disconnect(&a);
    out.update();
    EXPECT_EQ(a.sets, 3) << "one entry left";
    out.disconnect(&a);
    EXPECT_EQ(out.connected_inputs.size(), 0u);
    EXPECT_EQ(out.connected_inputs.get_capacity(), 0u) << "an emptied list frees its storage";

    // Absent inputs and empty lists change nothing.
    out.disconnect(&b);
    EXPECT_EQ(out.connected_inputs.size(), 0u);

    out.connect(&a);
    out.connect(&b);
    out.connect(&c);
    out.disconnect(&b);
    // b is already gone, so this call must leave a and c as they are.
    out.disconnect(&b);
    // From a, b, c the removal of b moved c from the last place to index 1.
    ASSERT_EQ(out.connected_inputs.size(), 2u);
    EXPECT_EQ(out.connected_inputs.get(0), &a);
    EXPECT_EQ(out.connected_inputs.get(1), &c);
    out.connect(&b);
    // The list is a, c, b at this point; the last entry b moves to index 0, which gives b, c.
    out.disconnect(&a);
    ASSERT_EQ(out.connected_inputs.size(), 2u);
    EXPECT_EQ(out.connected_inputs.get(0), &b) << "the last entry took the first place";
    EXPECT_EQ(out.connected_inputs.get(1), &c);
}

TEST(logic_slot, the_list_grows_from_32_to_64_and_clears_to_nothing)
{
    c_vehicle_logic_slot_output_f32 never;
    // Clearing a list that never had an entry must work without any storage.
    never.clear_connections();
    EXPECT_EQ(never.connected_inputs.size(), 0u);
    EXPECT_EQ(never.connected_inputs.get_capacity(), 0u);

    // All inputs are made at once, because the output keeps their addresses and a growing vector
    // would move them.
    std::vector<c_vehicle_logic_slot_input_f32> inputs(33);
    c_vehicle_logic_slot_output_f32 out;
    out.connect(&inputs[0]);
    // The first link already reserves 32 places, so the next 31 need no new storage.
    EXPECT_EQ(out.connected_inputs.get_capacity(), 32u);
    for (uint32_t i = 1; i < 32; ++i)
        out.connect(&inputs[i]);
    EXPECT_EQ(out.connected_inputs.get_capacity(), 32u);
    // Link 33 finds the 32 places taken, and the capacity doubles.
    out.connect(&inputs[32]);
    EXPECT_EQ(out.connected_inputs.get_capacity(), 64u);
    EXPECT_EQ(out.connected_inputs.size(), 33u);

    out.value = 2.0f;
    out.update();
    for (const c_vehicle_logic_slot_input_f32& input : inputs)
        EXPECT_EQ(input.value, 2.0f);

    // Resets the value only; dropping the links takes clear_connections.
    out.reset();
    EXPECT_EQ(out.value, 0.0f);
    EXPECT_EQ(out.connected_inputs.size(), 33u) << "reset leaves the links";
    out.clear_connections();
    EXPECT_EQ(out.connected_inputs.size(), 0u);
    EXPECT_EQ(out.connected_inputs.get_capacity(), 0u);
    EXPECT_EQ(out.connected_inputs.get_data(), nullptr);
}

TEST(logic_slot, audio_values_reallocate_only_when_the_count_changes)
{
    c_vehicle_logic_slot_output_audio out;
    c_vehicle_logic_slot_input_audio in;
    out.connect(&in);
    // The input first holds 240 samples, so the push of 480 has to replace a block of another
    // size, not just fill an empty one.
    in.set_value(audio_of(240, 100.0f));

    out.set_value(audio_of(480, 0.0f));
    out.update();
    ASSERT_EQ(in.value().count, 480u);
    // Different addresses show that the push copied the samples; otherwise a later edit of the
    // output would reach the input without an update.
    EXPECT_NE(in.value().samples, out.value().samples);
    EXPECT_EQ(in.value().samples[479], 479.0f);
    // Samples start at a multiple of 16 bytes, which aligned SIMD loads of four floats need.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(in.value().samples) % 16, 0u);
    EXPECT_EQ(in.value().position.z, 3.5);
    EXPECT_EQ(in.value().level, 0.75f);

    // An equal count copies into the block already there.
    const float* block = in.value().samples;
    out.edit_value().samples[0] = -9.0f;
    out.update();
    EXPECT_EQ(in.value().samples, block);
    EXPECT_EQ(in.value().samples[0], -9.0f);

    // An empty value frees the block; level and position follow it.
    out.edit_value().clear();
    EXPECT_EQ(out.value().samples, nullptr);
    EXPECT_EQ(out.value().level, 0.0f);
    out.update();
    EXPECT_EQ(in.value().samples, nullptr);
    EXPECT_EQ(in.value().count, 0u);
    EXPECT_EQ(in.value().position.x, 0.0);

    in.set_value(audio_of(4, 1.0f));
    // Taken before the reset that frees the samples of in, so the copy can still be read only if
    // it has samples of its own.
    c_vehicle_logic_data_audio copy(in.value());
    in.reset();
    EXPECT_EQ(in.value().samples, nullptr);
    ASSERT_EQ(copy.count, 4u);
    EXPECT_EQ(copy.samples[3], 4.0f);
    // Self-assignment must not free the samples before copying them, or the value would be lost.
    copy = copy;
    EXPECT_EQ(copy.samples[3], 4.0f);
}

TEST(logic_slot, saved_forms_of_every_kind)
{
    all_kinds k;
    k.input_bool.editor_connected = 1;
    k.input_bool.value = true;
    k.output_f32.value = -2.5f;
    k.input_composite.edit_value().bools = 1u << 2;
    // The attribute names count from 1 with two digits, so values[4] is saved as 05.
    k.input_composite.edit_value().values[4] = 2.5f;
    k.output_composite.editor_connected = 3;
    k.input_video.editor_connected = 1;
    k.output_audio.set_value(audio_of(8, 1.0f));

    struct case_t
    {
        c_vehicle_logic_slot* port;
        const char* xml;
        size_t binary_size;
    };
    // XML leaves out what is at its default, while binary writes each saved field: 4 bytes for
    // editor_connected, then 1 for an on/off value, 4 for a number, or 4 + 32 * 4 for a composite,
    // 136 in all. Video and audio ports save editor_connected alone, so the eight samples set
    // above appear in neither form.
    const case_t cases[] = {
        {&k.input_bool, "<slot editor_connected=\"1\" value=\"true\"/>", 5},
        {&k.output_bool, "<slot/>", 5},
        {&k.input_f32, "<slot/>", 8},
        {&k.output_f32, "<slot value=\"-2.5\"/>", 8},
        {&k.input_composite, "<slot><value bools=\"4\" 05=\"2.5\"/></slot>", 4 + 4 + 32 * 4},
        {&k.output_composite, "<slot editor_connected=\"3\"/>", 4 + 4 + 32 * 4},
        {&k.input_video, "<slot editor_connected=\"1\"/>", 4},
        {&k.output_video, "<slot/>", 4},
        {&k.input_audio, "<slot/>", 4},
        {&k.output_audio, "<slot/>", 4},
    };
    all_kinds back;
    std::vector<c_vehicle_logic_slot*> read = back.ports();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const case_t& c = cases[i];
        EXPECT_EQ(xml_written(*c.port), c.xml) << i;
        std::vector<uint8_t> bytes = binary_written(*c.port);
        EXPECT_EQ(bytes.size(), c.binary_size) << i;
        ASSERT_TRUE(binary_read(bytes, *read[i])) << i;
        // The port read from binary is written as XML again, so one comparison covers its fields
        // and also ties the two forms together.
        EXPECT_EQ(xml_written(*read[i]), c.xml) << i;
    }
    EXPECT_EQ(back.output_audio.value().count, 0u) << "audio is never saved";
}

// A vehicle file's port element read from the archive over ports that hold values: an
// empty element gives the defaults, as each missing field does, and a field as an
// attribute or as a child element's text is read.
TEST(logic_slot, xml_port_elements_read_over_held_values)
{
    struct case_t
    {
        const char* xml;
        uint32_t connected;
        bool flag;
        float number;
    };
    // A text that does not fit the kind gives the default: true reads as 0 for the number port,
    // and 1.5 as false for the on/off port.
    const case_t cases[] = {
        {"<slot/>", 0, false, 0.0f},
        {"<slot editor_connected=\"2\"/>", 2, false, 0.0f},
        {"<slot><editor_connected>3</editor_connected></slot>", 3, false, 0.0f},
        {"<slot value=\"true\"/>", 0, true, 0.0f},
        {"<slot value=\"1.5\"/>", 0, false, 1.5f},
        {"<slot>text</slot>", 0, false, 0.0f},
    };
    for (const case_t& c : cases)
    {
        mm_document doc(mm_document_xml, 0);
        ASSERT_TRUE(doc.from_string(mm_string(c.xml))) << c.xml;
        mm_xml_node* node = doc.xml_archive()->first_node("slot");
        c_vehicle_logic_slot_input_bool flag;
        // 7, and the 9 below, occur in no expected result, so a field that the reader left
        // untouched would be noticed.
        flag.editor_connected = 7;
        flag.value = true;
        c_vehicle_logic_slot_output_f32 number;
        number.editor_connected = 7;
        number.value = 9.0f;
        flag.serialise_xml(state_context(), *doc.xml_archive(), node);
        number.serialise_xml(state_context(), *doc.xml_archive(), node);
        EXPECT_EQ(flag.editor_connected, c.connected) << c.xml;
        EXPECT_EQ(number.editor_connected, c.connected) << c.xml;
        EXPECT_EQ(flag.value, c.flag) << c.xml;
        EXPECT_EQ(number.value, c.number) << c.xml;
    }
}

// Cuts the bytes of each port at each length short of the whole, from nothing to one byte less;
// for the 5 bytes of an on/off port these are 0 to 4. Each cut must be reported as a failure.
TEST(logic_slot, every_truncated_binary_port_fails_cleanly)
{
    all_kinds k;
    std::vector<c_vehicle_logic_slot*> ports = k.ports();
    for (c_vehicle_logic_slot* port : ports)
        port->editor_connected = 1;
    k.input_bool.value = true;
    k.input_f32.value = 1.0f;
    for (float& v : k.input_composite.edit_value().values)
        v = 9.0f;
    k.input_composite.edit_value().bools = ~0u;

    for (size_t i = 0; i < ports.size(); ++i)
    {
        std::vector<uint8_t> whole = binary_written(*ports[i]);
        for (size_t cut = 0; cut < whole.size(); ++cut)
        {
            // A new set for each cut, so nothing from an earlier partial read carries over.
            all_kinds fresh;
            std::vector<uint8_t> part(whole.begin(), whole.begin() + cut);
            EXPECT_FALSE(binary_read(part, *fresh.ports()[i])) << i << " cut at " << cut;
        }
    }
}

TEST(logic_slot, composite_and_audio_ports_make_their_value_block_at_the_first_value_that_is_not_zero)
{
    c_vehicle_logic_slot_output_composite out;
    c_vehicle_logic_slot_input_composite in;
    out.connect(&in);
    // Without a block the value reads zero, and reading, a zero push, a reset or a file of
    // zeros (both forms) make none.
    EXPECT_EQ(in.value(), c_vehicle_logic_data_composite{});
    // The output has no block either, so this pushes the zero value that value() gives in its
    // place.
    out.update();
    in.set_composite(c_vehicle_logic_data_composite{});
    in.reset();
    EXPECT_EQ(xml_written(in), "<slot/>");
    c_vehicle_logic_slot_input_composite zero_read;
    ASSERT_TRUE(binary_read(binary_written(in), zero_read));
    EXPECT_FALSE(out.holds_value() || in.holds_value() || zero_read.holds_value());

    // A value that is not zero (bit for bit: -0 counts) makes the block, and the push hands it on whole.
    c_vehicle_logic_data_composite sent;
    // The highest bit, 2147483648 as an unsigned number, which is how the XML text below shows it.
    sent.bools = 1u << 31;
    sent.values[0] = -0.0f;
    sent.values[31] = 4.5f;
    out.set_value(sent);
    out.update();
    ASSERT_TRUE(in.holds_value());
    EXPECT_EQ(in.value(), sent);
    const c_vehicle_logic_slot_input_composite copy(in);
    ASSERT_TRUE(copy.holds_value());
    EXPECT_NE(&copy.value(), &in.value()) << "a block of its own";
    EXPECT_EQ(copy.value(), sent);

    // Both forms read back whole and write back the same.
    const std::string xml = xml_written(in);
    // The -0 in values[0] is missing from the text, as XML treats it as the default; only the
    // binary form brings it back.
    EXPECT_EQ(xml, "<slot><value bools=\"2147483648\" 32=\"4.5\"/></slot>");
    mm_document text(mm_document_xml, 0);
    ASSERT_TRUE(text.from_string(mm_string(xml.c_str())));
    c_vehicle_logic_slot_input_composite xml_read;
    // In a document that reads, node finds the element the text contained; in xml_written the same
    // call adds one.
    xml_read.serialise(state_context(), text, text.node(text.archive, mm_string("slot")));
    // Compared as text and not with sent, because the sign of the zero does not survive in XML.
    EXPECT_EQ(xml_written(xml_read), xml);
    const std::vector<uint8_t> bytes = binary_written(in);
    c_vehicle_logic_slot_input_composite bytes_read;
    ASSERT_TRUE(binary_read(bytes, bytes_read));
    EXPECT_EQ(bytes_read.value(), sent) << "-0 kept";
    EXPECT_EQ(binary_written(bytes_read), bytes);

    // Once made the block stays: zeros are written into it.
    const c_vehicle_logic_data_composite* block = &in.value();
    // A push of zeros may be skipped only while there is no block. Here it must be written, or the
    // input would keep the old 4.5.
    out.set_value(c_vehicle_logic_data_composite{});
    out.update();
    EXPECT_EQ(&in.value(), block);
    EXPECT_EQ(in.value(), c_vehicle_logic_data_composite{});

    // Audio the same way.
    c_vehicle_logic_slot_output_audio audio_out;
    c_vehicle_logic_slot_input_audio audio_in;
    audio_out.connect(&audio_in);
    // The output is still empty, and pushing an empty value makes no block at the input.
    audio_out.update();
    EXPECT_FALSE(audio_in.holds_value());
    EXPECT_EQ(audio_in.value().count, 0u);
    audio_out.set_value(audio_of(3, 1.0f));
    audio_out.update();
    ASSERT_TRUE(audio_in.holds_value());
    EXPECT_EQ(audio_in.value(), audio_of(3, 1.0f));
    const c_vehicle_logic_slot_input_audio audio_copy(audio_in);
    EXPECT_EQ(audio_copy.value(), audio_of(3, 1.0f));
    // A reset frees the samples but keeps the block that holds the value, which then equals an
    // empty one.
    audio_in.reset();
    EXPECT_TRUE(audio_in.holds_value());
    EXPECT_EQ(audio_in.value(), c_vehicle_logic_data_audio{});
}
