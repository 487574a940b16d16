/*
 * Exercises the small serialise helpers for voxel positions, colour arrays and values without
 * fields, in XML and in binary. A sample record calls all three in a fixed order, and the same
 * method both writes and reads, depending on the document it is given. The tests check the exact
 * XML text, the binary size, the values that absent data leaves behind, and a binary count larger
 * than its data.
 */
#include "game/data/record_bytes.h"
#include "game/data/serialise_color_array.h"
#include "game/data/serialise_empty_value.h"
#include "game/data/serialise_voxel_position.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Binary data carries no names, so the order of the three calls is the format: position, then
// colours, then the empty value. Binary documents are written with a null node, while XML needs
// the parent element.
struct painted
{
    mm_vec3_s32 position;
    mm_array<mm_color8> colors;

    void serialise(mm_document& doc, mm_xml_node* node)
    {
        serialise_voxel_position(doc, node, "vp", position);
        serialise_color_array(doc, node, "surface_colors", "color", colors);
        serialise_empty_value(doc, node, "video");
    }
};

} // namespace

TEST(field_helpers, positions_and_colour_arrays_in_both_forms)
{
    painted p;
    p.colors.resize(3);
    for (uint32_t i = 0; i < 3; ++i)
        *p.colors.at(i) = {255, 255, 255, 255};

    // Documents that are written take 1 as the second argument; those that parse text below take
    // 0.
    mm_document xml(mm_document_xml, 1);
    p.serialise(xml, xml.node(xml.archive, mm_string("c")));
    // Three white surfaces: the size and three empty items; no element at the origin.
    EXPECT_EQ(xml_of(xml), "<c><surface_colors size=\"3\"><color/><color/><color/></surface_colors></c>");

    // One changed channel and a zero y show that defaults are left out one number at a time, not
    // for the whole element.
    p.position = {1, 0, -2};
    p.colors.at(1)->g = 0;
    mm_document writer(mm_document_binary, 1);
    p.serialise(writer, nullptr);
    std::vector<uint8_t> bytes = bytes_of(writer);
    // Three 32-bit coordinates take 12 bytes, the count takes 2, and three colours of 4 bytes take
    // 12. The empty value adds nothing, which makes 26.
    ASSERT_EQ(bytes.size(), 12u + 2u + 12u);

    mm_byte_buffer buffer;
    buffer.resize(uint32_t(bytes.size()));
    std::memcpy(buffer.data, bytes.data(), bytes.size());
    painted back;
    ASSERT_TRUE(record_from_buffer(buffer, back));
    mm_document again(mm_document_xml, 1);
    back.serialise(again, again.node(again.archive, mm_string("c")));
    // y is missing because it is 0, and the middle colour names just g because its other channels
    // are still 255.
    EXPECT_EQ(xml_of(again), "<c><vp x=\"1\" z=\"-2\"/><surface_colors size=\"3\"><color/><color><value g=\"0\"/>"
                             "</color><color/></surface_colors></c>");
}

// Reading XML: each number by the scalar rule (attribute in any order, else a child
// element's text, else 0); without the element the position stays as it was.
TEST(field_helpers, positions_read_from_xml_by_the_scalar_rule)
{
    struct case_t
    {
        const char* xml;
        mm_vec3_s32 expected;
    };
    // In the fifth row the y attribute 3 wins over the child element's 4, z comes from its child
    // element, and x falls back to 0.
    const case_t cases[] = {
        {"<c/>", {7, 8, 9}},
        {"<c><vp/></c>", {0, 0, 0}},
        {"<c><vp x=\"1\"/></c>", {1, 0, 0}},
        {"<c><vp z=\"-2\" x=\"1\"/></c>", {1, 0, -2}},
        {"<c><vp y=\"3\"><y>4</y><z>5</z></vp></c>", {0, 3, 5}},
        {"<c><other x=\"6\"/><vp y=\"-1\"/></c>", {0, -1, 0}},
    };
    for (const case_t& c : cases)
    {
        SCOPED_TRACE(c.xml);
        mm_document doc(mm_document_xml, 0);
        ASSERT_TRUE(doc.from_string(mm_string(c.xml)));
        // Starts at non-zero values, so a position left alone (7, 8, 9) can be told from one that
        // was read as zeros.
        mm_vec3_s32 position{7, 8, 9};
        serialise_voxel_position(doc, doc.archive->first_node("c"), "vp", position);
        EXPECT_EQ(position.x, c.expected.x);
        EXPECT_EQ(position.y, c.expected.y);
        EXPECT_EQ(position.z, c.expected.z);
    }
}

TEST(field_helpers, colour_entries_read_white_unless_saved_otherwise)
{
    mm_document doc(mm_document_xml, 0);
    ASSERT_TRUE(doc.from_string(mm_string("<c><surface_colors size=\"2\"><color/><color><value r=\"7\"/></color>"
                                          "</surface_colors></c>")));
    painted p;
    p.serialise(doc, doc.archive->first_node("c"));
    ASSERT_EQ(p.colors.count, 2u);
    // An entry without a value element is white, and in the second entry the channels that are not
    // named stay at 255.
    EXPECT_EQ(p.colors.at(0)->r, 255);
    EXPECT_EQ(p.colors.at(1)->r, 7);
    EXPECT_EQ(p.colors.at(1)->a, 255);

    // A forged binary count leaves the array empty and the rest unread.
    mm_byte_buffer forged;
    // 12 bytes of position, 2 of count and 4 more, which is room for a single colour.
    forged.resize(12 + 6);
    std::memset(forged.data, 0, forged.size);
    // Read in either byte order, these two bytes make a count above 16000, far more than the 4
    // bytes left can hold.
    forged.data[12] = 0x40;
    forged.data[13] = 0x9c;
    EXPECT_FALSE(record_from_buffer(forged, p));
    // p still held two colours from the XML read, so a count of 0 shows that the failed read also
    // drops old entries.
    EXPECT_EQ(p.colors.count, 0u);
}

TEST(field_helpers, values_without_fields_write_nothing_through_a_document)
{
    mm_document binary(mm_document_binary, 1);
    serialise_empty_value(binary, nullptr, "video");
    EXPECT_TRUE(bytes_of(binary).empty());

    mm_xml_archive archive(true);
    mm_xml_node* root = archive.create_element("slot");
    archive.append_node(root);
    // Called directly on an archive, the XML form does leave a mark: an empty value element under
    // the given node.
    serialise_empty_value_xml(archive, root);
    mm_string printed;
    archive.print(printed, false);
    // Searches for the element instead of comparing the whole text, so anything else that print
    // puts around it does not matter.
    EXPECT_NE(std::string(printed.c_str()).find("<slot><value/></slot>"), std::string::npos);
}
