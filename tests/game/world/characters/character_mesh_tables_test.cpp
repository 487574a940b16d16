/*
 * Pins the tables that turn a row number into a mesh file. Rows count from 1, and anything outside
 * a table gives an empty file name, which the dressing code treats as nothing worn. The later
 * tests check two users of these rows: the fixed headgear and gas mask, and the character record,
 * which picks its outfit row from the item put into inventory slot 10.
 */
#include "game/services/items/c_item_data.h"
#include "game/world/characters/character_mesh_tables.h"
#include "game/world/dynamic/dynamic_object_data.h"

#include "support/document_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(character_mesh_tables, rows_name_their_files_and_nothing_outside_them)
{
    struct case_t
    {
        // A pointer to the lookup under test, so one list of cases can cover all the tables.
        mm_string (*lookup)(int32_t);
        int32_t row;
        const char* file;
    };
    // Where a table's edge is tested, the row just past the last one must give an empty name:
    // eyewear has 14 rows, so 14 names a file and 15 does not. Rows 0 and -1 are outside as well.
    const case_t cases[] = {
        {eyewear_mesh_file, 0, ""},
        {eyewear_mesh_file, -1, ""},
        {eyewear_mesh_file, 15, ""},
        {eyewear_mesh_file, 14, "meshes/survivor_female_welding_goggles.anim"},
        {mask_mesh_file, 3, "meshes/survivor_female_gas_mask.anim"},
        {hat_mesh_file, 97, ""},
        {hat_mesh_file, 36, "meshes/survivor_female_xmas_winterhat.anim"},
        {hat_mesh_file, 35, "meshes/survivor_male_xmas_winter_hat.anim"},
        {hat_mesh_file, 65, "meshes/survivor_male_weapons_army_officer.anim"},
        {hat_mesh_file, 71, "meshes/survivor_female_weapons_navy_officer.anim"},
        {hat_mesh_file, -1, ""},
        {hair_mesh_file, 13, "meshes/survivor_female_hair_07.anim"},
        {eyebrows_mesh_file, 4, "meshes/survivor_male_eyebrows_04.anim"},
        {moustache_mesh_file, 5, "meshes/survivor_male_moustache_05.anim"},
        {beard_mesh_file, 6, ""},
        {clothing_mesh_file, 151, ""},
        {clothing_mesh_file, 108, "meshes/survivor_male_shirt_tidehollow.anim"},
        {clothing_mesh_file, 70, "meshes/survivor_female_shirt_otter_glyn.anim"},
        {clothing_mesh_file, 133, "meshes/survivor_female_sergon.anim"},
        {clothing_mesh_file, 0, ""},
        {special_outfit_mesh_file, 22, "meshes/survivor_female_weapons_black_hawk_vest.anim"},
        {special_outfit_mesh_file, 0, ""},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(text_of(c.lookup(c.row)), c.file) << c.row;

    // Listed in the order of the character_mesh_table values, since the loop casts its index to
    // that type. A row added to a table has to be counted here too.
    const uint32_t sizes[character_mesh_table_count] = {14, 4, 96, 13, 4, 5, 5, 150, 22};
    for (uint32_t t = 0; t < character_mesh_table_count; ++t)
    {
        const character_mesh_table table = character_mesh_table(t);
        EXPECT_EQ(character_mesh_table_size(table), sizes[t]) << t;
        // The item lookup returns null outside the table, where the file lookups return an empty
        // string.
        EXPECT_EQ(character_mesh_table_item(table, int32_t(sizes[t]) + 1), nullptr);
        // Every row of a table names its own file.
        for (uint32_t row = 1; row <= sizes[t]; ++row)
            for (uint32_t other = row + 1; other <= sizes[t]; ++other)
                EXPECT_STRNE(character_mesh_table_item(table, int32_t(row)),
                             character_mesh_table_item(table, int32_t(other)));
    }
}

TEST(character_mesh_tables, the_headgear_rows_are_the_fixed_helmets)
{
    const char* expected[character_headgear_count] = {"pilot_helmet",       "headset",
                                                      "weapons_heli_helmet", "weapons_helmet_wz_063",
                                                      "weapons_helmet_visor", "weapons_k6_3_helmet",
                                                      "weapons_bomb_disposal_helmet"};
    // One index serves both genders, and the order of the names is also that of the first seven
    // rig slots in the dressing tests.
    for (uint32_t i = 0; i < character_headgear_count; ++i)
    {
        EXPECT_EQ(text_of(hat_mesh_file(character_headgear_rows[i].male)),
                  std::string("meshes/survivor_male_") + expected[i] + ".anim");
        EXPECT_EQ(text_of(hat_mesh_file(character_headgear_rows[i].female)),
                  std::string("meshes/survivor_female_") + expected[i] + ".anim");
    }
    EXPECT_EQ(text_of(mask_mesh_file(character_gas_mask_row.female)), "meshes/survivor_female_gas_mask.anim");
}

TEST(character_mesh_tables, the_outfit_slot_sets_the_outfit_row_by_the_map)
{
    struct case_t
    {
        uint32_t item;
        int32_t male;
        int32_t female;
    };
    // Item, male row, female row. The female row cannot be worked out from the male one: item 76
    // gives 19 and 22, item 78 gives 21 and 20. Item 0 is the empty slot and clears the row.
    const case_t cases[] = {
        {1, 1, 4},    {2, 2, 5},    {3, 3, 6},    {4, 7, 8},    {5, 9, 10},   {29, 11, 12},
        {74, 17, 18}, {75, 15, 16}, {76, 19, 22}, {77, 13, 14}, {78, 21, 20}, {0, 0, 0},
    };
    for (const case_t& c : cases)
        for (bool male : {true, false})
        {
            dynamic_object_data record;
            record.type = dynamic_object_type_character;
            record.visual_data.is_male = male;
            // Starts from a worn outfit, so that item 0 has something to clear.
            record.visual_data.special_outfit_mesh = 5;
            // The row is picked while the slot is being set, so the record's type and gender have
            // to be in place before this call.
            record.set_inventory_slot(10, c_inventory_item(c.item));
            EXPECT_EQ(record.visual_data.special_outfit_mesh, male ? c.male : c.female) << c.item;
            EXPECT_TRUE(record.visual_data.is_changed);
        }
    // An item that is no outfit leaves the row.
    dynamic_object_data record;
    record.type = dynamic_object_type_character;
    record.visual_data.special_outfit_mesh = 5;
    record.set_inventory_slot(10, c_inventory_item(c_item_data::item_equipment_flaregun));
    EXPECT_EQ(record.visual_data.special_outfit_mesh, 5);
}
