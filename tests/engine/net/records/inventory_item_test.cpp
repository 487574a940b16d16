/*
 * Checks the item record in its two forms, document and plain stream, which share one 22-byte
 * size. Each test writes an item, reads it back and then reads a buffer that is too short, where
 * the item type becomes 0 and the other fields stay as they were.
 */
#include "engine/net/records/c_inventory_item.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(inventory_item, an_item_is_22_bytes_and_its_keys_follow_their_defaults)
{
    c_inventory_item item;
    item.item = 12;
    item.oxygen = 0.75f;
    item.uses = -3;
    item.color = {255, 10, 255, 255};
    item.is_surpressed = true;

    mm_document xml(mm_document_xml, 1);
    mm_xml_node* root = xml.node(xml.archive, mm_string("o"));
    serialise_item_data(xml, root, item);
    c_inventory_item empty;
    serialise_item_data(xml, root, empty);
    // Attributes equal to a fresh item's value are left out: of the color only g differs from 255,
    // so only g appears. The empty item adds no second item_data element.
    EXPECT_EQ(xml_of(xml), "<o><item_data item=\"12\" oxygen=\"0.75\" uses=\"-3\" is_surpressed=\"true\">"
                           "<color g=\"10\"/></item_data></o>");

    mm_document binary(mm_document_binary, 1);
    item.serialise(binary, nullptr);
    mm_byte_buffer bytes;
    binary.to_buffer(bytes);
    ASSERT_EQ(bytes.size, c_inventory_item::min_binary_size);

    // Cut before the end of "item": it reads as 0; the rest keep their values.
    for (uint32_t cut : {0u, 3u, 21u})
    {
        mm_byte_buffer part;
        part.resize(cut);
        if (cut != 0)
            std::memcpy(part.data, bytes.data, cut);
        mm_document reader(mm_document_binary, 0);
        reader.from_buffer(part);
        c_inventory_item back;
        // Starting from 99 shows that a failed read overwrites the type with 0 and does not merely
        // leave it alone.
        back.item = 99;
        back.serialise(reader, nullptr);
        EXPECT_TRUE(reader.failed());
        // The type fills the first four bytes, so cuts of 0 and 3 lose it, while 21 keeps 12 and
        // loses only the last byte, is_surpressed.
        EXPECT_EQ(back.item, cut >= 4 ? 12u : 0u);
        EXPECT_FALSE(back.is_surpressed);
    }
}

TEST(inventory_item, the_stream_form_of_an_empty_slot_ends_with_white_and_zeros)
{
    c_inventory_item empty;
    mm_byte_buffer buffer;
    mm_stream out(&buffer, true, true);
    empty.serialise(out);
    ASSERT_EQ(out.used(), c_inventory_item::min_binary_size);
    // Nine bytes remain from offset 13: four of 0xff for the opaque white default color, then five
    // zeros ending with is_surpressed.
    const std::vector<uint8_t> tail(buffer.data + 13, buffer.data + 22);
    EXPECT_EQ(tail, (std::vector<uint8_t>{0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0}));

    c_inventory_item item(28);
    item.oxygen = 2.5f;
    item.uses = 7;
    item.is_active = true;
    item.color = {9, 8, 7, 6};
    item.vehicle_inventory_id = 0x01020304;
    item.is_surpressed = true;
    mm_stream again(&buffer, true, true);
    item.serialise(again);
    mm_stream in(&buffer, false);
    c_inventory_item back;
    back.serialise(in);
    EXPECT_FALSE(in.failed);
    EXPECT_EQ(back.item, 28u);
    EXPECT_EQ(back.oxygen, 2.5f);
    EXPECT_EQ(back.uses, 7);
    EXPECT_TRUE(back.is_active);
    EXPECT_EQ(back.color.b, 7);
    EXPECT_EQ(back.vehicle_inventory_id, 0x01020304u);
    EXPECT_TRUE(back.is_surpressed);

    // Too short for the type: it reads as 0, the rest keep their values.
    mm_byte_buffer three;
    // The target still holds type 28 and 7 uses from the full read, so the 0 and the 7 below show
    // which field a short read resets.
    three.resize(3);
    mm_stream short_in(&three, false);
    back.serialise(short_in);
    EXPECT_EQ(back.item, 0u);
    EXPECT_EQ(back.uses, 7);
    EXPECT_TRUE(short_in.failed);
}
