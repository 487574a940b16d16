/*
 * Passes one character inventory through the XML and the binary form of a document, and compares
 * the XML text before and after to show that nothing saved was lost.
 */
#include "game/app/services/c_character_inventory.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string xml_of(mm_document& doc)
{
    mm_string out;
    doc.to_string(out, false);
    std::string text(out.c_str(), out.length);
    // Cuts through the declaration's closing mark, so the text must have one.
    return text.substr(text.find("?>") + 2);
}

} // namespace

TEST(inventory, a_character_saves_slots_one_to_ten_and_the_selection)
{
    c_character_inventory inventory;
    inventory.selected_slot = 3;
    // Set only to show that slot 0 is left out of both forms.
    inventory.slots[0].item = 5;
    inventory.slots[2].item = 7;
    inventory.slots[10].uses = 4;

    mm_document xml(mm_document_xml, 1);
    mm_xml_node* root = xml.node(xml.archive, mm_string("inventory_data"));
    inventory.serialise(xml, root);
    const std::string expected = "<inventory_data character_active_item_index=\"3\"><character_item_2 item=\"7\"/>"
                                 "<character_item_10 uses=\"4\"/></inventory_data>";
    EXPECT_EQ(xml_of(xml), expected);

    mm_document binary(mm_document_binary, 1);
    inventory.serialise(binary, nullptr);
    mm_byte_buffer bytes;
    binary.to_buffer(bytes);
    // 224 bytes: unlike the XML, the binary form gives untouched slots their full 22 bytes too.
    EXPECT_EQ(bytes.size, 4u + 10u * 22u);

    mm_document reader(mm_document_binary, 0);
    reader.from_buffer(bytes);
    c_character_inventory back;
    back.serialise(reader, nullptr);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(back.slots[0].item, 0u);
    // Printing the copy as XML checks its selection and slots in one comparison.
    mm_document again(mm_document_xml, 1);
    back.serialise(again, again.node(again.archive, mm_string("inventory_data")));
    EXPECT_EQ(xml_of(again), expected);
}
