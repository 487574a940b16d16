#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"

#include "support/microprocessor_block_fixture.h"
#include "support/vehicle_editor_parts_fixture.h"

#include <gtest/gtest.h>

namespace
{

// A microcontroller placed on the editor's vehicle from a design of the given footprint
// with an on/off input at (0, 0, 0) and a number output at `output`.
class apply_microcontroller : public vehicle_editor_parts_test
{
protected:
    static void make_design(microprocessor_definition& design, uint32_t width, uint32_t length,
                            const mm_vec3_s32& output)
    {
        design.width = width;
        design.length = length;
        test_add_io_node(design, logic_node_type_on_off, logic_node_mode_input, 0);
        test_add_io_node(design, logic_node_type_number, logic_node_mode_output, output.x, output.z);
    }

    c_scene_vehicle_component_microprocessor* place_microcontroller(const mm_vec3_s32& voxel, uint32_t width)
    {
        microprocessor_definition design;
        make_design(design, width, 1, {1, 0, 0});
        c_scene_vehicle_component_base* made = editor->create_component(*editor->microprocessor_definition_ref,
                                                                        {voxel, vehicle().bodies.get(0)}, &design);
        EXPECT_NE(made, nullptr);
        return made != nullptr ? made->as_microprocessor() : nullptr;
    }

    c_scene_vehicle_component_microprocessor* block_at(const mm_vec3_s32& v)
    {
        c_scene_vehicle_component_base* found = at(v);
        return found != nullptr ? found->as_microprocessor() : nullptr;
    }
};

TEST_F(apply_microcontroller, a_grown_design_clears_its_footprint_keeps_matching_links_and_undoes_in_two_steps)
{
    c_scene_vehicle_component_microprocessor* placed = place_microcontroller({2, 0, 0}, 2);
    ASSERT_NE(placed, nullptr);
    place("button_push", {2, 1, 0});
    place("dial", {3, 1, 0});
    for (const mm_vec3_s32& v : {mm_vec3_s32{4, 0, 0}, mm_vec3_s32{2, 0, 1}, mm_vec3_s32{3, 0, 1}, mm_vec3_s32{5, 0, 0}})
        place("01_block", v);
    // A button's output is on the voxel behind it.
    link({2, 1, -1}, {2, 0, 0}, logic_node_type_on_off);
    link({3, 0, 0}, {3, 1, 0}, logic_node_type_number);
    const uint32_t components = component_count();

    // Three by two: the input stays where it was, the output moves off the dial's voxel.
    microprocessor_definition grown;
    make_design(grown, 3, 2, {2, 0, 1});
    int32_t status = 0;
    c_scene_vehicle_component_base* made = editor->apply_microcontroller(*placed, grown, status);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(status, 0);
    for (const mm_vec3_s32& v : {mm_vec3_s32{2, 0, 0}, mm_vec3_s32{4, 0, 0}, mm_vec3_s32{2, 0, 1}, mm_vec3_s32{4, 0, 1}})
        EXPECT_EQ(at(v), made) << v.x << "," << v.z;
    EXPECT_EQ(made->as_microprocessor()->design.width, 3u);
    EXPECT_EQ(name_at({5, 0, 0}), "01_block");
    EXPECT_EQ(component_count(), components - 3) << "three blocks and the old block went, one block came";
    EXPECT_EQ(links_between({2, 1, -1}, {2, 0, 0}, logic_node_type_on_off), 1u);
    EXPECT_EQ(links_between({3, 0, 0}, {3, 1, 0}, logic_node_type_number), 0u);
    EXPECT_EQ(vehicle().links.size(), 1u);

    editor->undo();
    EXPECT_EQ(at({2, 0, 0}), nullptr);
    editor->undo();
    c_scene_vehicle_component_microprocessor* back = block_at({2, 0, 0});
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->design.width, 2u);
    EXPECT_EQ(at({3, 0, 0}), back);
    for (const mm_vec3_s32& v : {mm_vec3_s32{4, 0, 0}, mm_vec3_s32{2, 0, 1}, mm_vec3_s32{3, 0, 1}})
        EXPECT_EQ(name_at(v), "01_block") << v.x << "," << v.z;
    EXPECT_EQ(component_count(), components);
    EXPECT_EQ(links_between({2, 1, -1}, {2, 0, 0}, logic_node_type_on_off), 1u);
    EXPECT_EQ(links_between({3, 0, 0}, {3, 1, 0}, logic_node_type_number), 1u);
}

// The footprint covers cells of the vehicle's grid: in a body moved a voxel along x, the
// block standing on a footprint cell goes, and the one whose own cell only has the same
// numbers stays.
TEST_F(apply_microcontroller, the_footprint_covers_the_vehicles_grid_in_every_body)
{
    c_scene_vehicle_component_microprocessor* placed = place_microcontroller({2, 0, 0}, 1);
    ASSERT_NE(placed, nullptr);
    c_scene_vehicle_body* moved = vehicle().add_body(vehicle().bodies.get(0)->unique_id + 7);
    moved->local_transform.m[12] = 0.25f;
    c_scene_vehicle_component_base* under = place("01_block", {2, 0, 0}, nullptr, moved);
    c_scene_vehicle_component_base* beside = place("01_block", {3, 0, 0}, nullptr, moved);
    ASSERT_NE(under, nullptr);
    ASSERT_NE(beside, nullptr);

    microprocessor_definition grown;
    make_design(grown, 2, 1, {1, 0, 0});
    int32_t status = 0;
    c_scene_vehicle_component_base* made = editor->apply_microcontroller(*placed, grown, status);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(moved->find_component_at_voxel({2, 0, 0}), nullptr) << "on the footprint's cell (3, 0, 0)";
    EXPECT_EQ(moved->find_component_at_voxel({3, 0, 0}), beside) << "at (4, 0, 0), beyond the footprint";
}

TEST_F(apply_microcontroller, a_refused_apply_changes_nothing)
{
    // The workbench is 20 voxels: a block may reach x = 8, not x = 9.
    c_scene_vehicle_component_microprocessor* placed = place_microcontroller({6, 0, 0}, 2);
    ASSERT_NE(placed, nullptr);
    const uint32_t components = component_count();
    const uint32_t steps = editor->history.entries.size();
    const uint32_t cursor = editor->history.cursor;

    microprocessor_definition grown;
    make_design(grown, 4, 1, {1, 0, 0});
    int32_t status = 0;
    EXPECT_EQ(editor->apply_microcontroller(*placed, grown, status), nullptr);
    EXPECT_EQ(status, c_game_state_vehicle_editor::apply_view_outside_workbench);

    microprocessor_definition fitting;
    make_design(fitting, 3, 1, {1, 0, 0});
    c_scene_vehicle_component_base* block = at({0, 0, 0});
    EXPECT_EQ(editor->apply_microcontroller(*block, fitting, status), nullptr);
    EXPECT_EQ(status, c_game_state_vehicle_editor::apply_view_not_microcontroller);

    EXPECT_EQ(block_at({6, 0, 0}), placed);
    EXPECT_EQ(placed->design.width, 2u);
    EXPECT_EQ(at({8, 0, 0}), nullptr);
    EXPECT_EQ(component_count(), components);
    EXPECT_EQ(editor->history.entries.size(), steps);
    EXPECT_EQ(editor->history.cursor, cursor);

    // Three wide still fits, up to x = 8.
    ASSERT_NE(editor->apply_microcontroller(*placed, fitting, status), nullptr);
    EXPECT_NE(at({8, 0, 0}), nullptr);
}

TEST_F(apply_microcontroller, a_block_the_vehicle_refuses_leaves_the_removal_undoable)
{
    // The vehicle lies far off the bench's centre, at the end of its body's voxel grid: the
    // bench takes a wider block there, the body's grid does not.
    editor->vehicle_centre_offset.x = -63.5;
    c_scene_vehicle_component_microprocessor* placed = place_microcontroller({254, 0, 0}, 2);
    ASSERT_NE(placed, nullptr);
    const uint32_t components = component_count();
    const uint32_t bodies = vehicle().bodies.size();

    microprocessor_definition grown;
    make_design(grown, 3, 1, {1, 0, 0});
    int32_t status = 0;
    EXPECT_EQ(editor->apply_microcontroller(*placed, grown, status), nullptr);
    EXPECT_EQ(status, c_game_state_vehicle_editor::apply_view_not_added);
    // The old block went as a step of its own; nothing new was added or recorded.
    EXPECT_EQ(block_at({254, 0, 0}), nullptr);
    EXPECT_EQ(component_count(), components - 1);
    EXPECT_EQ(vehicle().bodies.size(), bodies);
    ASSERT_TRUE(editor->history.can_undo());
    EXPECT_FALSE(editor->history.can_redo());
    editor->undo();
    c_scene_vehicle_component_microprocessor* back = block_at({254, 0, 0});
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->design.width, 2u);
    EXPECT_EQ(component_count(), components);
}

} // namespace
