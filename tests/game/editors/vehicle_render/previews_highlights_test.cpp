/*
 * Runs the editor's preview and highlight drawing on a small vehicle and checks the mesh records
 * it leaves behind. The mode tests set the editor's mode, placement, hover and selection fields by
 * hand, call a draw function with the fixture's block shapes, and read colours, flags and
 * positions back from the lists. Steps within a test share one editor, so a field set for one step
 * stays in force for the next unless it is cleared. The output list is new for each draw, so
 * records of two draws never mix.
 */
#include "game/editors/vehicle_render/editor_scene_records.h"
#include "game/editors/vehicle_render/vehicle_editor_highlights.h"
#include "game/editors/vehicle_render/vehicle_editor_previews.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"

#include "tests/game/editors/vehicle_render/scene_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// The scene tests with the block shapes every definition draws its surfaces from.
class vehicle_editor_previews_highlights : public vehicle_editor_scene_test
{
protected:
    // The base fixture comes first, since the shapes are created through the deferred queue it
    // provides.
    void SetUp() override
    {
        vehicle_editor_scene_test::SetUp();
        block_shape_meshes_create(shapes, deferred);
    }
    // The reverse of the set-up: the shape handles are handed to the queue while the base fixture
    // still stands.
    void TearDown() override
    {
        for (c_resource_handle& handle : shapes)
            deferred.destroy_object(handle);
        vehicle_editor_scene_test::TearDown();
    }

    const component_definition& definition(const char* name)
    {
        const component_definition* found =
            component_definition_library::find_variant(&scene().components, mm_string(name), 0);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // The lists' opaque records placed at the component's voxel.
    std::vector<const c_render_mesh_instance*> records_at(const c_render_draw_lists& lists,
                                                          const c_scene_vehicle_component_base& component)
    {
        // A voxel is 0.25 m wide, so voxel {0, 2, 0} lies 0.5 m up in the body's space before the
        // body's and the vehicle's transforms are applied. Records carry no link to their
        // component here, so they are matched by the translation in elements 12 to 14 of their
        // matrix, within 0.1 mm on each axis.
        const mm_vec3_s32& v = component.voxel_position;
        const mm_vec3_f64 at = editor_body_point(vehicle().transform, component.body->local_transform,
                                                 {v.x * 0.25f, v.y * 0.25f, v.z * 0.25f});
        // The pointers lead into the lists passed in, so those must outlive the result.
        std::vector<const c_render_mesh_instance*> out;
        for (const c_render_mesh_instance& r : lists.opaque_meshes)
            if (std::fabs(r.transform.m[12] - at.x) < 1e-4 && std::fabs(r.transform.m[13] - at.y) < 1e-4 &&
                std::fabs(r.transform.m[14] - at.z) < 1e-4)
                out.push_back(&r);
        return out;
    }

    block_shape_meshes shapes;
};

// Packs a colour as the records store it, so that all four channels compare as one number.
uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return math_color8_to_u32({r, g, b, a});
}

TEST_F(vehicle_editor_previews_highlights, a_preview_and_its_mirrored_ghost)
{
    const component_definition& block = definition("01_block");
    editor->mode = mode_build;
    editor->selected_definition = &block;
    editor->paint_color = {255, 255, 255, 255};
    // The previewed block is given twice, as a voxel address and as a float position with the same
    // numbers, and both are changed together further down.
    editor->placement_list.push_back({{{2, 0, 0}, vehicle().bodies.get(0)}, &block});
    editor->placement.position = {2.0f, 0.0f, 0.0f};
    editor->symmetry_plane_active = 1;
    editor->symmetry_voxel = {0, 0, 0};
    // A section plane axis is chosen on purpose: the preview must still put nothing in the clipped
    // list.
    editor->section_plane_axis = 1;
    auto lists = std::make_unique<c_render_draw_lists>();
    vehicle_editor_draw_previews(*editor, *lists, shapes);

    // Counted so that the checks inside the loop cannot pass on an empty list, and so that the
    // ghost can be compared piece by piece.
    uint32_t main = 0;
    for (const c_render_mesh_instance& r : lists->opaque_meshes)
    {
        ++main;
        EXPECT_EQ(r.override_colors[0], rgba(255, 255, 255, 255));
        EXPECT_EQ(r.light_factor, 0.9f);
        // At the voxel 2 along x of the body, never clipped, forced or offset.
        EXPECT_NEAR(r.transform.m[12], float(math_mat4_f64_translation(vehicle().transform).x) + 0.5f, 1e-4f);
        EXPECT_EQ(r.force_color, 0);
        EXPECT_EQ(r.polygon_offset, 0);
    }
    EXPECT_GT(main, 0u);
    uint32_t ghosts = 0;
    // Ghost pieces are told from other glass by their colour. Mirrored about voxel 0, voxel 2
    // becomes voxel -2, which is 0.5 m to the other side of the vehicle's position.
    for (const c_render_mesh_instance& r : lists->glass_meshes)
        if (r.override_colors[0] == rgba(26, 26, 26, 150))
        {
            ++ghosts;
            EXPECT_NEAR(r.transform.m[12], float(math_mat4_f64_translation(vehicle().transform).x) - 0.5f, 1e-4f);
        }
    EXPECT_EQ(ghosts, main);
    EXPECT_EQ(lists->clip_meshes.size(), 0u);
    EXPECT_EQ(lists->shadow_casters.size(), 0u);

    // On the plane there is no image to draw.
    editor->placement_list.clear();
    // With x at 0, the voxel mirrors onto itself, so the ghost would cover the block.
    editor->placement_list.push_back({{{0, 1, 0}, vehicle().bodies.get(0)}, &block});
    editor->placement.position = {0.0f, 1.0f, 0.0f};
    auto on_plane = std::make_unique<c_render_draw_lists>();
    vehicle_editor_draw_previews(*editor, *on_plane, shapes);
    EXPECT_GT(on_plane->opaque_meshes.size(), 0u);
    EXPECT_EQ(on_plane->glass_meshes.size(), 0u);
}

TEST_F(vehicle_editor_previews_highlights, a_microcontroller_preview_is_its_pieces_then_its_voxel_tops)
{
    const mm_mat4_f64 at;
    c_mesh_render_list none;
    // Without a design the call must return with the list untouched.
    vehicle_editor_add_microcontroller_preview(*editor, shapes, none, nullptr, at, false, 1, 2, 3, 0);
    EXPECT_EQ(none.meshes.size(), 0u);

    microprocessor_definition design;
    // A design of 2 by 3 voxels gives the six tops counted below.
    design.width = 2;
    design.length = 3;
    for (const bool grid : {false, true})
    {
        c_mesh_render_list list;
        vehicle_editor_add_microcontroller_preview(*editor, shapes, list, &design, at, grid, 1, 2, 3, 1);
        ASSERT_GT(list.meshes.size(), 6u);
        // The check above leaves at least one piece before the six tops and keeps this subtraction
        // from wrapping below zero.
        const uint32_t pieces = list.meshes.size() - 6;
        // The top's shape depends on the grid setting, so it is looked up anew for each pass and
        // recognised by its geometry object.
        const void* top = shapes[block_shape_mesh_index(grid ? 1 : 0, 1)].object;
        for (uint32_t i = 0; i < list.meshes.size(); ++i)
        {
            const mesh_draw_record& r = list.meshes.get(i);
            // Order matters: the tops are the last six records, and no piece before them may use
            // their geometry or carry their flag.
            const bool is_top = i >= pieces;
            EXPECT_EQ(r.flags[editor_record_flag::microcontroller_body], is_top ? 1 : 0) << i;
            EXPECT_EQ(r.geometry.object == top, is_top) << i;
            EXPECT_EQ(r.flags[editor_record_flag::preview], 1);
            EXPECT_EQ(r.flags[editor_record_flag::mirrored], 1);
            EXPECT_EQ(r.colors[2], 3u);
        }
    }
}

TEST_F(vehicle_editor_previews_highlights, select_mode_colours_by_hover_choice_and_jointed_child)
{
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    c_scene_vehicle_component_base* pivot = place("multibody_pivot_a", {0, 2, 0}, &body);
    ASSERT_NE(pivot, nullptr);
    ASSERT_NE(pivot->as_multibody(), nullptr);
    // The child was not placed separately; it came with the pivot when that was added to the
    // vehicle.
    c_scene_vehicle_component_base* child = pivot->as_multibody()->child;
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(pivot->has_properties());
    editor->mode = mode_select;

    // Hovering the child part: the jointed parent takes the hovered colour.
    editor->hovered_component = child;
    auto hovered = std::make_unique<c_render_draw_lists>();
    vehicle_editor_draw_selectable_highlights(*editor, shapes, *hovered, 0.9f);
    const auto parent_records = records_at(*hovered, *pivot);
    ASSERT_FALSE(parent_records.empty());
    for (const c_render_mesh_instance* r : parent_records)
    {
        EXPECT_EQ(r->override_colors[0], rgba(192, 120, 86, 255));
        EXPECT_EQ(r->polygon_offset, 1);
        EXPECT_EQ(r->force_color, 1);
    }
    // A child part (flag 0x80) keeps the selectable colour even when hovered.
    if ((child->definition->flags & 0x80u) != 0 && child->has_properties())
    {
        // This loop passes without a check if the child has no record at its voxel.
        for (const c_render_mesh_instance* r : records_at(*hovered, *child))
            EXPECT_EQ(r->override_colors[0], rgba(64, 145, 180, 255));
    }

    // The hover is cleared so that the colour can come only from the choice made with the button
    // held.
    editor->hovered_component = nullptr;
    editor->selected_component = pivot;
    editor->left_button_down = 1;
    auto chosen = std::make_unique<c_render_draw_lists>();
    vehicle_editor_draw_selectable_highlights(*editor, shapes, *chosen, 0.9f);
    for (const c_render_mesh_instance* r : records_at(*chosen, *pivot))
        EXPECT_EQ(r->override_colors[0], rgba(192, 120, 86, 255));
    // Nothing but opaque records.
    EXPECT_EQ(chosen->glass_meshes.size() + chosen->additive_meshes.size(), 0u);
}

TEST_F(vehicle_editor_previews_highlights, logic_mode_lights_the_shown_kinds_and_the_dragged_link)
{
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    c_scene_vehicle_component_base* button = place("button_push", {0, 1, 0}, &body);
    c_scene_vehicle_component_base* shaft = place("trans_straight", {1, 0, 0}, &body);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(shaft, nullptr);
    ASSERT_NE(button->definition->category, 5);
    editor->mode = mode_logic;
    // All kinds are shown at first, so an unlit part is unlit for its own sake and not because of
    // a filter.
    for (uint8_t& toggle : editor->logic_filter_toggles)
        toggle = 1;

    auto plain = std::make_unique<c_render_draw_lists>();
    vehicle_editor_draw_logic_highlights(*editor, shapes, *plain, 0.9f);
    const auto lit = records_at(*plain, *button);
    ASSERT_FALSE(lit.empty());
    for (const c_render_mesh_instance* r : lit)
    {
        EXPECT_EQ(r->override_colors[0], rgba(150, 150, 150, 255));
        EXPECT_EQ(r->force_color, 1);
    }
    // Only a torque port: never lit.
    EXPECT_TRUE(records_at(*plain, *shaft).empty());

    // The end of the link being dragged is brightened halfway to white.
    editor->link_start_node = &button->definition->logic_nodes.get(0);
    // The dragged end is named by its node and its voxel address together, as the node belongs to
    // the definition, which other placed parts may share.
    editor->link_start_voxel = {button->voxel_position, &body};
    auto dragging = std::make_unique<c_render_draw_lists>();
    vehicle_editor_draw_logic_highlights(*editor, shapes, *dragging, 0.9f);
    // Halfway from 150 to 255 is 202.5, which is stored as 202; alpha stays at 255.
    for (const c_render_mesh_instance* r : records_at(*dragging, *button))
        EXPECT_EQ(r->override_colors[0], rgba(202, 202, 202, 255));
    // So is the one under the cursor's port, with no drag running.
    editor->link_start_node = nullptr;
    // The drag's start was cleared just before, so the brighter colour can come only from the
    // hovered port.
    editor->hovered_logic_node = &button->definition->logic_nodes.get(0);
    editor->hovered_logic_voxel = {button->voxel_position, &body};
    auto hovering = std::make_unique<c_render_draw_lists>();
    vehicle_editor_draw_logic_highlights(*editor, shapes, *hovering, 0.9f);
    const auto hovered = records_at(*hovering, *button);
    ASSERT_FALSE(hovered.empty());
    for (const c_render_mesh_instance* r : hovered)
        EXPECT_EQ(r->override_colors[0], rgba(202, 202, 202, 255));
    // Both the drag and the hover are now off, which leaves the toggles alone to decide the last
    // draw.
    editor->hovered_logic_node = nullptr;

    // With its kinds hidden by the toolshelf the button is not lit either.
    for (uint8_t& toggle : editor->logic_filter_toggles)
        toggle = 0;
    auto hidden = std::make_unique<c_render_draw_lists>();
    vehicle_editor_draw_logic_highlights(*editor, shapes, *hidden, 0.9f);
    // The whole list is empty, not just the button's voxel, so no other part is lit either.
    EXPECT_EQ(hidden->opaque_meshes.size(), 0u);
}

} // namespace
