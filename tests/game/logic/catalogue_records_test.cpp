/*
 * Checks that catalogue entries, selector items and labels start out empty and zeroed, both when
 * an array is rebuilt at another size and when a queue appends them one at a time.
 */
#include "engine/templates/mm_queue.h"
#include "game/logic/microprocessor_node_catalogue.h"
#include "game/logic/microprocessor_node_catalogue_label.h"
#include "game/logic/microprocessor_property_selector_item.h"
#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(node_catalogue, resizing_builds_fresh_entries_and_zero_releases_them)
{
    microprocessor_node_catalogue catalogue;
    catalogue.resize(60);
    ASSERT_EQ(catalogue.count, 60u);
    catalogue.data[7].type = 7;
    catalogue.data[7].name = mm_string("Subtract");
    catalogue.data[7].inputs.emplace_back()->name = mm_string("A");
    // The same count keeps the entries.
    catalogue.resize(60);
    EXPECT_EQ(text_of(catalogue.data[7].name), "Subtract");
    // Another count builds new, empty ones.
    catalogue.resize(8);
    ASSERT_EQ(catalogue.count, 8u);
    // Index 7 exists at both sizes, 60 and 8, so a resize that carried entries over would show
    // here as type 7, the old name or the old input.
    EXPECT_EQ(catalogue.data[7].type, 0u);
    EXPECT_EQ(catalogue.data[7].name.length, 0u);
    EXPECT_TRUE(catalogue.data[7].inputs.empty());
    catalogue.resize(0);
    EXPECT_EQ(catalogue.count, 0u);
    EXPECT_EQ(catalogue.data, nullptr);
}

TEST(node_catalogue, new_selector_items_and_labels_are_empty_and_zero)
{
    mm_queue<microprocessor_property_selector_item> items;
    // Forty labelled items go in first, so the item under test is appended to a queue already in
    // use, not to a new one.
    for (int i = 0; i < 40; ++i)
        items.emplace_back()->label = mm_string("option");
    const microprocessor_property_selector_item* item = items.emplace_back();
    EXPECT_EQ(item->label.length, 0u);
    EXPECT_EQ(item->value.value, 0.0f);
    EXPECT_EQ(item->value.text(), "0");
    // Clearing gives up the storage too: capacity falls to 0 along with the size.
    items.clear();
    EXPECT_EQ(items.size(), 0u);
    EXPECT_EQ(items.get_capacity(), 0u);

    mm_queue<microprocessor_node_catalogue_label> labels;
    const microprocessor_node_catalogue_label* label = labels.emplace_back();
    EXPECT_EQ(label->text.length, 0u);
    EXPECT_EQ(label->value, 0u);
}

} // namespace
