/*
 * Puts one attachment record through both document forms, checking the XML text, the size and
 * chosen bytes of the binary form, and the values read back. The same serialise call writes and
 * reads; the document it is given decides which.
 */
#include "engine/net/records/c_character_attachments.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

TEST(character_attachments, written_in_key_order_in_99_bytes_and_left_out_of_xml_when_all_default)
{
    c_character_attachments attached;
    attached.carrying_object.scene_object_id = 9;
    attached.animal.is_attached = true;
    attached.vehicle_seat = {4, 1, {0, 2, -1}, true};
    mm_document xml(mm_document_xml, 1);
    mm_xml_node* state = xml.node(xml.archive, mm_string("attach_state"));
    attached.serialise(xml, state);
    c_character_attachments nothing;
    // A record with nothing set adds no element, not even an empty one called none, so the
    // expected text closes right after the animal.
    xml.serialise_child(state, "none", nothing);
    EXPECT_EQ(xml_of(xml), "<attach_state><attachment_carrying_object scene_object_id=\"9\"/>"
                           "<attachment_vehicle_seat vehicle_id=\"4\" body_index=\"1\" is_attached=\"true\">"
                           "<voxel_position y=\"2\" z=\"-1\"/></attachment_vehicle_seat>"
                           "<attachment_animal is_attached=\"true\"/></attach_state>");

    mm_document packed(mm_document_binary, 1);
    attached.serialise(packed, nullptr);
    std::vector<uint8_t> bytes = bytes_of(packed);
    ASSERT_EQ(bytes.size(), c_character_attachments::binary_size);
    // Key order, not member order: the animal comes last.
    EXPECT_EQ(bytes[98], 1);
    // Byte 10 holds the seat's vehicle id of 4, far ahead of the animal's flag in the final byte.
    EXPECT_EQ(bytes[10], 4);

    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(buffer_of(bytes));
    c_character_attachments back;
    back.serialise(reader, nullptr);
    EXPECT_FALSE(reader.failed());
    EXPECT_TRUE(back.animal.is_attached);
    EXPECT_EQ(back.vehicle_seat.voxel_position.z, -1);
    EXPECT_EQ(back.carrying_object.scene_object_id, 9u);
}
