/*
 * Checks that a logic node definition survives being written and read back, as XML and as binary,
 * and pins the exact XML text. The same serialise calls serve both directions; whether they read
 * or write is decided when the archive or document is created. Small helpers write a node to text,
 * read it back and compare it field by field.
 */
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The node as a definition file holds it: one "logic_node" element, without the declaration.
std::string xml_written(component_logic_node_definition node)
{
    mm_xml_archive writer(true);
    mm_xml_node* element = writer.create_element("logic_node");
    writer.append_node(element);
    node.serialise_xml(writer, element);
    mm_string out;
    writer.print(out, false);
    std::string text = text_of(out);
    // Cuts off the declaration before the element. If the element is missing, find returns npos
    // and substr throws, which fails the test.
    return text.substr(text.find("<logic_node"));
}

component_logic_node_definition xml_read(const std::string& xml)
{
    mm_xml_archive reader(false);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this helper has to
    // return a node.
    EXPECT_TRUE(reader.parse(mm_string(xml.c_str())));
    component_logic_node_definition node;
    node.serialise_xml(reader, reader.first_node("logic_node"));
    return node;
}

component_logic_node_definition full_node()
{
    component_logic_node_definition node;
    node.label = mm_string("Throttle");
    node.description = mm_string("How far $[action_up] pushes");
    node.position = {1, -2, 3};
    node.orientation = 4;
    node.mode = logic_node_mode_input;
    node.type = 8;
    // The top bit is set so that a signed conversion would show: the text must read 2147483649,
    // not a negative number.
    node.flags = 0x80000001u;
    return node;
}

void expect_same(const component_logic_node_definition& a, const component_logic_node_definition& b)
{
    EXPECT_EQ(text_of(a.label), text_of(b.label));
    EXPECT_EQ(text_of(a.description), text_of(b.description));
    EXPECT_EQ(a.position.x, b.position.x);
    EXPECT_EQ(a.position.y, b.position.y);
    EXPECT_EQ(a.position.z, b.position.z);
    EXPECT_EQ(a.orientation, b.orientation);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.flags, b.flags);
}

TEST(logic_node_definition, the_xml_form_keeps_the_keys_in_order_and_leaves_out_defaults)
{
    // The label is written even though a fresh node has it, because a missing label is read as
    // empty and not as "logic node".
    EXPECT_EQ(xml_written(component_logic_node_definition{}), "<logic_node label=\"logic node\"/>");
    EXPECT_EQ(xml_written(full_node()),
              "<logic_node orientation=\"4\" label=\"Throttle\" mode=\"1\" type=\"8\" "
              "description=\"How far $[action_up] pushes\" flags=\"2147483649\">"
              "<position x=\"1\" y=\"-2\" z=\"3\"/></logic_node>");

    // A fresh node comes back with the editors' label; a full one whole.
    expect_same(xml_read(xml_written(component_logic_node_definition{})), component_logic_node_definition{});
    expect_same(xml_read(xml_written(full_node())), full_node());
}

TEST(logic_node_definition, a_node_saved_without_keys_reads_empty_in_both_forms)
{
    component_logic_node_definition empty;
    empty.label = mm_string();

    expect_same(xml_read("<logic_node/>"), empty);

    mm_document document(mm_document_xml, 0);
    ASSERT_TRUE(document.from_string(mm_string("<logic_node/>")));
    // Starts from a node with every field filled, so reading has to reset each missing key instead
    // of leaving the old value.
    component_logic_node_definition node = full_node();
    node.serialise(document, document.node(document.archive, mm_string("logic_node")));
    expect_same(node, empty);
}

TEST(logic_node_definition, the_binary_form_round_trips)
{
    // The second argument picks the direction: 1 writes and 0 reads.
    mm_document writer(mm_document_binary, 1);
    component_logic_node_definition written = full_node();
    // The binary form has no elements, so there is no node to pass.
    written.serialise(writer, nullptr);
    const std::vector<uint8_t> bytes = bytes_of(writer);

    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(buffer_of(bytes));
    component_logic_node_definition read;
    read.serialise(reader, nullptr);
    EXPECT_FALSE(reader.failed());
    expect_same(read, full_node());
}

} // namespace
