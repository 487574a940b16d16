#include "game/logic/c_microprocessor_component_group.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/microprocessor_definition.h"

#include "support/golden_file.h"
#include "support/test_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using context_t = vehicle_serialise_context;

// A node kind with one design setting and one run-time value.
struct test_node : c_microprocessor_component_base
{
    uint32_t kind = 0;
    float setting = 0;
    float state = 0;

    explicit test_node(uint32_t type) : kind(type) {}
    uint32_t get_type() const override { return kind; }
    // Runs for reading and writing alike. Binary values carry no names, so their order is the
    // format: the base fields come first, then these. Each value belongs to one flag, which lets a
    // test send the design and the state separately.
    void serialise(const context_t& context, mm_document& document, mm_xml_node* node) override
    {
        c_microprocessor_component_base::serialise(context, document, node);
        if (context.has(context_t::flag_structure))
            document.serialise_float(node, "s", setting, 0);
        if (context.has(context_t::flag_runtime_state))
            document.serialise_float(node, "v", state, 0);
    }
};

// Counts factory calls, including those that return null, so a test can tell how often a reader
// asked for a node.
int g_made = 0;

// Types 0 to 5 are known; the bridge numbering stops at 9.
c_microprocessor_component_base* make_node(uint32_t type)
{
    ++g_made;
    return type <= 5 ? new test_node(type) : nullptr;
}

// Types 6 to 9 exist only as bridges. A node list that used this factory by mistake would accept
// type 9, which the XML list test expects to be skipped.
c_microprocessor_component_base* make_bridge(uint32_t type)
{
    ++g_made;
    return type <= 9 ? new test_node(type) : nullptr;
}

const microprocessor_component_factories test_factories{make_node, make_bridge};

context_t with_flags(uint32_t flags)
{
    context_t context;
    context.flags = flags;
    return context;
}

const context_t file_flags = with_flags(context_t::flag_structure | context_t::flag_runtime_state);

// The position is derived from the id, so nodes with different ids also differ in place.
test_node* node_of(uint32_t type, uint32_t id, float setting, float state)
{
    test_node* node = new test_node(type);
    node->id = id;
    node->pos = {float(id), -0.5f};
    node->setting = setting;
    node->state = state;
    return node;
}

// The order of the nodes matters: state travels by position, and the tests look up node 1 (state
// -1) and the first node of the nested group (state 4) by index. Changing values here also changes
// the golden text.
void fill(microprocessor_definition& d)
{
    d.name = mm_string("gate");
    d.description = mm_string("");
    d.width = 3;
    d.length = 1;
    // The two counters differ on purpose. A missing node counter is read as a copy of this one, so
    // equal values would hide a lost field.
    d.id_counter = 7;
    d.id_counter_node = 2;
    d.transform_index = 5;
    // First and last entries of the symbol; 0x8001 sets only the highest and lowest of 16 bits, so
    // shifted or cut rows would show.
    d.symbol[0] = 0xffff;
    d.symbol[15] = 0x8001;
    microprocessor_io_node* in = new microprocessor_io_node;
    in->node.label = mm_string("Input");
    in->node.mode = logic_node_mode_input;
    in->node.position = {1, 0, 0};
    in->id = 1;
    in->component_id = 4;
    d.nodes.push_back(in);
    microprocessor_io_node* out = new microprocessor_io_node;
    out->node.label = mm_string("");
    out->node.type = 1;
    out->id = 2;
    out->built_slot_index = 3;
    d.nodes.push_back(out);

    c_microprocessor_component_group& g = d.group;
    g.description.name = mm_string("root");
    microprocessor_node_port_description port;
    port.name = mm_string("A");
    port.type = 1;
    g.description.inputs.push_back(port);
    g.nodes.push_back(node_of(0, 1, 2.5f, 0));
    g.nodes.push_back(node_of(3, 2, 0, -1));
    g.nodes.push_back(node_of(5, 0, 0, 0));
    g.bridges.push_back(node_of(0, 4, 0, 1));
    c_microprocessor_component_group* nested = new c_microprocessor_component_group;
    nested->id = 6;
    nested->nodes.push_back(node_of(2, 7, 1, 4));
    // An empty group two levels down, so that nesting is covered beyond the first level.
    nested->groups.push_back(new c_microprocessor_component_group);
    g.groups.push_back(nested);
}

std::string printed(mm_document& doc, bool indent)
{
    mm_string out;
    doc.to_string(out, indent);
    return std::string(out.c_str(), out.length);
}

// The second argument of mm_document is the direction: 1 writes, 0 reads. read_xml goes through
// the same child call with 0.
std::string write_xml(microprocessor_definition& d, const context_t& context)
{
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child_with(doc.archive, "microprocessor", false, [&](mm_document& dd, mm_xml_node* n) {
        d.serialise_with(context, dd, n, test_factories);
    });
    return printed(doc, true);
}

bool read_xml(const std::string& text, microprocessor_definition& d, const context_t& context)
{
    mm_document doc(mm_document_xml, 0);
    // Text that does not parse is refused before the design is touched; errors found later show up
    // through failed().
    if (!doc.from_string(mm_string(text.c_str())))
        return false;
    doc.serialise_child_with(doc.archive, "microprocessor", false, [&](mm_document& dd, mm_xml_node* n) {
        d.serialise_with(context, dd, n, test_factories);
    });
    return !doc.failed();
}

mm_byte_buffer write_binary(microprocessor_definition& d, const context_t& context)
{
    mm_document doc(mm_document_binary, 1);
    // Binary has no element tree, so there is no node to pass.
    d.serialise_with(context, doc, nullptr, test_factories);
    mm_byte_buffer out;
    doc.to_buffer(out);
    return out;
}

// True when the bytes held the whole design.
bool read_binary(const mm_byte_buffer& bytes, microprocessor_definition& d, const context_t& context)
{
    mm_document doc(mm_document_binary, 0);
    doc.from_buffer(bytes);
    d.serialise_with(context, doc, nullptr, test_factories);
    // A reader that stopped early would not report failure by itself; leftover bytes give it away.
    return !doc.failed() && doc.stream->remaining == 0;
}

mm_byte_buffer bytes_of(const std::string& s)
{
    mm_byte_buffer b;
    b.resize(uint32_t(s.size()));
    std::memcpy(b.data, s.data(), s.size());
    return b;
}

} // namespace

TEST(microprocessor_graph, a_design_goes_xml_to_binary_and_back_unchanged)
{
    microprocessor_definition made;
    fill(made);
    const std::string written = write_xml(made, file_flags);
    const std::string golden = test_golden("microcontroller.xml", written);
    ASSERT_EQ(written, golden);

    // Each stage reads into a fresh definition, so a field lost in either format is missing from
    // the last XML text and breaks the comparison with the golden one.
    microprocessor_definition from_xml;
    ASSERT_TRUE(read_xml(golden, from_xml, file_flags));
    mm_byte_buffer bytes = write_binary(from_xml, file_flags);
    microprocessor_definition from_binary;
    ASSERT_TRUE(read_binary(bytes, from_binary, file_flags));
    EXPECT_EQ(write_xml(from_binary, file_flags), golden);

    // Saved defaults are not a new design's: missing texts and sizes read empty and 0, and
    // a missing "id_counter_node" follows "id_counter".
    microprocessor_definition bare;
    ASSERT_TRUE(read_xml("<microprocessor id_counter=\"9\"/>", bare, file_flags));
    EXPECT_TRUE(bare.name.empty());
    EXPECT_EQ(bare.width, 0u);
    EXPECT_EQ(bare.id_counter_node, 9u);
}

TEST(microprocessor_graph, typed_list_items_in_xml)
{
    // Components at their defaults write only their type (none for type 0); unknown types
    // are skipped and the rest still read.
    c_microprocessor_component_group group;
    group.nodes.push_back(new test_node(0));
    group.nodes.push_back(new test_node(4));
    mm_document writer(mm_document_xml, 1);
    mm_xml_node* root = writer.node(writer.archive, mm_string("g"));
    group.serialise_with(with_flags(context_t::flag_structure), writer, root, test_factories);
    std::string text = printed(writer, false);
    // Type 0 is the default and is left out, so the first item is a bare element while the second
    // names type 4.
    EXPECT_NE(text.find("<components><c/><c type=\"4\"/></components>"), std::string::npos) << text;

    // Of the three items only the last counts: type 9 is unknown to the node factory, and x is not
    // the item's element name. The last has type 2, id 3 and setting 1.5.
    const char* xml = "<g><components><c type=\"9\"><object id=\"1\"/></c><x type=\"1\"/><c type=\"2\"><object id=\"3\" "
                      "s=\"1.5\"/></c></components><groups><g id=\"8\"/></groups></g>";
    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(mm_string(xml)));
    c_microprocessor_component_group read;
    for (int pass = 0; pass < 2; ++pass)
        read.serialise_with(with_flags(context_t::flag_structure), reader, reader.archive->first_node("g"),
                            test_factories);
    // Read twice: the typed list was emptied first, the nested groups appended.
    ASSERT_EQ(read.nodes.size(), 1u);
    EXPECT_EQ(read.nodes.get(0)->id, 3u);
    EXPECT_EQ(static_cast<test_node*>(read.nodes.get(0))->setting, 1.5f);
    EXPECT_EQ(read.groups.size(), 2u);
    // Skipping an unknown type is no error in XML. In binary it is, as the forged list test shows.
    EXPECT_FALSE(reader.failed());
}

TEST(microprocessor_graph, states_travel_by_position_without_the_structure)
{
    microprocessor_definition made;
    fill(made);
    const context_t state_only = with_flags(context_t::flag_runtime_state);
    const std::string states = write_xml(made, state_only);
    EXPECT_EQ(states.find("components>"), std::string::npos);
    EXPECT_EQ(states.find(" id="), std::string::npos);
    // The element name carries the index: c1 is the second node, whose state is -1. Neither type
    // nor id is written, so the reader depends on a design with the same order.
    EXPECT_NE(states.find("<c1 v=\"-1\"/>"), std::string::npos) << states;

    auto state_of = [](c_microprocessor_component_base* node) { return static_cast<test_node*>(node)->state; };
    // Zeroes the two states checked below, so the expected -1 and 4 can only come from the stream.
    auto clear_states = [](microprocessor_definition& d) {
        static_cast<test_node*>(d.group.nodes.get(1))->state = 0;
        static_cast<test_node*>(d.group.groups.get(0)->nodes.get(0))->state = 0;
    };

    microprocessor_definition from_binary;
    fill(from_binary);
    clear_states(from_binary);
    ASSERT_TRUE(read_binary(write_binary(made, state_only), from_binary, state_only));
    EXPECT_EQ(state_of(from_binary.group.nodes.get(1)), -1.0f);
    EXPECT_EQ(state_of(from_binary.group.groups.get(0)->nodes.get(0)), 4.0f);

    // A design with one node fewer keeps the states it has places for.
    microprocessor_definition fewer;
    fill(fewer);
    clear_states(fewer);
    // Removes the last node, index 2; the places of the nodes before it stay the same.
    fewer.group.nodes.pop_back();
    ASSERT_TRUE(read_xml(states, fewer, state_only));
    EXPECT_EQ(state_of(fewer.group.nodes.get(1)), -1.0f);
    EXPECT_EQ(state_of(fewer.group.groups.get(0)->nodes.get(0)), 4.0f);
    // Reading state must not create nodes.
    EXPECT_EQ(fewer.group.nodes.size(), 2u);
}

TEST(microprocessor_graph, forged_binary_lists_are_refused)
{
    // The structure pass of a group: id, pos, empty description, then the node list.
    std::string head;
    append_bytes<uint32_t>(head, 1);
    append_bytes<float>(head, 0);
    append_bytes<float>(head, 0);
    append_bytes<uint32_t>(head, 0);
    append_bytes<uint16_t>(head, 0);
    append_bytes<uint16_t>(head, 0);
    append_bytes<uint16_t>(head, 0);
    append_bytes<uint16_t>(head, 0);

    struct case_t
    {
        const char* what;
        std::string list;
        uint32_t nodes_read;
    };
    std::string forged_count;
    // Four billion items are announced but only 64 bytes follow, so the count must be refused
    // before any node is made.
    append_bytes<uint32_t>(forged_count, 4000000000u);
    forged_count.append(64, '\0');
    std::string unknown_second;
    // Announces three nodes. The first is type 1 with 16 zero bytes: id, two position floats and
    // the setting. The second has type 60, which the factory refuses, so exactly one node is kept.
    append_bytes<uint32_t>(unknown_second, 3);
    append_bytes<uint32_t>(unknown_second, 1);
    unknown_second.append(12 + 4, '\0');
    append_bytes<uint32_t>(unknown_second, 60);
    unknown_second.append(40, '\0');
    std::string cut_before_type;
    append_bytes<uint32_t>(cut_before_type, 1);
    // One byte short of the four that a type number takes.
    cut_before_type.append(3, '\0');
    const case_t cases[] = {
        {"forged count", forged_count, 0},
        {"unknown type", unknown_second, 1},
        {"no type", cut_before_type, 0},
    };
    for (const case_t& c : cases)
    {
        mm_document doc(mm_document_binary, 0);
        doc.from_buffer(bytes_of(head + c.list));
        c_microprocessor_component_group group;
        // Already in the list before the read; the expected counts hold only if it is removed even
        // when the read fails.
        group.nodes.push_back(new test_node(1));
        g_made = 0;
        group.serialise_with(with_flags(context_t::flag_structure), doc, nullptr, test_factories);
        EXPECT_TRUE(doc.failed()) << c.what;
        // A failed read gives up the rest of the stream, so the lists that follow, such as the
        // bridges, find nothing to read.
        EXPECT_EQ(doc.stream->remaining, 0u) << c.what;
        EXPECT_EQ(group.nodes.size(), c.nodes_read) << c.what;
        // The unknown type case needs two calls, one for the good node and one for the refused
        // type. More would mean the reader went on after the failure.
        EXPECT_LE(g_made, 2) << c.what;
        EXPECT_TRUE(group.bridges.empty()) << c.what;
    }
}

TEST(microprocessor_graph, binary_cut_anywhere_or_nested_too_deep_fails_cleanly)
{
    microprocessor_definition made;
    fill(made);
    const mm_byte_buffer whole = write_binary(made, file_flags);
    // Tries every shorter length, from the empty buffer to one byte short of the whole.
    for (uint32_t size = 0; size < whole.size; ++size)
    {
        mm_byte_buffer cut;
        cut.resize(size);
        // Keeps memcpy away from the data pointer of an empty buffer.
        if (size > 0)
            std::memcpy(cut.data, whole.data, size);
        microprocessor_definition read;
        EXPECT_FALSE(read_binary(cut, read, file_flags)) << size;
    }

    // Groups nested 200 deep: writing refuses the levels past the limit, and so does
    // reading a stream that nests them anyway.
    c_microprocessor_component_group deep;
    c_microprocessor_component_group* at = &deep;
    for (int i = 0; i < 200; ++i)
    {
        at->groups.push_back(new c_microprocessor_component_group);
        // Steps into the group just added, so each round nests one level deeper and gives a single
        // chain.
        at = at->groups.get(0);
    }
    mm_document writer(mm_document_binary, 1);
    deep.serialise_with(with_flags(context_t::flag_structure), writer, nullptr, test_factories);
    EXPECT_TRUE(writer.failed());

    // One group without its nested part: the same head as in the forged list test, then two empty
    // lists with 32-bit counts of 0. The 16-bit group count is added per level in the loop.
    std::string level;
    append_bytes<uint32_t>(level, 0);
    append_bytes<float>(level, 0);
    append_bytes<float>(level, 0);
    append_bytes<uint32_t>(level, 0);
    append_bytes<uint16_t>(level, 0);
    append_bytes<uint16_t>(level, 0);
    append_bytes<uint16_t>(level, 0);
    append_bytes<uint16_t>(level, 0);
    append_bytes<uint32_t>(level, 0);
    append_bytes<uint32_t>(level, 0);
    std::string nested;
    for (int i = 0; i < 10000; ++i)
    {
        nested += level;
        // Announces one nested group, which the next round supplies.
        append_bytes<uint16_t>(nested, 1);
    }
    nested += level;
    // The innermost group has no children, so the stream is complete and only its depth of 10000
    // can make the read fail.
    append_bytes<uint16_t>(nested, 0);
    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(bytes_of(nested));
    c_microprocessor_component_group read;
    read.serialise_with(with_flags(context_t::flag_structure), reader, nullptr, test_factories);
    EXPECT_TRUE(reader.failed());
}
