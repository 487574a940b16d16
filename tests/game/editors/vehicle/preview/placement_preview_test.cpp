#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "game/editors/vehicle/preview/placement_geometry.h"
#include "game/editors/vehicle/preview/vehicle_voxel_world.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/placement/component_cells.h"

#include "support/gizmo_camera.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Rows: the images of local x, y and z, kept row by row.
mm_mat3_s32 rows(const mm_vec3_s32& x, const mm_vec3_s32& y, const mm_vec3_s32& z)
{
    return mm_mat3_s32{{x.x, x.y, x.z, y.x, y.y, y.z, z.x, z.y, z.z}};
}

bool same(const mm_vec3_s32& a, const mm_vec3_s32& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

mm_vec3_f64 plus(const mm_vec3_f64& a, const mm_vec3_f64& b, double scale = 1.0)
{
    return {a.x + b.x * scale, a.y + b.y * scale, a.z + b.z * scale};
}

// The editor on a 16 x 8 x 16 bench with its one block at the origin, build mode, "01_block"
// chosen, the chooser closed and the cursor in the middle of a square window. The tests
// stand the camera where they need it; the preview runs on its own.
class vehicle_editor_preview : public vehicle_editor_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_test::SetUp();
        enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}));
        editor->ui_root->set_chooser_shown(editor->ui.ctx, false);
        editor->mode = mode_build;
        editor->selected_definition = definition("01_block");
        kept_aspect = world().platform.aspect;
        world().platform.aspect = 1.0f;
        world().platform.input.cursor.x = 0.0f;
        world().platform.input.cursor.y = 0.0f;
    }
    void TearDown() override
    {
        for (auto& kept : kept_flags)
            kept.first->flags = kept.second;
        world().platform.aspect = kept_aspect;
        editor->placement_list.clear();
        editor->erase_list.clear();
        vehicle_editor_test::TearDown();
    }

    const component_definition* definition(const char* name)
    {
        const component_definition* found =
            component_definition_library::find_variant(&scene().components, mm_string(name), 0);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The definition's flags for this test only.
    void set_flags(const char* name, uint32_t flags)
    {
        component_definition* found = scene().components.find_by_name(mm_string(name));
        ASSERT_NE(found, nullptr);
        kept_flags.emplace_back(found, found->flags);
        found->flags = flags;
    }
    c_scene_vehicle_body& body() { return *vehicle().bodies.get(0); }
    c_scene_vehicle_component_base* add(const char* name, const mm_vec3_s32& voxel)
    {
        c_scene_vehicle_component_base* made = test_place_block(scene().components, body(), name, voxel);
        vehicle().refresh_body_bounds();
        return made;
    }
    mm_vec3_f64 world_of(const mm_vec3_s32& voxel) { return vehicle_voxel_world_position(vehicle(), body(), voxel); }

    // The camera at `eye` looking at `target`.
    void look(const mm_vec3_f64& eye, const mm_vec3_f64& target)
    {
        editor->camera.transform =
            gizmo_test::camera_looking(eye, {target.x - eye.x, target.y - eye.y, target.z - eye.z}).transform;
        editor->camera.update(1.0f);
    }
    // Straight at the middle of the voxel's face toward `n`, from two metres out.
    void look_at_face(const mm_vec3_s32& voxel, const mm_vec3_s32& n)
    {
        const mm_vec3_f64 centre = vehicle_voxel_face_world_position(vehicle(), body(), voxel, n);
        look(plus(centre, {double(n.x), double(n.y), double(n.z)}, 2.0), centre);
    }
    void preview() { editor->update_placement_preview(world().platform); }

    float kept_aspect = 1.0f;
    std::vector<std::pair<component_definition*, uint32_t>> kept_flags;
};

TEST_F(vehicle_editor_preview, the_anchor_puts_the_piece_s_bounds_against_the_hovered_face)
{
    component_definition tall;
    tall.voxel_min = {0, 0, 0};
    tall.voxel_max = {0, 1, 0};
    struct anchor_case
    {
        const char* what;
        mm_mat3_s32 base;
        mm_vec3_s32 hovered;
        mm_vec3_s32 front;
        mm_vec3_s32 expected;
    };
    const anchor_case cases[] = {
        {"below a face along local -y: one voxel under the front", mm_mat3_s32{}, {0, 0, 0}, {0, -1, 0}, {0, -2, 0}},
        {"on a face along local +y: at the front", mm_mat3_s32{}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}},
        {"a side face: no offset", mm_mat3_s32{}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"turned so local y is +x, on the -x face", rows({0, 0, -1}, {1, 0, 0}, {0, -1, 0}), {0, 0, 0}, {-1, 0, 0},
         {-2, 0, 0}},
    };
    for (const anchor_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        editor->placement.base = c.base;
        math_mat3_s32_identity(editor->placement.rotation);
        const mm_vec3_s32 at = editor->vehicle_editor_anchor_placement(c.hovered, c.front, tall);
        EXPECT_TRUE(same(at, c.expected)) << at.x << "," << at.y << "," << at.z;
    }

    // A box dragged along the underside anchors every copy the same way.
    math_mat3_s32_identity(editor->placement.base);
    editor->drag_hit_start = {{0, 0, 0}, &body()};
    editor->drag_place_start = {{0, -1, 0}, &body()};
    editor->drag_place_end = {{1, -1, 0}, &body()};
    editor->placement_list.clear();
    editor->vehicle_editor_fill_placement_box(tall, nullptr, 1, 1, 1);
    ASSERT_EQ(editor->placement_list.size(), 2u);
    EXPECT_TRUE(same(editor->placement_list.get(0).address.voxel_position, {0, -2, 0}));
    EXPECT_TRUE(same(editor->placement_list.get(1).address.voxel_position, {1, -2, 0}));
}

TEST_F(vehicle_editor_preview, a_hovered_face_stands_the_piece_on_it_and_keeps_the_key_turn)
{
    struct face_case
    {
        mm_vec3_s32 n;
        mm_mat3_s32 base;
    };
    const face_case cases[] = {
        {{0, 1, 0}, mm_mat3_s32{}},
        {{1, 0, 0}, rows({0, 0, -1}, {1, 0, 0}, {0, -1, 0})},
        {{-1, 0, 0}, rows({0, 0, 1}, {-1, 0, 0}, {0, -1, 0})},
        {{0, -1, 0}, rows({-1, 0, 0}, {0, -1, 0}, {0, 0, 1})},
        {{0, 0, 1}, rows({1, 0, 0}, {0, 0, 1}, {0, -1, 0})},
        {{0, 0, -1}, rows({1, 0, 0}, {0, 0, -1}, {0, 1, 0})},
    };
    for (const face_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "face " << c.n.x << "," << c.n.y << "," << c.n.z);
        look_at_face({0, 0, 0}, c.n);
        preview();
        EXPECT_EQ(editor->is_hovering_vehicle, 1);
        EXPECT_TRUE(math_mat3_s32_equal(editor->placement.base, c.base));
        // The block's own local +y now points out of the face.
        EXPECT_TRUE(same(mat3_s32_row(editor->placement.placed_rotation(), 1), c.n));
        ASSERT_EQ(editor->placement_list.size(), 1u);
        EXPECT_TRUE(same(editor->placement_list.get(0).address.voxel_position, c.n));
        EXPECT_EQ(editor->placement_list.get(0).address.body, &body());
        EXPECT_EQ(editor->hover_changed, 0);
    }

    // A key turn made on the top face survives the move to a side face.
    look_at_face({0, 0, 0}, {0, 1, 0});
    preview();
    const mm_mat3_s32 key_turn = rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    editor->placement.rotation = key_turn;
    look_at_face({0, 0, 0}, {1, 0, 0});
    preview();
    EXPECT_TRUE(math_mat3_s32_equal(editor->placement.rotation, key_turn));
    EXPECT_TRUE(math_mat3_s32_equal(editor->placement.base, cases[1].base));

    // A turn about the vehicle's y on the side face: R becomes R·Q, and the turn animates.
    math_mat3_s32_identity(editor->placement.rotation);
    const mm_mat3_s32 before = editor->placement.placed_rotation();
    const mm_mat3_s32 about_y = rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    editor->placement.step_count = 5;
    editor->vehicle_editor_rotate_placement(about_y);
    EXPECT_TRUE(math_mat3_s32_equal(editor->placement.placed_rotation(), math_mat3_s32_mul(about_y, before)));
    EXPECT_TRUE(math_mat3_s32_equal(editor->placement.base, cases[1].base));
    EXPECT_EQ(editor->placement.step_count, 0u);
}

TEST_F(vehicle_editor_preview, the_drag_helpers_keep_the_box_flat_and_pick_the_plane)
{
    struct flat_case
    {
        mm_vec3_s32 d;
        mm_vec3_s32 expected;
    };
    const flat_case flats[] = {
        {{3, 1, 2}, {3, 0, 2}}, {{2, 2, 1}, {2, 2, 0}}, {{1, 3, 2}, {0, 3, 2}}, {{-4, 1, -3}, {-4, 0, -3}},
    };
    for (const flat_case& c : flats)
        EXPECT_TRUE(same(drag_drop_flat_axis(c.d), c.expected)) << c.d.x << "," << c.d.y << "," << c.d.z;

    struct plane_case
    {
        mm_vec3 forward;
        bool shift;
        int32_t axis;
    };
    const plane_case planes[] = {
        {{0.2f, -0.9f, 0.3f}, false, 1}, {{0.2f, -0.9f, 0.3f}, true, 2}, {{0.9f, 0.1f, 0.3f}, false, 0},
        {{0.9f, 0.1f, 0.3f}, true, 1},   {{0.1f, 0.2f, -0.9f}, false, 2}, {{0.1f, 0.2f, -0.9f}, true, 1},
        {{0.5f, 0.5f, 0.5f}, false, 2},
    };
    for (const plane_case& c : planes)
        EXPECT_EQ(drag_plane_normal_axis(c.forward, c.shift), c.axis)
            << c.forward.x << "," << c.forward.y << "," << c.forward.z << " shift " << c.shift;

    // Multiples only along local x, with local x turned onto z: the mask allows only z.
    const mm_mat3_s32 x_along_z = rows({0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
    EXPECT_TRUE(same(placement_multiple_mask(x_along_z, 0x08), {0, 0, 1}));
    EXPECT_TRUE(same(placement_multiple_mask(x_along_z, 0x38), {1, 1, 1}));
    EXPECT_TRUE(same(placement_multiple_mask(x_along_z, 0), {0, 0, 0}));
}

TEST_F(vehicle_editor_preview, a_drag_inside_the_body_follows_only_the_piece_s_multiple_axes)
{
    // A 3 x 3 plate at y 0; the press was on the top of the block at the origin.
    for (int32_t x = 0; x <= 2; ++x)
        for (int32_t z = 0; z <= 2; ++z)
            if (x != 0 || z != 0)
                add("01_block", {x, 0, z});
    set_flags("01_block", 0x08);
    math_mat3_s32_identity(editor->placement.base);
    editor->placement.rotation = rows({0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
    editor->cursor_body_index = 0;
    editor->drag_hit_start = {{0, 0, 0}, &body()};
    editor->drag_place_start = {{0, 1, 0}, &body()};
    editor->left_button_down = 1;
    editor->drag_distance = 1.0f;
    look_at_face({2, 0, 2}, {0, 1, 0});
    preview();
    EXPECT_EQ(editor->is_dragging, 1);
    EXPECT_TRUE(same(editor->drag_hit_end.voxel_position, {0, 0, 2}));
    EXPECT_TRUE(same(editor->drag_place_end.voxel_position, {0, 1, 2}));
    ASSERT_EQ(editor->placement_list.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(same(editor->placement_list.get(i).address.voxel_position, {0, 1, int32_t(i)}));

    // In erase mode the box follows the mouse whatever the piece allows.
    editor->mode = mode_erase;
    preview();
    EXPECT_TRUE(same(editor->drag_hit_end.voxel_position, {2, 0, 2}));
    EXPECT_EQ(editor->erase_list.size(), 9u);
    EXPECT_TRUE(editor->placement_list.empty());
}

TEST_F(vehicle_editor_preview, a_drag_off_the_vehicle_moves_on_the_plane_the_camera_faces)
{
    set_flags("01_block", 0x38);
    math_mat3_s32_identity(editor->placement.base);
    math_mat3_s32_identity(editor->placement.rotation);
    editor->cursor_body_index = 0;
    editor->cursor_anchor = {{0, 1, 0}, &body()};
    editor->drag_hit_start = {{0, 0, 0}, &body()};
    editor->drag_place_start = {{0, 1, 0}, &body()};
    editor->left_button_down = 1;
    editor->drag_distance = 1.0f;
    const mm_vec3_f64 start = world_of({0, 1, 0});
    // Off the block, at the height of the box start, seen mostly from above.
    const mm_vec3_f64 target = plus(start, {1.5, 0.0, 0.75});
    const mm_vec3_f64 eye = plus(target, {0.0, 3.0, 1.0});

    struct plane_case
    {
        const char* what;
        uint8_t shift;
        bool placed_last_frame;
        mm_vec3_s32 expected_end;
    };
    const plane_case cases[] = {
        {"the horizontal plane through the start", 0, true, {6, 1, 3}},
        // The ray meets the start's z 1.75 m on, 5.25 m lower: 2.25 m below the start.
        {"Shift: the vertical plane across z", 1, true, {6, -8, 0}},
        {"nothing placed last frame: the box stays", 0, false, {9, 9, 9}},
    };
    for (const plane_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        editor->shift_down = c.shift;
        editor->drag_hit_end = editor->drag_place_end = {{9, 9, 9}, &body()};
        editor->placement_list.clear();
        if (c.placed_last_frame)
            editor->placement_list.push_back({{{0, 1, 0}, &body()}, editor->selected_definition});
        look(eye, target);
        preview();
        EXPECT_EQ(editor->is_hovering_vehicle, 0);
        const mm_vec3_s32& end = editor->drag_place_end.voxel_position;
        EXPECT_TRUE(same(end, c.expected_end)) << end.x << "," << end.y << "," << end.z;
        EXPECT_TRUE(same(editor->drag_hit_end.voxel_position, c.expected_end));
    }
    editor->shift_down = 0;

    // A plane point beyond 255 voxels leaves the ends where they were.
    editor->drag_hit_end = editor->drag_place_end = {{9, 9, 9}, &body()};
    editor->placement_list.push_back({{{0, 1, 0}, &body()}, editor->selected_definition});
    const mm_vec3_f64 far_target = plus(start, {70.0, 0.0, 0.0});
    look(plus(far_target, {0.0, 3.0, 1.0}), far_target);
    preview();
    EXPECT_TRUE(same(editor->drag_place_end.voxel_position, {9, 9, 9}));
    EXPECT_TRUE(same(editor->drag_hit_end.voxel_position, {9, 9, 9}));
}

TEST_F(vehicle_editor_preview, the_cursor_over_the_ui_empties_both_lists_at_once)
{
    look_at_face({0, 0, 0}, {0, 1, 0});
    preview();
    ASSERT_EQ(editor->placement_list.size(), 1u);
    editor->erase_list.push_back(body().components.get(0));
    editor->ui_root->set_chooser_shown(editor->ui.ctx, true);
    preview();
    EXPECT_TRUE(editor->placement_list.empty());
    EXPECT_TRUE(editor->erase_list.empty());
    EXPECT_EQ(editor->is_hovering_vehicle, 0);
    EXPECT_EQ(editor->hovered_component, nullptr);
}

TEST_F(vehicle_editor_preview, logic_mode_hovers_the_nearest_visible_node_within_its_radius)
{
    // The engine's throttle (a number input) sits on its first cell, its RPS output one cell
    // behind along -z. The ray runs along z 0.05 m beside both and meets the output first.
    c_scene_vehicle_component_base* engine = add("engine", {4, 0, 4});
    ASSERT_NE(engine, nullptr);
    mm_vec3_s32 input_voxel{}, output_voxel{};
    ASSERT_TRUE(component_body_cell(*engine, {0, 0, 0}, input_voxel));
    ASSERT_TRUE(component_body_cell(*engine, {0, 0, -1}, output_voxel));
    const mm_vec3_f64 output_centre = world_of(output_voxel);
    const mm_vec3_f64 eye = plus(output_centre, {0.05, 0.0, -1.25});
    editor->mode = mode_logic;
    for (uint8_t& toggle : editor->logic_filter_toggles)
        toggle = 1;
    look(eye, plus(eye, {0.0, 0.0, 1.0}));
    preview();
    ASSERT_NE(editor->hovered_logic_node, nullptr);
    EXPECT_EQ(editor->hovered_logic_node->mode, logic_node_mode_input);
    EXPECT_TRUE(same(editor->hovered_logic_voxel.voxel_position, input_voxel));
    EXPECT_EQ(editor->hovered_logic_voxel.body, &body());
    EXPECT_EQ(editor->logic_tooltip->shown, 1);

    // During a link drag the source itself stays hoverable; from the on/off input beside it
    // only on/off outputs would do, and there are none on this line.
    const component_logic_node_definition* throttle = engine->definition->logic_nodes.at(0);
    const component_logic_node_definition* on = engine->definition->logic_nodes.at(1);
    ASSERT_EQ(throttle->mode, logic_node_mode_input);
    ASSERT_EQ(on->type, logic_node_type_on_off);
    editor->link_start_node = throttle;
    editor->link_start_voxel = {input_voxel, &body()};
    preview();
    EXPECT_EQ(editor->hovered_logic_node, throttle);
    editor->link_start_node = on;
    editor->link_start_voxel = {{0, 0, 0}, &body()};
    preview();
    EXPECT_EQ(editor->hovered_logic_node, nullptr);
    editor->link_start_node = nullptr;

    // With every kind switched off nothing is hovered, and the tooltip slides away.
    for (uint8_t& toggle : editor->logic_filter_toggles)
        toggle = 0;
    preview();
    EXPECT_EQ(editor->hovered_logic_node, nullptr);
    EXPECT_EQ(editor->logic_tooltip->shown, 0);
}

TEST_F(vehicle_editor_preview, a_port_under_the_mouse_shows_its_tooltip_away_from_the_screen_edge)
{
    c_scene_vehicle_component_base* engine = add("engine", {4, 0, 4});
    ASSERT_NE(engine, nullptr);
    // Building over the engine's shaft face: its torque port is hovered.
    look_at_face({4, 0, 4}, {1, 0, 0});
    preview();
    ASSERT_NE(editor->hovered_logic_node, nullptr);
    EXPECT_EQ(editor->hovered_logic_node->type, logic_node_type_torque);
    EXPECT_TRUE(same(editor->hovered_logic_voxel.voxel_position, {4, 0, 4}));
    EXPECT_EQ(editor->logic_tooltip->shown, 1);
    // A plain face of the engine has no port.
    look_at_face({4, 0, 4}, {0, 1, 0});
    preview();
    EXPECT_EQ(editor->hovered_logic_node, nullptr);

    // Points at 0.9 and at 0 of the height, with and without the port's offset.
    const mm_camera& camera = editor->camera;
    const double reach = std::tan(double(editor->camera.field_of_view) * 0.5);
    auto at_height = [&](double y) {
        const mm_vec3_f64 eye = math_mat4_f64_translation(camera.transform);
        return plus(plus(eye, {camera.forward.x, camera.forward.y, camera.forward.z}, 3.0),
                    {camera.up.x, camera.up.y, camera.up.z}, 3.0 * reach * y);
    };
    struct tooltip_case
    {
        double height;
        bool offset;
        uint32_t side;
        float point_y;
    };
    const tooltip_case cases[] = {
        {0.9, true, 1, 0.85f},
        {0.9, false, 1, 0.9f},
        {0.0, true, 0, 0.05f},
        {0.0, false, 0, 0.0f},
    };
    const component_logic_node_definition& node = *engine->definition->logic_nodes.at(4);
    for (const tooltip_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " offset " << c.offset);
        editor->show_logic_tooltip(world().platform, node, *engine, 4, at_height(c.height), c.offset);
        EXPECT_EQ(editor->logic_tooltip->side, c.side);
        EXPECT_NEAR(editor->logic_tooltip->point.y, c.point_y, 1e-4f);
    }
}

TEST_F(vehicle_editor_preview, a_transmission_line_beside_a_shaft_turns_a_quarter_to_meet_it)
{
    add("engine", {4, 0, 4});
    editor->selected_definition = definition("trans_block_straight");
    // Its first surface (local +x) turned up; the engine's shaft faces +x.
    editor->placement.base = rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    math_mat3_s32_identity(editor->placement.rotation);
    look_at_face({4, 0, 4}, {1, 0, 0});
    mm_ray ray;
    float length = 0.0f;
    ASSERT_TRUE(editor->vehicle_editor_pick_ray(world().platform, ray, length));
    mm_queue<vehicle_raycast_hit> hits;
    ASSERT_TRUE(editor->vehicle_editor_pick_hits(ray, length, hits));
    ASSERT_TRUE(same(hits.get(0).voxel, {4, 0, 4}));

    const mm_vec3_s32 first = editor->selected_definition->surfaces.get(0)->get_normal();
    const mm_mat3_s32 before = editor->placement.placed_rotation();
    editor->hover_changed = 1;
    editor->vehicle_editor_align_to_port(hits.get(0));
    const mm_mat3_s32 after = editor->placement.placed_rotation();
    EXPECT_TRUE(same(math_mat3_s32_mul_vec3_s32(after, first), {-1, 0, 0}));
    // One quarter turn: the axis of the turn (z) stays where it was.
    EXPECT_TRUE(same(mat3_s32_row(after, 2), mat3_s32_row(before, 2)));
    EXPECT_FALSE(math_mat3_s32_equal(after, before));

    // Without a new hover nothing turns again.
    editor->placement.base = rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    editor->hover_changed = 0;
    editor->vehicle_editor_align_to_port(hits.get(0));
    EXPECT_TRUE(math_mat3_s32_equal(editor->placement.placed_rotation(), before));

    // Over the top of a block in front of the shaft, the engine beside the front voxel is
    // the port to meet.
    add("01_block", {5, -1, 4});
    editor->placement.base = rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    look_at_face({5, -1, 4}, {0, 1, 0});
    ASSERT_TRUE(editor->vehicle_editor_pick_ray(world().platform, ray, length));
    ASSERT_TRUE(editor->vehicle_editor_pick_hits(ray, length, hits));
    ASSERT_TRUE(same(hits.get(0).voxel, {5, -1, 4}));
    editor->hover_changed = 1;
    editor->vehicle_editor_align_to_port(hits.get(0));
    EXPECT_TRUE(same(math_mat3_s32_mul_vec3_s32(editor->placement.placed_rotation(), first), {-1, 0, 0}));
    editor->placement.base = rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    look_at_face({4, 0, 4}, {1, 0, 0});

    // The preview of a transmission line leaves the base to the alignment.
    editor->hover_changed = 1;
    preview();
    EXPECT_TRUE(math_mat3_s32_equal(editor->placement.placed_rotation(), before));
    EXPECT_EQ(editor->hover_changed, 0);
}

} // namespace
