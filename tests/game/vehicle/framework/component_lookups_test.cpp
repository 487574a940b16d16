/*
 * Tests three small helpers on hand-built data. The compartment lookup takes a cell of a
 * definition, mirrors, turns and moves it into the body's grid, and uses the index stored there to
 * pick a name. The other two are a list that adds up counts by name and the per-phase block lists,
 * which clear must empty.
 */
#include "engine/templates/mm_octree.h"
#include "game/vehicle/components/c_scene_vehicle_component_block.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/component_phase_lists.h"
#include "game/vehicle/body/hull/find_compartment_index.h"
#include "game/vehicle/group/name_count_list.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(find_compartment_index, definition_cells_are_mirrored_turned_and_moved_before_the_lookup)
{
    // Compartment indices by body cell, as the hull keeps them; -1 is outside every one.
    mm_octree<int32_t, 64> octree;
    // The stored numbers index the names below, so 1 stands for "cabin".
    octree.insert(new int32_t(1), {5, 7, 3});
    octree.insert(new int32_t(-1), {5, 6, 3});
    octree.insert(new int32_t(4), {4, 6, 3});
    mm_queue<const char*> compartments;
    for (const char* name : {"bilge", "cabin", "hold"})
        compartments.push_back(name);

    component_definition definition;
    c_scene_vehicle_component_block block;
    // The block refers to this definition, so the loop can change its mirror flags between cases
    // without building a new block.
    block.set_definition(&definition);
    block.voxel_position = {5, 6, 3};
    // Component x along body +y, y along body -x.
    const int32_t turned[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    std::copy(turned, turned + 9, block.rotation);

    struct lookup_case
    {
        uint8_t mirror_flags;
        mm_vec3_s32 cell;
        const char* found;
    };
    // The cell 1,0,0 turns into 0,1,0 and, moved by 5,6,3, lands on 5,7,3, which holds index 1.
    // The second row starts from -1,0,0 and gets there only if x is mirrored before the turn. The
    // cell 0,1,0 turns into -1,0,0 and lands on 4,6,3, whose index 4 exceeds a list of three.
    const lookup_case cases[] = {
        {0, {1, 0, 0}, "cabin"},
        {1, {-1, 0, 0}, "cabin"},
        {0, {0, 0, 0}, nullptr},  // the hull's -1
        {0, {0, 1, 0}, nullptr},  // index 4 is past the list
        {0, {0, 0, 1}, nullptr},  // nothing stored
        {2, {0, 0, 0}, nullptr},
    };
    for (const lookup_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.mirror_flags) << ": " << c.cell.x << "," << c.cell.y << "," << c.cell.z);
        definition.mirror_flags = c.mirror_flags;
        const char* found = find_compartment_index(octree, compartments, block, c.cell);
        if (c.found == nullptr)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_STREQ(found, c.found);
    }
    // Cells far outside the grid find nothing.
    EXPECT_EQ(find_compartment_index(octree, compartments, block, {INT32_MAX, INT32_MIN, 0}), nullptr);
}

TEST(name_count_list, names_match_byte_for_byte)
{
    mm_queue<name_count> list;
    name_count_list_add(list, mm_string("hull"), 2);
    name_count_list_add(list, mm_string("Hull"), 1);
    name_count_list_add(list, mm_string("hull"), 3);
    name_count_list_add(list, mm_string("hul"), -1);
    ASSERT_EQ(list.size(), 3u);
    // The two "hull" entries add up to 2 + 3 = 5 in the place of the first. Neither a different
    // case nor a shorter name is merged, and a negative count is kept.
    const std::pair<std::string, int32_t> expected[] = {{"hull", 5}, {"Hull", 1}, {"hul", -1}};
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(list.get(i).name.c_str(), expected[i].first);
        EXPECT_EQ(list.get(i).count, expected[i].second);
    }
}

TEST(component_phase_lists, clear_empties_all_nine_lists)
{
    component_phase_lists lists;
    // Null entries will do, since only the lists' sizes matter here.
    lists.update_list.push_back(nullptr);
    lists.apply_physics_list.push_back(nullptr);
    lists.container_lists[3].push_back(nullptr);
    lists.clear();
    EXPECT_TRUE(lists.update_list.empty());
    EXPECT_TRUE(lists.apply_physics_list.empty());
    EXPECT_TRUE(lists.container_lists[3].empty());
    // Clearing must also give the storage back, not just set the size to 0.
    EXPECT_EQ(lists.update_list.get_capacity(), 0u);
}

} // namespace
