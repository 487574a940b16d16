/*
 * Checks the creature species table row by row: mesh paths with their seasonal variants, the links
 * between rows that share a skeleton, sample sounds and values, and display names. Rows are
 * fetched by kind through creature_types_get and only read, with the expected values written out
 * here, so a change to the table's data has to be matched in these tests. The name test runs on
 * the localisation fixture because display names come from the text table.
 */
#include "game/world/creatures/creature_types.h"

#include "support/localisation_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Turning both sides into std::string makes EXPECT_EQ compare characters; two bare char pointers
// would be compared by address.
std::string creature_types_test_text(const mm_string& text)
{
    return text.c_str();
}

} // namespace

TEST(creature_types, seasonal_paths_fall_back_to_the_plain_mesh)
{
    struct case_row
    {
        int32_t kind;
        const char* mesh;
        const char* halloween;
        const char* christmas;
    };
    // Kinds 0, 52, 97 and 102 have no seasonal mesh and repeat the plain path, 15 has only a
    // Christmas one, and 4 and 34 have both. The seasonal names of kind 34 are not its plain name
    // plus a suffix, so they cannot be derived from it.
    const case_row cases[] = {
        {0, "meshes/animal_badger.anim", "meshes/animal_badger.anim", "meshes/animal_badger.anim"},
        {52, "meshes/animal_pig_angeln_saddleback.anim", "meshes/animal_pig_angeln_saddleback.anim",
         "meshes/animal_pig_angeln_saddleback.anim"},
        {15, "meshes/animal_deer_red_m.anim", "meshes/animal_deer_red_m.anim", "meshes/animal_deer_red_m_xmas.anim"},
        {4, "meshes/animal_chicken_barnevelder.anim", "meshes/animal_chicken_barnevelder_halloween.anim",
         "meshes/animal_chicken_barnevelder_xmas.anim"},
        {34, "meshes/animal_dog_vizla.anim", "meshes/animal_dog_vizsla_halloween.anim",
         "meshes/animal_dog_vizsla_xmas.anim"},
        {97, "meshes/animal_buffalo.anim", "meshes/animal_buffalo.anim", "meshes/animal_buffalo.anim"},
        {102, "meshes/animal_coyote.anim", "meshes/animal_coyote.anim", "meshes/animal_coyote.anim"},
    };
    for (const case_row& c : cases)
    {
        const creature_type_info* row = creature_types_get(c.kind);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(creature_types_test_text(row->mesh), c.mesh) << c.kind;
        EXPECT_EQ(creature_types_test_text(row->mesh_halloween), c.halloween) << c.kind;
        EXPECT_EQ(creature_types_test_text(row->mesh_christmas), c.christmas) << c.kind;
        // The rig's path follows the season, Halloween first.
        EXPECT_EQ(creature_types_test_text(creature_type_rig_path(*row, 0)), c.mesh);
        EXPECT_EQ(creature_types_test_text(creature_type_rig_path(*row, 1)), c.halloween);
        EXPECT_EQ(creature_types_test_text(creature_type_rig_path(*row, 2)), c.christmas);
        // The season argument works as bits: 1 is Halloween, 2 is Christmas and 3 is both.
        // Halloween wins even where it is only the fallback, so kind 15 with 3 gives the plain
        // deer mesh, not its Christmas one.
        EXPECT_EQ(creature_types_test_text(creature_type_rig_path(*row, 3)), c.halloween);
    }
}

TEST(creature_types, every_row_names_itself_and_a_rig_row_that_drives_itself)
{
    int halloween = 0;
    int christmas = 0;
    for (int32_t kind = 0; kind < creature_type_count; ++kind)
    {
        const creature_type_info* row = creature_types_get(kind);
        ASSERT_NE(row, nullptr);
        // Lookup is by kind, so a row placed out of order would hand callers another species'
        // data.
        EXPECT_EQ(row->type, kind);
        EXPECT_EQ(row->mass, 20.0f);
        EXPECT_EQ(row->max_turn_rate, 5.0f);
        // A rig is shared only from a row whose own mesh carries that skeleton.
        EXPECT_EQ(creature_types_get(row->anim_source_type)->anim_source_type, row->anim_source_type) << kind;
        // The bool adds 0 or 1, so a row that falls back to its plain path adds nothing.
        halloween += !(row->mesh_halloween == row->mesh);
        christmas += !(row->mesh_christmas == row->mesh);
    }
    // Giving one more row a seasonal mesh raises one of these totals, and also the sum of 185
    // distinct paths (103 + 40 + 42) that the creature rigs test expects.
    EXPECT_EQ(halloween, 40);
    EXPECT_EQ(christmas, 42);
}

TEST(creature_types, rows_hold_their_animation_source_sounds_and_values)
{
    // Kinds 61 and 63 animate from row 28, and 49 and 50 from row 17. Sources are one hop deep:
    // rows 28 and 17 must name themselves.
    EXPECT_EQ(creature_types_get(61)->anim_source_type, 28);
    EXPECT_EQ(creature_types_get(63)->anim_source_type, 28);
    EXPECT_EQ(creature_types_get(49)->anim_source_type, 17);
    EXPECT_EQ(creature_types_get(50)->anim_source_type, 17);
    for (int32_t kind : {49, 50})
    {
        const creature_type_info* row = creature_types_get(kind);
        EXPECT_EQ(row->sounds_ambient.size(), 0u);
        EXPECT_EQ(row->sounds_alarm.size(), 0u);
        EXPECT_EQ(row->sounds_hurt.size(), 0u);
    }
    const creature_type_info* zombie = creature_types_get(80);
    // The size is asserted first so that get(4), the last of five entries, cannot read past the
    // end of a shorter list.
    ASSERT_EQ(zombie->sounds_hurt.size(), 5u);
    EXPECT_EQ(zombie->sounds_hurt.get(0), 404u);
    EXPECT_EQ(zombie->sounds_hurt.get(4), 408u);
    EXPECT_EQ(creature_types_get(97)->sounds_hurt.size(), 0u);
    const creature_type_info* beagle = creature_types_get(18);
    ASSERT_EQ(beagle->sounds_ambient.size(), 1u);
    EXPECT_EQ(beagle->sounds_ambient.get(0), 295u);
    ASSERT_EQ(beagle->sounds_alarm.size(), 7u);
    EXPECT_EQ(beagle->sounds_alarm.get(0), 288u);
    // The sound lists are independent: this kind has no alarm sounds yet six ambient ones.
    EXPECT_EQ(creature_types_get(99)->sounds_alarm.size(), 0u);
    EXPECT_EQ(creature_types_get(99)->sounds_ambient.size(), 6u);

    // Flags are compared as a whole word, so an extra bit fails too: 0x44f is bits 0 to 3, 6 and
    // 10, while 0x280 below is bits 7 and 9.
    EXPECT_EQ(beagle->flags, 0x44fu);
    // The f suffix matters in these exact comparisons: the double -0.1 does not equal the float
    // -0.1f.
    EXPECT_EQ(beagle->mouth_item_offset.z, -0.1f);
    EXPECT_EQ(creature_types_get(24)->mouth_item_offset.y, -0.015f);
    EXPECT_EQ(creature_types_get(22)->leg_height, -0.01f);
    EXPECT_EQ(creature_types_get(15)->size_factor, 2.9f);
    EXPECT_EQ(creature_types_get(16)->size_factor, 2.7f);
    EXPECT_EQ(creature_types_get(51)->capsule_axis, 2);
    EXPECT_EQ(creature_types_get(51)->flags, 0x280u);
    EXPECT_EQ(creature_types_get(4)->body_length, 0.0f);
    EXPECT_EQ(creature_types_get(101)->body_length, 1.1f);
    EXPECT_EQ(creature_types_get(96)->walk_anim_rate, 3.0f);
    EXPECT_EQ(creature_types_get(98)->run_anim_rate, 2.5f);
    EXPECT_EQ(creature_types_get(102)->mesh_offset.y, 0.1f);
}

TEST(creature_types, kinds_outside_the_table_have_no_row_and_no_name)
{
    // Rows run from 0 to 102, so -1 and 103 are the nearest kinds outside on either side, and 1 <<
    // 30 lies far beyond.
    for (int32_t kind : {-1, 103, 1 << 30})
    {
        EXPECT_EQ(creature_types_get(kind), nullptr) << kind;
        EXPECT_TRUE(creature_type_display_name(kind).empty()) << kind;
    }
}

using creature_types_names = test_localisation;

TEST_F(creature_types_names, names_come_from_two_id_ranges)
{
    EXPECT_EQ(creature_types_test_text(creature_type_display_name(0)), "Badger");
    EXPECT_EQ(creature_types_test_text(creature_type_display_name(44)), "Moutain Hare");
    // 96 is the last kind of the first id range, so this line and the Buffalo one check both sides
    // of the break.
    EXPECT_EQ(creature_types_test_text(creature_type_display_name(96)), "Zombie F Surgeon");
    // 97 onward skip to the ids after the other texts, not 2328 and on.
    EXPECT_EQ(creature_types_test_text(creature_type_display_name(97)), "Buffalo");
    EXPECT_EQ(creature_types_test_text(creature_type_display_name(102)), "Coyote");
    // Ties kind 97 to text id 2393 itself, whatever wording that text has.
    EXPECT_EQ(creature_types_test_text(creature_type_display_name(97)), creature_types_test_text(localisation_get_text(2393)));
}
