/*
 * Checks what the rest of the game reads from the item table: the row values, the texts written
 * into the rows, the status line of an item and the making of a new one. Each test is a list of
 * cases run through one function, with the kind number traced so that a failure names its case.
 * The text test changes the shared live table and therefore runs on the localisation fixture; the
 * others only read it. Kinds outside the table recur in the cases and must behave as kind 0.
 */
#include "game/services/items/c_item_data.h"
#include "game/services/items/item_status_text.h"
#include "game/services/items/item_types.h"

#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <string>

TEST(item_data, rows_hold_their_values_and_kinds_outside_the_table_read_as_kind_0)
{
    // One expected row, holding only the columns compared below. The remaining columns are left
    // out here.
    struct row_case
    {
        uint32_t kind;
        const char* id_name;
        int32_t item_class;
        int32_t default_count;
        int32_t max_stack;
        float charge_capacity;
        uint32_t flags;
    };
    const row_case cases[] = {
        {0, "", item_class_none, 0, 0, 0.0f, 0},
        {10, "inventory_equipment_fire_extinguisher", item_class_large_equipment, 0, 0, 9.0f, 12},
        {19, "inventory_equipment_radio", item_class_small_equipment, -1, 0, 100.0f, 0},
        {36, "inventory_equipment_pistol_ammo", item_class_small_equipment, 17, 17, 0.0f, item_flag_consumable},
        {44, "", item_class_large_equipment, 50, 50, 0.0f, item_flag_two_handed},
        {62, "", item_class_large_equipment, 1, 0, 0.0f, item_flag_two_handed},
        {72, "inventory_equipment_glowstick", item_class_small_equipment, 12, 12, 0.0f, 18},
        {78, "inventory_outfit_wep_black_hawk_vest", item_class_outfit, 0, 0, 0.0f, 0},
    };
    for (const row_case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const c_item_data& record = c_item_data::get(c.kind);
        EXPECT_EQ(text_of(record.id_name), c.id_name);
        EXPECT_EQ(record.item_class, c.item_class);
        EXPECT_EQ(record.default_count, c.default_count);
        EXPECT_EQ(record.max_stack, c.max_stack);
        EXPECT_EQ(record.charge_capacity, c.charge_capacity);
        EXPECT_EQ(record.flags, c.flags);
    }
    // Compares addresses, not values: a kind past the table must give the very record of kind 0,
    // not a copy or a blank one. The largest uint32_t shows that the range check does not wrap
    // round.
    EXPECT_EQ(&c_item_data::get(79), &c_item_data::get(0));
    EXPECT_EQ(&c_item_data::get(0xFFFFFFFFu), &c_item_data::get(0));
}

using item_types = test_localisation;

// The suite runs on test_localisation under the alias item_types, because gtest takes the suite
// name from the fixture class. The bracketed $[...] parts of a hint are expected as they stand,
// not replaced by a key name.
TEST_F(item_types, the_refresh_gives_each_kind_its_own_name_and_hint)
{
    const std::string use_place = "[$[action_equipment_use]] Place";
    const std::string fire_reload = "[$[action_equipment_use]] Fire [$[action_equipment_secondary]] Reload";
    const std::string reload = "[$[action_equipment_use]] Reload";
    const std::string repair = "[$[action_equipment_use]] Repair";
    struct text_case
    {
        uint32_t type;
        const char* name;
        std::string hint;
    };
    const text_case cases[] = {
        {0, "Empty", ""},
        {7, "Cable", ""},
        {8, "Compass", ""},
        {26, "Underwater Welding Torch", repair},
        {27, "Welding Torch", repair},
        {31, "C-4 Explosive", use_place},
        {32, "C-4 Detonator", "[$[action_equipment_use]] Detonate"},
        {33, "Speargun", fire_reload},
        {34, "Speargun Ammo", reload},
        {35, "Pistol", fire_reload},
        {36, "Pistol Ammo", reload},
        {37, "SMG", fire_reload},
        {38, "SMG Ammo", reload},
        {39, "Rifle", fire_reload},
        {40, "Rifle Ammo", reload},
        {41, "Grenade", "[$[action_equipment_use]] Throw"},
        {42, "Machine Gun Ammo Box (Kinetic)", ""},
        {71, "Artillery Cannon Shell (Incendiary)", ""},
        {74, "Bomb Disposal Outfit", ""},
        {78, "Armour Vest", ""},
    };
    // Kinds whose hint the refresh sets to empty lose whatever they held.
    c_item_data::get(0).description.assign_c_string("stale");
    // Both stale texts must be in place before the refresh. Without them an untouched description
    // would be empty anyway and the test could not tell clearing from skipping.
    c_item_data::get(74).description.assign_c_string("stale");
    item_types_refresh_texts();
    for (const text_case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(text_of(item_type_get_name(c.type)), c.name);
        EXPECT_EQ(text_of(item_type_get_hint(c.type)), c.hint);
    }
    // Kind 200 is outside the table, so its name is that of kind 0 as the refresh wrote it.
    EXPECT_EQ(text_of(item_type_get_name(200)), "Empty");
}

TEST(item_status, lines_carry_their_colour_tags)
{
    struct status_case
    {
        uint32_t type;
        float level;
        int32_t count;
        const char* text;
    };
    // The tag <2> marks a full level and <3> anything below it, judged before rounding: 99.6
    // prints as 100% but keeps <3>. For counted kinds <3> means exactly 0, so 3 and -2 both get
    // <2>. Kinds with neither a level nor a count to show give an empty line, whatever the item
    // holds.
    const status_case cases[] = {
        {1, 100.0f, 0, "<1>Air: <2>100%"},
        // The colour follows the level, the number is rounded.
        {1, 99.6f, 0, "<1>Air: <3>100%"},
        {3, 80.0f, 0, "<1>Air: <3>80%"},
        {18, 100.0f, 0, "<1>Air: <2>100%"},
        {30, 42.4f, 0, "<1>Battery: <3>42%"},
        {10, 4.5f, 0, "<1>Water: <3>4.5 L"},
        {10, 9.0f, 0, "<1>Water: <2>9.0L"},
        {26, 250.0f, 0, "<1>Gas: <2>250.0 units"},
        {27, 12.5f, 0, "<1>Gas: <3>12.5 units"},
        {4, 0.0f, 0, "<3>x<3>0"},
        {12, 0.0f, 3, "<2>x<2>3"},
        {72, 0.0f, -2, "<2>x<2>-2"},
        {0, 50.0f, 5, ""},
        {5, 50.0f, 5, ""},
        {73, 50.0f, 5, ""},
        {200, 50.0f, 5, ""},
    };
    for (const status_case& c : cases)
    {
        SCOPED_TRACE(c.type);
        c_inventory_item item;
        item.item = c.type;
        item.oxygen = c.level;
        item.uses = c.count;
        EXPECT_EQ(text_of(item_status_text(item)), c.text);
    }
}

TEST(item_make, a_new_item_starts_full_and_white_and_keeps_the_callers_other_fields)
{
    // The kind asked for and the kind stored are separate columns because they differ for 200,
    // which is made as item 0.
    struct make_case
    {
        uint32_t type;
        uint32_t item;
        float level;
        int32_t count;
    };
    const make_case cases[] = {
        {35, 35, 0.0f, 17},
        // Capacity 0.
        {15, 15, 100.0f, 0},
        {19, 19, 100.0f, -1},
        {200, 0, 0.0f, 0},
    };
    for (const make_case& c : cases)
    {
        SCOPED_TRACE(c.type);
        c_inventory_item item;
        // Every field starts with a value that making an item would not produce, so that a field
        // that was written can be told from one that was left alone.
        item.uses = 99;
        item.color = {1, 2, 3, 4};
        item.is_active = true;
        item.vehicle_inventory_id = 7;
        item.is_surpressed = true;
        item_type_make_item(c.type, item);
        EXPECT_EQ(item.item, c.item);
        EXPECT_EQ(item.oxygen, c.level);
        EXPECT_EQ(item.uses, c.count);
        // With channels of at most 255, the sum 1020 is reached only when all four are 255, which
        // is opaque white.
        EXPECT_EQ(item.color.r + item.color.g + item.color.b + item.color.a, 4 * 255);
        EXPECT_FALSE(item.is_surpressed);
        // These two belong to the caller and must survive the call: still true and still 7.
        EXPECT_TRUE(item.is_active);
        EXPECT_EQ(item.vehicle_inventory_id, 7u);
    }
}
