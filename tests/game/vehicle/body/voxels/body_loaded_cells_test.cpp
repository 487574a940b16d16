#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/voxels/c_vehicle_voxel_entry.h"

#include "support/definition_files.h"
#include "support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using body_loaded_cells = test_definition_files;

struct expected_cell
{
    mm_vec3_s32 cell;
    uint32_t flags;
};

// A loaded definition places its cells from its compact copy; a cell the copy cannot hold,
// or a list changed after loading, sends the placement to the full records. Every case
// must place what the full records say, turn, mirror and entry flags included, and take
// back all of it on removal.
TEST_F(body_loaded_cells, loaded_definitions_place_and_remove_exactly_their_cells)
{
    const int32_t turn_y[9] = {0, 0, 1, 0, 1, 0, -1, 0, 0};
    struct
    {
        const char* name;
        std::string xml;
        uint8_t mirror;
        mm_vec3_s32 voxel;
        const int32_t* rotation;
        std::vector<expected_cell> cells;
    } cases[] = {
        {"three cells, turned; only the flags' low three bits reach the entry",
         "<definition><voxels><voxel flags=\"13\"/><voxel flags=\"2\"><position x=\"1\"/></voxel>"
         "<voxel><position y=\"2\"/></voxel></voxels></definition>",
         0, {10, -20, 30}, turn_y, {{{10, -20, 30}, 5}, {{10, -20, 31}, 2}, {{10, -18, 30}, 0}}},
        {"the x-mirrored variant", "<definition><voxels><voxel/><voxel><position x=\"1\"/></voxel></voxels></definition>",
         1, {0, 0, 0}, nullptr, {{{0, 0, 0}, 0}, {{-1, 0, 0}, 0}}},
        {"a cell beyond 16 bits, brought back by the block's position",
         "<definition><voxels><voxel flags=\"1\"><position x=\"40000\"/></voxel></voxels></definition>", 0,
         {-39990, 0, 0}, nullptr, {{{10, 0, 0}, 1}}},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<component_definition> definition = load(c.xml, c.mirror);
        c_scene_vehicle_body body;
        auto component = make_test_component(*definition, c.voxel, c.rotation);
        ASSERT_TRUE(body.add_component(component.get())) << c.name;
        c_scene_vehicle_component_base* placed = component.release();
        EXPECT_EQ(body.voxel_map.get_count(), uint32_t(c.cells.size())) << c.name;
        for (const expected_cell& e : c.cells)
        {
            const c_vehicle_voxel_entry* entry = body.voxel_map.find(e.cell);
            ASSERT_NE(entry, nullptr) << c.name << ", x " << e.cell.x;
            EXPECT_EQ(entry->get_component(), placed) << c.name;
            EXPECT_EQ(entry->get_flags(), e.flags) << c.name;
        }
        EXPECT_TRUE(body.remove_component(placed)) << c.name;
        EXPECT_EQ(body.voxel_map.get_count(), 0u) << c.name;
    }
}

TEST_F(body_loaded_cells, cells_added_after_loading_and_refusals_leave_no_stale_cells)
{
    const std::string two = "<definition><voxels><voxel/><voxel><position z=\"1\"/></voxel></voxels></definition>";

    // A cell appended once loaded is placed and removed with the rest.
    std::unique_ptr<component_definition> grown = load(two);
    grown->voxels.emplace_back()->position = {0, 1, 0};
    c_scene_vehicle_body body;
    auto component = make_test_component(*grown, {0, 0, 0});
    ASSERT_TRUE(body.add_component(component.get()));
    c_scene_vehicle_component_base* placed = component.release();
    EXPECT_EQ(body.find_component_at_voxel({0, 1, 0}), placed);
    EXPECT_EQ(body.voxel_map.get_count(), 3u);

    // A loaded block whose second cell is taken takes back its first.
    std::unique_ptr<component_definition> pair = load(two);
    auto refused = make_test_component(*pair, {0, 0, -1});
    EXPECT_FALSE(body.add_component(refused.get()));
    EXPECT_EQ(body.find_component_at_voxel({0, 0, -1}), nullptr);
    EXPECT_EQ(body.voxel_map.get_count(), 3u);

    EXPECT_TRUE(body.remove_component(placed));
    EXPECT_EQ(body.voxel_map.get_count(), 0u);
}

} // namespace
