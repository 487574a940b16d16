/*
 * Tests the nodes that carry named properties: numbers, texts, toggles, sliders, dropdowns and the
 * two output nodes that add tooltip lines. It covers what the factory builds, how a group finds a
 * property by name, how values reach the outputs, and what is written to and read from files. The
 * helpers send one node through an XML or binary document, or print its description rows. Several
 * tests depend on the difference between a new node's defaults and the values assumed for keys
 * absent from a file.
 */
#include "game/logic/c_microprocessor_component_group.h"
#include "game/logic/microprocessor_component_list.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_number.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_output_bool.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_output_number.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_selector.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_slider.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_text.h"
#include "game/logic/nodes/property/c_microprocessor_component_property_toggle.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

// Sets both flags, so the helpers below store a node's settings together with its running values,
// such as a dropdown's current value.
vehicle_serialise_context design_context()
{
    vehicle_serialise_context context;
    context.flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    return context;
}

std::string write_xml(c_microprocessor_component_base& node)
{
    mm_document doc(mm_document_xml, 1);
    doc.serialise_child_with(doc.archive, "c", false,
                             [&](mm_document& d, mm_xml_node* n) { node.serialise(design_context(), d, n); });
    mm_string out;
    doc.to_string(out, false);
    return text_of(out);
}

// Returns false both for text that does not parse and for a document that failed while the node
// read it. The node may already be partly changed in the second case.
bool read_xml(const std::string& text, c_microprocessor_component_base& node)
{
    mm_document doc(mm_document_xml, 0);
    if (!doc.from_string(mm_string(text.c_str())))
        return false;
    doc.serialise_child_with(doc.archive, "c", false,
                             [&](mm_document& d, mm_xml_node* n) { node.serialise(design_context(), d, n); });
    return !doc.failed();
}

std::string write_binary(c_microprocessor_component_base& node)
{
    mm_document doc(mm_document_binary, 1);
    node.serialise(design_context(), doc, nullptr);
    mm_byte_buffer out;
    doc.to_buffer(out);
    // The size is passed because the bytes contain zeros, at which a plain C string would end.
    return std::string(reinterpret_cast<const char*>(out.data), out.size);
}

bool read_binary(const std::string& bytes, c_microprocessor_component_base& node)
{
    mm_byte_buffer buffer;
    buffer.resize(uint32_t(bytes.size()));
    // An empty string leaves the buffer without bytes, and memcpy must not be given a null pointer
    // even for a length of 0.
    if (!bytes.empty())
        std::memcpy(buffer.data, bytes.data(), bytes.size());
    mm_document doc(mm_document_binary, 0);
    doc.from_buffer(buffer);
    node.serialise(design_context(), doc, nullptr);
    return !doc.failed();
}

std::string described(c_microprocessor_component_base& node)
{
    microprocessor_describe_rows rows;
    node.describe(rows);
    mm_string text;
    microprocessor_describe_rows_format(rows, text);
    return text_of(text);
}

} // namespace

TEST(microprocessor_property_nodes, the_factory_makes_each_kind_with_its_ports)
{
    struct row
    {
        uint32_t type;
        uint32_t inputs;
        uint32_t outputs;
    } rows[] = {{19, 0, 1}, {20, 0, 1}, {33, 0, 1}, {34, 0, 1}, {43, 2, 0}, {44, 1, 0}, {56, 2, 2}, {58, 0, 0}};
    // Each row gives a type number with the ports expected for it: {56, 2, 2} is a node with two
    // inputs and two outputs, {58, 0, 0} one with none.
    for (const row& r : rows)
    {
        std::unique_ptr<c_microprocessor_component_base> node(create_microprocessor_node(r.type));
        ASSERT_NE(node, nullptr) << r.type;
        EXPECT_EQ(node->get_type(), r.type);
        EXPECT_EQ(node->inputs.size(), r.inputs) << r.type;
        EXPECT_EQ(node->outputs.size(), r.outputs) << r.type;
        EXPECT_TRUE(node->has_properties()) << r.type;
    }
}

TEST(microprocessor_property_nodes, queries_answer_per_kind_and_a_lookup_takes_the_first_name)
{
    c_microprocessor_component_group group;
    // The nodes are made with new because the group takes them over in push_back_owned(); the raw
    // pointers stay usable only while the group lives.
    auto* slider = new c_microprocessor_component_property_slider;
    slider->name = mm_string("Speed");
    slider->value = c_editable_float::construct_from_text(mm_string("3.50"));
    auto* toggle = new c_microprocessor_component_property_toggle;
    toggle->name = mm_string("Speed");
    toggle->value = true;
    auto* door = new c_microprocessor_component_property_toggle;
    door->name = mm_string("Door");
    door->on_label = mm_string("Open");
    door->value = true;
    auto* number = new c_microprocessor_component_property_number;
    number->value = c_editable_float::construct_from_text(mm_string("3.50"));
    auto* text = new c_microprocessor_component_property_text;
    text->text = mm_string("hello");
    // The order of this list matters: the slider comes before the toggle of the same name, and the
    // lookups below depend on it.
    for (c_microprocessor_component_base* node :
         std::initializer_list<c_microprocessor_component_base*>{slider, toggle, door, number, text})
        group.nodes.push_back_owned(node);

    // The toggle named "Speed" is true, yet the answer is false: the lookup stops at the slider,
    // the first node of that name, and does not search on for one that holds a bool.
    EXPECT_FALSE(group.get_property_bool(mm_string("Speed")));
    EXPECT_EQ(group.get_property_number(mm_string("Speed")), 3.5f);
    // The text of a number is the one it was built from, so "3.50" keeps its zero.
    EXPECT_EQ(text_of(group.get_property_text(mm_string("Speed"))), "3.50");
    EXPECT_TRUE(group.get_property_bool(mm_string("Door")));
    // A toggle has no number to give and answers 0 even while it is on.
    EXPECT_EQ(group.get_property_number(mm_string("Door")), 0.0f);
    EXPECT_EQ(text_of(group.get_property_text(mm_string("Door"))), "Open");
    door->value = false;
    // The label follows the value. off_label was not set, so a new toggle's "off" is returned.
    EXPECT_EQ(text_of(group.get_property_text(mm_string("Door"))), "off");
    // The number and text nodes were not renamed; "number" and "Label" are the names they are made
    // with.
    EXPECT_EQ(group.get_property_number(mm_string("number")), 3.5f);
    EXPECT_EQ(text_of(group.get_property_text(mm_string("number"))), "3.50");
    EXPECT_EQ(text_of(group.get_property_text(mm_string("Label"))), "hello");
    EXPECT_EQ(group.get_property_number(mm_string("Label")), 0.0f);

    // Every value but the text's reaches the output in the tick.
    slider->update(nullptr);
    toggle->update(nullptr);
    number->update(nullptr);
    EXPECT_EQ(slider->out1.value, 3.5f);
    EXPECT_TRUE(toggle->out1.value);
    EXPECT_EQ(number->out1.value, 3.5f);
}

TEST(microprocessor_property_nodes, a_slider_read_back_lies_within_its_bounds_whichever_is_larger)
{
    c_microprocessor_component_property_slider slider;
    slider.min = c_editable_float::construct_from_value(10.0f);
    slider.max = c_editable_float::construct_from_value(0.0f);
    slider.value = c_editable_float::construct_from_value(15.0f);
    const std::string xml = write_xml(slider);
    // Writing does not limit the value: 15 is stored although the bounds are 10 and 0. The
    // limiting takes place on reading.
    EXPECT_NE(xml.find("<v text=\"15\" value=\"15\"/>"), std::string::npos) << xml;

    c_microprocessor_component_property_slider read;
    ASSERT_TRUE(read_xml(xml, read));
    // min is 10 and max is 0, so the range is taken as 0 to 10 and 15 becomes 10. Only the number
    // changes; the text stays "15", so the two can disagree after a load.
    EXPECT_EQ(read.value.value, 10.0f);
    EXPECT_EQ(read.value.text(), "15");
    EXPECT_EQ(read.lower_bound(), 0.0f);
    EXPECT_EQ(read.upper_bound(), 10.0f);

    c_microprocessor_component_property_slider from_binary;
    ASSERT_TRUE(read_binary(write_binary(slider), from_binary));
    // The binary path applies the same limit, so it is not tied to the XML keys.
    EXPECT_EQ(from_binary.value.value, 10.0f);

    // A NaN from a file lands on a bound too, and a missing number reads as 0.
    c_microprocessor_component_property_slider odd;
    ASSERT_TRUE(read_xml("<c><min value=\"-5\"/><v value=\"nan\"/></c>", odd));
    // The missing max reads as 0, giving the range -5 to 0, and the NaN ends at -5. An ordinary
    // comparison with NaN is false, so limiting needs care to catch it.
    EXPECT_EQ(odd.value.value, -5.0f);
    EXPECT_EQ(odd.max.value, 0.0f);

    // The description shows the slider as it stands in memory, with min before max as stored and
    // the value still 15, because this slider was not read back.
    EXPECT_EQ(described(slider),
              "<0>Name: <1>value\n<0>Range: <1>10.00 - 0.00\n<0>Rounding: <1>1.00\n<0>Value: <1>15.00");
}

TEST(microprocessor_property_nodes, a_dropdown_outputs_its_item_at_start_and_treats_a_far_index_as_none)
{
    c_microprocessor_component_property_selector dropdown;
    for (int i = 0; i < 3; ++i)
        dropdown.add_item();
    // Labels are numbered from 1 and a new item's value has the text "0".
    EXPECT_EQ(text_of(dropdown.items.at(0)->label), "option 1");
    EXPECT_EQ(text_of(dropdown.items.at(2)->label), "option 3");
    EXPECT_EQ(dropdown.items.at(2)->value.text(), "0");

    dropdown.items.at(1)->value = c_editable_float::construct_from_text(mm_string("-2.5"));
    dropdown.selected_index = 1;
    // initialize() takes the selected item's value into the node, and update() sends that to the
    // output; without the first call, update() would not know of the selection.
    dropdown.initialize();
    dropdown.update(nullptr);
    EXPECT_EQ(dropdown.out1.value, -2.5f);
    // The text is looked up through selected_index at the time of the call, unlike the output,
    // which holds what was taken at the start.
    EXPECT_EQ(text_of(dropdown.get_property_text()), "option 2");
    // A new selection waits for the next start.
    dropdown.selected_index = 0;
    dropdown.update(nullptr);
    EXPECT_EQ(dropdown.out1.value, -2.5f);

    // Removing an item above the selection moves it on; removing the selected one goes to
    // the first; removing the last leaves 0.
    dropdown.selected_index = 1;
    dropdown.remove_item(0);
    // Item 0 goes while index 1 is selected. The index stays 1, which after the shift is "option
    // 3" and no longer "option 2".
    EXPECT_EQ(text_of(dropdown.selected_item()->label), "option 3");
    dropdown.remove_item(1);
    EXPECT_EQ(dropdown.selected_index, 0u);
    // An index past the end must not stop a removal, and it is back at 0 once the list is empty.
    dropdown.selected_index = 5;
    dropdown.remove_item(0);
    EXPECT_EQ(dropdown.selected_index, 0u);
    EXPECT_TRUE(dropdown.items.empty());

    c_microprocessor_component_property_selector far;
    far.add_item();
    far.add_item();
    far.selected_index = 3;
    // A value left from before shows that initialize() writes 0 when the index names no item,
    // instead of leaving the old 7.
    far.current_value = 7.0f;
    far.initialize();
    EXPECT_EQ(far.current_value, 0.0f);
    EXPECT_EQ(text_of(far.get_property_text()), "");
    // Index 3 with two items counts as no selection. The index is not corrected by this, and
    // setting it to 1 below brings the item back.
    EXPECT_EQ(described(far), "<0>Label: <1>value\n<0>Value: <1>none set\n<0>items: <1>x2");
    far.selected_index = 1;
    EXPECT_EQ(described(far), "<0>Label: <1>value\n<0>Value: <1>option 2 (0)\n<0>items: <1>x2");
}

TEST(microprocessor_property_nodes, dropdown_items_round_trip_and_a_crafted_count_is_refused)
{
    c_microprocessor_component_property_selector dropdown;
    // add_item() returns the new item, so it can be filled in on the spot.
    dropdown.add_item()->value = c_editable_float::construct_from_text(mm_string("1.50"));
    dropdown.add_item()->label = mm_string("");
    dropdown.selected_index = 1;
    dropdown.current_value = 1.5f;
    const std::string xml = write_xml(dropdown);
    // The empty label is written as l="" and not left out, since a missing "l" would be read as
    // "label".
    EXPECT_NE(xml.find("<items><i l=\"option 1\"><v text=\"1.50\" value=\"1.5\"/></i><i l=\"\">"), std::string::npos)
        << xml;

    c_microprocessor_component_property_selector read;
    // The item added first must not survive: reading replaces the list, so the count is 2 and not
    // 3.
    read.add_item();
    ASSERT_TRUE(read_xml(xml, read));
    ASSERT_EQ(read.items.size(), 2u);
    EXPECT_EQ(read.items.at(0)->value.text(), "1.50");
    EXPECT_EQ(text_of(read.items.at(1)->label), "");
    EXPECT_EQ(read.selected_index, 1u);
    EXPECT_EQ(read.current_value, 1.5f);

    // An item without attributes reads as "label" with the empty text.
    c_microprocessor_component_property_selector bare;
    ASSERT_TRUE(read_xml("<c><items><i/></items></c>", bare));
    ASSERT_EQ(bare.items.size(), 1u);
    EXPECT_EQ(text_of(bare.items.at(0)->label), "label");
    // This empty text differs from the "0" that add_item() gives, because here the defaults for
    // absent keys apply.
    EXPECT_EQ(bare.items.at(0)->value.text(), "");

    c_microprocessor_component_property_selector from_binary;
    ASSERT_TRUE(read_binary(write_binary(dropdown), from_binary));
    ASSERT_EQ(from_binary.items.size(), 2u);
    EXPECT_EQ(from_binary.items.at(0)->value.text(), "1.50");
    EXPECT_EQ(from_binary.selected_index, 1u);

    // id, pos, the name, then a count past 32768 with nothing behind it.
    std::string bytes(4 + 8, '\0');
    // The text is stored as a two-byte length, low byte first, followed by its letters: 5, 0 and
    // then the five of "value".
    const char name[] = {5, 0, 'v', 'a', 'l', 'u', 'e'};
    bytes.append(name, sizeof name);
    // Low byte first, these two bytes are 0x8001, or 32769.
    const char count[] = {char(0x01), char(0x80)};
    bytes.append(count, sizeof count);
    c_microprocessor_component_property_selector crafted;
    // The read has to fail and leave the list empty. If the count were believed, the node would
    // make 32769 items from data that is not there.
    EXPECT_FALSE(read_binary(bytes, crafted));
    EXPECT_TRUE(crafted.items.empty());
}

TEST(microprocessor_property_nodes, file_defaults_differ_from_new_nodes)
{
    // A key is written only where the value differs from the one assumed for a missing key. Type
    // 58 is made with the name "Label" but the file's default is "number", so "Label" is written
    // and "number" is not. Type 43 works the same way with "value" and the empty label.
    struct row
    {
        uint32_t type;
        const char* name; // null: keep the new node's
        const char* written;
        const char* not_written;
    } rows[] = {
        {58, "number", nullptr, " n="},
        {58, nullptr, " n=\"Label\"", nullptr},
        {34, nullptr, nullptr, " n="},
        {33, nullptr, nullptr, " on="},
        {43, nullptr, " l=\"value\"", nullptr},
        {43, "", nullptr, " l="},
        {44, nullptr, " off=\"off\"", nullptr},
    };
    for (const row& r : rows)
    {
        std::unique_ptr<c_microprocessor_component_base> node(create_microprocessor_node(r.type));
        // Null and "" are different here: null leaves the node as it was made, while "" sets an
        // empty label.
        if (r.name != nullptr)
        {
            // Only the text node and the number output take the name; the rows for other types
            // pass null.
            if (auto* text = dynamic_cast<c_microprocessor_component_property_text*>(node.get()))
                text->name = mm_string(r.name);
            if (auto* output = dynamic_cast<c_microprocessor_component_property_output_number*>(node.get()))
                output->label = mm_string(r.name);
        }
        const std::string xml = write_xml(*node);
        if (r.written != nullptr)
        {
            EXPECT_NE(xml.find(r.written), std::string::npos) << r.type << ": " << xml;
        }
        if (r.not_written != nullptr)
        {
            EXPECT_EQ(xml.find(r.not_written), std::string::npos) << r.type << ": " << xml;
        }
    }

    // Read from an empty element, the text node takes the file's name.
    c_microprocessor_component_property_text text;
    ASSERT_TRUE(read_xml("<c/>", text));
    // A plain empty element therefore does not give the same node as the factory, whose text node
    // is called "Label".
    EXPECT_EQ(text_of(text.name), "number");
    c_microprocessor_component_property_output_bool output;
    ASSERT_TRUE(read_xml("<c m=\"7\"/>", output));
    EXPECT_EQ(text_of(output.on_label), "");
    // A mode outside the known ones is kept as read, so code that uses the mode has to cope with
    // any number.
    EXPECT_EQ(int32_t(output.mode), 7);
}

TEST(microprocessor_property_nodes, output_nodes_add_tooltip_entries_by_their_mode)
{
    c_microprocessor_component_property_output_number depth;
    depth.label = mm_string("Depth");
    depth.in1.value = 12.5f;
    c_microprocessor_component_property_output_bool door;
    door.label = mm_string("Door");
    door.on_label = mm_string("Open");
    door.off_label = mm_string("Shut");
    door.mode = c_microprocessor_component_property_output_bool::mode_if_off;

    // Depth mode 0 adds its line regardless of in2, mode 1 only while in2 is on, mode 2 not at
    // all, and 9 acts like 1. in2 also changes the mark before the value from <2> to <3>. The door
    // is set to show while off, so door_on true adds nothing.
    struct row
    {
        int32_t depth_mode;
        bool error;
        bool door_on;
        const char* tooltip;
    } rows[] = {
        {0, false, true, "<0>Depth: <2>12.5000"},
        {0, true, true, "<0>Depth: <3>12.5000"},
        {0, false, false, "<0>Depth: <2>12.5000\n<0>Door: <3>Shut"},
        {1, false, false, "<0>Door: <3>Shut"},
        {1, true, true, "<0>Depth: <3>12.5000"},
        {2, true, true, ""},
        {9, true, true, "<0>Depth: <3>12.5000"},
    };
    for (const row& r : rows)
    {
        // The cast lets numbers outside the enum through, as a file can supply them.
        depth.mode = c_microprocessor_component_property_output_number::e_mode(r.depth_mode);
        depth.in2.value = r.error;
        door.in1.value = r.door_on;
        mm_string tooltip;
        // Both nodes get the same text and counter. The third row shows the result: one line break
        // between two entries, none before the first or after the last.
        uint32_t entries = 0;
        depth.append_tooltip_entry(tooltip, entries);
        door.append_tooltip_entry(tooltip, entries);
        EXPECT_EQ(text_of(tooltip), r.tooltip) << r.depth_mode << r.error << r.door_on;
    }

    depth.mode = c_microprocessor_component_property_output_number::e_mode(9);
    // A mode without a name leaves the display row out of the description, while the door's known
    // mode prints "If Off".
    EXPECT_EQ(described(depth), "<0>Property Name: <1>Depth");
    EXPECT_EQ(described(door), "<0>Property Name: <1>Door\n<0>Labels: <1>Open/Shut\n<0>Display: <1>If Off");
}
