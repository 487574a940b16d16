/*
 * Checks the step that links each item kind in the global item table to its storage definition in
 * a library, matched by name. The linking runs three times on the same table: with a loaded
 * library, again after one name has changed its letter case, and with an empty library. Each run
 * must replace the links of the run before it.
 */
#include "game/services/items/c_item_data.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/world/dynamic/item_data_link.h"

#include "support/loaded_definition_library.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

std::vector<const component_definition*> item_link_current_links()
{
    std::vector<const component_definition*> links;
    for (uint32_t kind = 0; kind < c_item_data::item_count; ++kind)
        links.push_back(c_item_data::get(kind).storage_definition);
    return links;
}

} // namespace

TEST(item_data_link, every_named_kind_finds_its_block_in_any_letter_case_and_a_restart_links_the_same)
{
    test_loaded_definition_library loaded;
    item_data_link_definitions(loaded.library);
    for (uint32_t kind = 0; kind < c_item_data::item_count; ++kind)
    {
        const c_item_data& record = c_item_data::get(kind);
        SCOPED_TRACE(record.id_name.c_str());
        // Kind 0 and kinds 42 to 71 have no name, 31 in all, and must stay unlinked instead of
        // matching some block by an empty name.
        const bool unnamed = kind == 0 || (kind >= 42 && kind <= 71);
        EXPECT_EQ(record.id_name.empty(), unnamed) << kind;
        if (unnamed)
        {
            EXPECT_EQ(record.storage_definition, nullptr) << kind;
            continue;
        }
        ASSERT_NE(record.storage_definition, nullptr) << kind;
        EXPECT_TRUE(record.storage_definition->file_name.equals(record.id_name)) << kind;
        EXPECT_EQ(record.storage_definition->mirror_flags, 0) << kind;
    }

    // A world start again: the same definitions, also when a file names one in other letters.
    const std::vector<const component_definition*> first = item_link_current_links();
    // The links are const, so the cast is needed to rename the definition in place. The pointer
    // must come out the same after relinking.
    component_definition* compass = const_cast<component_definition*>(first[c_item_data::item_equipment_compass]);
    compass->file_name = mm_string("Inventory_Equipment_COMPASS");
    item_data_link_definitions(loaded.library);
    EXPECT_EQ(item_link_current_links(), first);

    // A library without the blocks leaves every link null rather than the old pointers.
    component_definition_library empty_library;
    item_data_link_definitions(empty_library);
    for (uint32_t kind = 0; kind < c_item_data::item_count; ++kind)
        EXPECT_EQ(c_item_data::get(kind).storage_definition, nullptr) << kind;
}
