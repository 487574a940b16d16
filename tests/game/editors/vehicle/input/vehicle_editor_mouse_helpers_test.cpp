/*
 * Calls the editor's mouse helpers directly on the fixture's editor, without sending any mouse
 * events, and checks their return values and the editor state they leave. The tests set the fields
 * a helper reads, such as the symmetry plane, the placement rotation or the held button, just
 * before calling it. Since these fields live in the one editor a test uses, a value set for one
 * check stays in force for later checks until it is set again. The expectations also rely on the
 * new vehicle already having a block at voxel 0, 0, 0 of its first body.
 */
#include "game/logic/c_scene_vehicle_component_microprocessor.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

namespace
{

using vehicle_editor_mouse_helpers = vehicle_editor_test;

// Fills the matrix in the order the values are given, three to a row. Pass exactly nine, as the
// count is not checked.
mm_mat3_s32 mouse_rows(std::initializer_list<int32_t> values)
{
    mm_mat3_s32 m;
    int i = 0;
    for (int32_t v : values)
        m.m[i++] = v;
    return m;
}

// Compares only the voxel and ignores the body, so a caller that cares about the body compares it
// separately.
bool at_voxel(const vehicle_voxel_address& a, const mm_vec3_s32& v)
{
    return a.voxel_position.x == v.x && a.voxel_position.y == v.y && a.voxel_position.z == v.z;
}

TEST_F(vehicle_editor_mouse_helpers, wheel_zoom_refuses_coming_closer_than_a_metre)
{
    struct zoom_case
    {
        uint32_t camera_mode;
        double camera_z;
        float steps;
        // In camera mode 0 a step changes the distance by 0.08 times the camera's distance from
        // the focus, counted as at least 1 m: 5 m gives 0.4, while 0.5 m gives 0.08 going out and
        // nothing coming in. The target is negative, so a positive change means closer.
        float distance_change;
        // In camera mode 1 the focus moves 0.5 m per step along the view instead, however near the
        // camera is.
        double focus_change_z;
    };
    // The camera looks along +z at the focus in the origin from camera_z.
    const zoom_case cases[] = {
        {0, -5.0, 1.0f, 0.4f, 0.0},    {0, -5.0, -2.0f, -0.8f, 0.0},  {0, -0.5, 1.0f, 0.0f, 0.0},
        {0, -0.5, -1.0f, -0.08f, 0.0}, {1, -0.5, 1.0f, 0.0f, 0.5},    {1, -5.0, -2.0f, 0.0f, -1.0},
    };
    for (const zoom_case& c : cases)
    {
        data.persistent.editor_preferences.camera_mode = c.camera_mode;
        // Mode 1 moves the focus target, so without this reset one case's travel would add to the
        // next.
        editor->camera_focus = editor->camera_focus_target = {};
        editor->camera.transform.m[12] = 0.0;
        editor->camera.transform.m[13] = 0.0;
        editor->camera.transform.m[14] = c.camera_z;
        editor->camera.forward = {0.0f, 0.0f, 1.0f};
        // Deliberately not the camera's real distance: scaling by this 3 would give 0.24 for the
        // first case, not 0.4.
        editor->camera_distance_target = -3.0f;
        editor->zoom_camera(c.steps);
        EXPECT_NEAR(editor->camera_distance_target, -3.0f + c.distance_change, 1e-5)
            << c.camera_mode << " " << c.camera_z << " " << c.steps;
        EXPECT_NEAR(editor->camera_focus_target.z, c.focus_change_z, 1e-9) << c.camera_mode << " " << c.steps;
    }
}

TEST_F(vehicle_editor_mouse_helpers, mirror_images_variants_anchors_and_the_drag_box)
{
    // Blocks at x -3, -2, 0, 2 and 3 on the new vehicle's body, the YZ plane at x 0.
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    // Voxel 0 is left out because the new vehicle's own block stands there.
    for (int32_t x : {-3, -2, 2, 3})
        test_place_block(scene().components, body, "01_block", {x, 0, 0});
    const component_definition& block = *scene().components.find_by_name(mm_string("01_block"));
    editor->symmetry_voxel = {0, 0, 0};

    editor->symmetry_plane_active = 0;
    EXPECT_EQ(editor->find_mirrored_component({{3, 0, 0}, &body}), nullptr);
    editor->symmetry_plane_active = 1;
    EXPECT_EQ(editor->find_mirrored_component({{3, 0, 0}, &body}), body.find_component_at_voxel({-3, 0, 0}));
    EXPECT_EQ(editor->find_mirrored_component({{0, 0, 0}, &body}), nullptr) << "on the plane";
    // The image of x is twice the plane's voxel minus x, so with the plane at 1, 3 goes to -1 and
    // 0 goes to 2.
    editor->symmetry_voxel = {1, 0, 0};
    EXPECT_EQ(editor->find_mirrored_component({{3, 0, 0}, &body}), nullptr) << "x -1 is empty";
    EXPECT_EQ(editor->find_mirrored_component({{0, 0, 0}, &body}), body.find_component_at_voxel({2, 0, 0}));
    editor->symmetry_voxel = {0, 0, 0};

    // The variant bits are the piece's own axes that lie along the symmetry axis, turned
    // by the definition's own variant.
    struct variant_case
    {
        // 0 is no plane; 1, 2 and 3 mirror along x, y and z.
        int32_t axis;
        mm_mat3_s32 rotation;
        uint32_t own_variant;
        // The axis bit is combined with the own variant by exclusive or: along z the bit is 4, and
        // 4 with own variant 5 gives 1.
        uint32_t expected;
    };
    const mm_mat3_s32 identity;
    // Puts the piece's y axis along the vehicle's x, so mirroring along x gives bit 2 and along y
    // bit 1.
    const mm_mat3_s32 quarter_about_z = mouse_rows({0, -1, 0, 1, 0, 0, 0, 0, 1});
    const variant_case variants[] = {
        {0, identity, 0, 0}, {1, identity, 0, 1}, {2, identity, 0, 2},        {3, identity, 0, 4},
        {1, quarter_about_z, 0, 2}, {2, quarter_about_z, 0, 1}, {1, identity, 1, 0}, {3, identity, 5, 1},
    };
    for (const variant_case& c : variants)
    {
        editor->symmetry_plane_active = c.axis;
        editor->placement.rotation = c.rotation;
        ASSERT_NE(block.variants[c.own_variant], nullptr);
        EXPECT_EQ(editor->mirror_variant(*block.variants[c.own_variant]), c.expected) << c.axis << " " << c.own_variant;
    }
    editor->placement.rotation = identity;

    vehicle_voxel_address out;
    editor->symmetry_plane_active = 1;
    EXPECT_TRUE(editor->mirror_placement(block, nullptr, {{4, 1, 0}, &body}, {{4, 1, 0}, &body}, out));
    EXPECT_TRUE(at_voxel(out, {-4, 1, 0}) && out.body == &body);
    // A piece on the plane is its own image, so there is no second place to report.
    EXPECT_FALSE(editor->mirror_placement(block, nullptr, {{0, 1, 0}, &body}, {{0, 1, 0}, &body}, out))
        << "on the plane";
    editor->symmetry_plane_active = 0;
    EXPECT_FALSE(editor->mirror_placement(block, nullptr, {{4, 1, 0}, &body}, {{4, 1, 0}, &body}, out));

    // Anchors: the hit voxel's image when occupied, else the first occupied neighbour of the
    // place voxel's image (x + 1 first).
    editor->symmetry_plane_active = 1;
    EXPECT_TRUE(editor->find_mirrored_anchor({{2, 0, 0}, &body}, {{2, 1, 0}, &body}, out));
    EXPECT_TRUE(at_voxel(out, {-2, 0, 0}));
    // The hit voxel's image, x -5, is empty; the place voxel's image is x -4, whose x + 1
    // neighbour is the block at -3.
    EXPECT_TRUE(editor->find_mirrored_anchor({{5, 0, 0}, &body}, {{4, 0, 0}, &body}, out));
    EXPECT_TRUE(at_voxel(out, {-3, 0, 0}));
    EXPECT_TRUE(editor->find_mirrored_anchor({{9, 0, 0}, &body}, {{2, 1, 0}, &body}, out)) << "below the image";
    EXPECT_TRUE(at_voxel(out, {-2, 0, 0}));
    EXPECT_FALSE(editor->find_mirrored_anchor({{9, 0, 0}, &body}, {{9, 1, 0}, &body}, out));

    // The drag box, both ends included, only while the left button is down.
    editor->drag_place_start = {{1, 2, 3}, &body};
    editor->drag_place_end = {{-1, 0, 5}, &body};
    struct box_case
    {
        mm_vec3_s32 voxel;
        uint8_t button;
        bool inside;
    };
    // The outside cases each miss by one voxel on a single axis, and the last repeats the first
    // with the button up.
    const box_case boxes[] = {{{0, 1, 4}, 1, true}, {{1, 2, 5}, 1, true},  {{-1, 0, 3}, 1, true},
                              {{2, 1, 4}, 1, false}, {{0, -1, 4}, 1, false}, {{0, 1, 6}, 1, false},
                              {{0, 1, 4}, 0, false}};
    for (const box_case& c : boxes)
    {
        editor->left_button_down = c.button;
        EXPECT_EQ(editor->is_in_drag_box(c.voxel), c.inside) << c.voxel.x << " " << c.voxel.y << " " << c.voxel.z;
    }
}

TEST_F(vehicle_editor_mouse_helpers, created_components_take_rotation_colour_and_design)
{
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    const component_definition& block = *scene().components.find_by_name(mm_string("01_block"));
    editor->paint_color = {200, 10, 20, 255};
    editor->placement.rotation = mouse_rows({0, -1, 0, 1, 0, 0, 0, 0, 1});

    c_scene_vehicle_component_base* made = editor->create_component(block, {{1, 0, 0}, &body}, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(body.find_component_at_voxel({1, 0, 0}), made);
    const int32_t turned[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(made->rotation[i], turned[i]) << i;
    EXPECT_EQ(made->color_base.r, 200);
    ASSERT_GT(made->surface_colors.size(), 0u);
    EXPECT_EQ(made->surface_colors.get(0).g, 10);
    EXPECT_EQ(editor->create_component(block, {{1, 0, 0}, &body}, nullptr), nullptr) << "an occupied voxel";
    // The new vehicle's own block and the one made above; the refused call added nothing.
    EXPECT_EQ(body.components.size(), 2u);

    // A microcontroller gets its own copy of the design.
    microprocessor_definition design;
    design.width = 3;
    design.length = 1;
    design.build_block_shape();
    // Back to no rotation, so that the three cells run along x from 0 to 2 and the last is found
    // at 2, 1, 0 below.
    editor->placement.rotation = mouse_rows({1, 0, 0, 0, 1, 0, 0, 0, 1});
    c_scene_vehicle_component_base* micro =
        editor->create_component(*editor->microprocessor_definition_ref, {{0, 1, 0}, &body}, &design);
    ASSERT_NE(micro, nullptr);
    auto* placed = dynamic_cast<c_scene_vehicle_component_microprocessor*>(micro);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->design.width, 3u);
    EXPECT_NE(&placed->design, &design);
    EXPECT_EQ(body.find_component_at_voxel({2, 1, 0}), micro) << "the design's footprint";

    // Selection keeps the voxel, so that a rebuilt component is found again.
    editor->select_component(made);
    EXPECT_EQ(editor->selected_component, made);
    EXPECT_EQ(editor->selected_component_voxel.x, 1);
    editor->select_component(micro);
    EXPECT_EQ(editor->selected_component, micro);
    EXPECT_EQ(editor->selected_component_voxel.y, 1);
    editor->select_component(nullptr);
    EXPECT_EQ(editor->selected_component, nullptr);
}

}
