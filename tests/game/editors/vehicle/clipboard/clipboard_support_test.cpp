/*
 * Checks the helpers behind the vehicle editor's clipboard one at a time, on the vehicle the
 * shared fixture builds. Parts are put straight on the vehicle with the fixture's `place`, then
 * the editor is asked about boxes, overlaps, empty bodies or toolshelves. The vehicle already has
 * a block at the origin, and several expectations count on it. Positions are whole voxels, except
 * in the last test, which measures in metres at 0.25 m a voxel.
 */
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_make_selection.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/vehicle_editor_parts_fixture.h"

#include <gtest/gtest.h>

namespace
{

using clipboard_support = vehicle_editor_parts_test;

// A quarter turn about y: the block's x axis points along -z.
constexpr int32_t turn_about_y[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};

// The box is half open, so a part along z = -1 to 0 needs a maximum of at least z = 1. A component
// counts as inside when all its voxels are, not when some are.
TEST_F(clipboard_support, a_box_holds_a_component_from_its_minimum_to_below_its_maximum)
{
    // Two voxels long, turned so that it runs from z = -1 to z = 0 at x = 4.
    c_scene_vehicle_component_base* turned = place("window_2x1", {4, 0, 0}, turn_about_y);
    ASSERT_NE(turned, nullptr);
    struct row
    {
        mm_vec3_s32 min;
        mm_vec3_s32 max;
        bool inside;
    };
    // The second row ends at z = 0 and so loses the voxel at z = 0, while the third starts at z =
    // 0 and loses the one at z = -1. The last has equal x bounds, which hold no voxel at all.
    const row rows[] = {
        {{4, 0, -1}, {5, 1, 1}, true},   // exactly its voxels
        {{4, 0, -1}, {5, 1, 0}, false},  // ends on the box maximum
        {{4, 0, 0}, {5, 1, 1}, false},   // the turned half left out
        {{3, -1, -2}, {6, 2, 2}, true},
        {{4, 0, -1}, {4, 1, 1}, false},  // an empty box
    };
    for (const row& r : rows)
        EXPECT_EQ(c_game_state_vehicle_editor::component_in_box(*turned, r.min, r.max), r.inside)
            << r.min.x << "," << r.min.y << "," << r.min.z << " .. " << r.max.x << "," << r.max.y << "," << r.max.z;
}

// The pivot's child part lies one voxel above its parent in the definition's own axes. Each call
// gives the parent's position, so the child's voxel has to be worked out from the rotation.
TEST_F(clipboard_support, a_jointed_definition_overlaps_where_only_its_child_voxel_is_taken)
{
    const component_definition* pivot = definition("multibody_pivot_a");
    ASSERT_NE(pivot, nullptr);
    const int32_t identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    // The vehicle's block is at the origin: the child would sit on it from just below.
    EXPECT_TRUE(editor->definition_overlaps_vehicle(vehicle(), *pivot, nullptr, identity, {0, -1, 0}, body));
    EXPECT_TRUE(editor->definition_overlaps_vehicle(vehicle(), *pivot, nullptr, identity, {0, 0, 0}, body));
    // The child now reaches only y = -1, one short of the block, which shows that the overlap at y
    // = -1 came from the child and reached no further.
    EXPECT_FALSE(editor->definition_overlaps_vehicle(vehicle(), *pivot, nullptr, identity, {0, -2, 0}, body));
    // Turned so that the child goes along x instead.
    const int32_t child_along_x[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    // The rotation takes the child's offset (0, 1, 0) to (1, 0, 0). From x = -1 the child lands on
    // the block at the origin, and from (0, -1, 0) it lands on the free voxel (1, -1, 0).
    EXPECT_TRUE(editor->definition_overlaps_vehicle(vehicle(), *pivot, nullptr, child_along_x, {-1, 0, 0}, body));
    EXPECT_FALSE(editor->definition_overlaps_vehicle(vehicle(), *pivot, nullptr, child_along_x, {0, -1, 0}, body));
    // A block on another body counts as well.
    c_scene_vehicle_body* other = vehicle().add_body(30);
    place("01_block", {5, 5, 5}, nullptr, other);
    // The body passed in is still the first one, while the block hit at (5, 5, 5) belongs to the
    // other.
    EXPECT_TRUE(editor->definition_overlaps_vehicle(vehicle(), *pivot, nullptr, identity, {5, 4, 5}, body));
}

TEST_F(clipboard_support, removing_a_bodys_last_component_removes_the_body)
{
    c_scene_vehicle_body* two = vehicle().add_body(40);
    c_scene_vehicle_component_base* first = place("01_block", {6, 0, 0}, nullptr, two);
    c_scene_vehicle_component_base* second = place("01_block", {7, 0, 0}, nullptr, two);
    ASSERT_NE(second, nullptr);
    // Counted with the new body already in, so the first removal must leave this number and the
    // second must lower it by one.
    const uint32_t bodies = vehicle().bodies.size();
    editor->remove_component_and_empty_body(*first);
    EXPECT_EQ(vehicle().bodies.size(), bodies);
    EXPECT_EQ(vehicle().find_body_by_id(40), two);
    EXPECT_EQ(at({6, 0, 0}), nullptr);
    // After this the body is looked up by its id and no longer through the pointer `two`.
    editor->remove_component_and_empty_body(*second);
    EXPECT_EQ(vehicle().bodies.size(), bodies - 1);
    EXPECT_EQ(vehicle().find_body_by_id(40), nullptr);
}

TEST_F(clipboard_support, holding_a_clipboard_selects_the_move_tool_and_the_selection_mode_shows_its_toolshelf)
{
    ASSERT_NE(editor->ui_root, nullptr);
    auto& make = *editor->ui_root->selection_toolshelf->toolshelf;
    auto& held = *editor->ui_root->clipboard_toolshelf->toolshelf;
    // Both the tool number and the toggled button start away from the move tool, so holding a
    // clipboard has to change the two together.
    editor->selection_tool = 1;
    make.toggle_group.set_toggled(editor->ui.ctx, make.resize_button, true);
    editor->set_clipboard_state(1);
    EXPECT_EQ(editor->selection_tool, 0);
    EXPECT_TRUE(make.move_button->is_toggled());
    EXPECT_FALSE(make.resize_button->is_toggled());
    EXPECT_FALSE(make.shown) << "outside the selection mode no toolshelf shows";
    EXPECT_FALSE(held.shown);
    // Let go again, so that entering the selection mode first shows the toolshelf for making a
    // selection.
    editor->set_clipboard_state(0);

    editor->vehicle_editor_set_mode(mode_selection);
    EXPECT_TRUE(make.shown);
    EXPECT_FALSE(held.shown);
    editor->set_clipboard_state(1);
    EXPECT_FALSE(make.shown);
    EXPECT_TRUE(held.shown);
    editor->vehicle_editor_set_mode(mode_build);
    EXPECT_FALSE(make.shown);
    EXPECT_FALSE(held.shown);
    EXPECT_EQ(editor->clipboard_state, 1) << "the clipboard is kept for the next visit";
    editor->vehicle_editor_set_mode(mode_selection);
    EXPECT_TRUE(held.shown);
}

// The box runs between voxel centres, relative to the component's own voxel. A single voxel
// therefore gives a box of no size, and two voxels in a row give one 0.25 m long.
TEST_F(clipboard_support, a_component_box_spans_its_turned_voxels_and_a_jointed_block_both_parts)
{
    c_scene_vehicle_component_base* turned = place("window_2x1", {4, 0, 0}, turn_about_y);
    c_scene_vehicle_component_base* pivot = place("multibody_pivot_a", {0, 1, 0});
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(pivot, nullptr);
    // The joint's other part is a component of its own at (0, 2, 0), and asking for its box must
    // give the same answer as asking for the parent's.
    c_scene_vehicle_component_base* child = pivot->as_multibody()->child;
    ASSERT_NE(child, nullptr);
    struct row
    {
        c_scene_vehicle_component_base* component;
        mm_vec3_f64 min;
        mm_vec3_f64 max;
    };
    const row rows[] = {
        {at({0, 0, 0}), {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
        {turned, {0.0, 0.0, -0.25}, {0.0, 0.0, 0.0}},
        // About the parent's voxel (the pivot fills the voxel behind it too), whichever
        // part is asked for.
        {pivot, {0.0, 0.0, -0.25}, {0.0, 0.25, 0.0}},
        {child, {0.0, 0.0, -0.25}, {0.0, 0.25, 0.0}},
    };
    for (const row& r : rows)
    {
        const mm_aabb_f64 box = editor->vehicle_editor_component_box(*r.component);
        EXPECT_DOUBLE_EQ(box.min.x, r.min.x) << r.component->definition->file_name.c_str();
        EXPECT_DOUBLE_EQ(box.min.y, r.min.y) << r.component->definition->file_name.c_str();
        EXPECT_DOUBLE_EQ(box.min.z, r.min.z) << r.component->definition->file_name.c_str();
        EXPECT_DOUBLE_EQ(box.max.x, r.max.x) << r.component->definition->file_name.c_str();
        EXPECT_DOUBLE_EQ(box.max.y, r.max.y) << r.component->definition->file_name.c_str();
        EXPECT_DOUBLE_EQ(box.max.z, r.max.z) << r.component->definition->file_name.c_str();
    }
}

} // namespace
