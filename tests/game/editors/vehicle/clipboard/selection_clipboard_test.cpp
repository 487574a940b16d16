#include "game/session/events/c_event_game_to_logic_queue.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/vehicle_editor_parts_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

namespace
{

// The editor in the selection mode; the selection set by its voxel corners as the box
// gizmo leaves them.
class selection_clipboard : public vehicle_editor_parts_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_parts_test::SetUp();
        editor->vehicle_editor_set_mode(mode_selection);
    }

    void select(const mm_vec3_s32& a, const mm_vec3_s32& b)
    {
        editor->selection_transform = mm_mat4_f64{};
        editor->selection_box.min = {a.x * 0.25, a.y * 0.25, a.z * 0.25};
        editor->selection_box.max = {b.x * 0.25, b.y * 0.25, b.z * 0.25};
        editor->vehicle_editor_update_selection_voxels();
    }
    void move_clipboard(const mm_vec3_s32& voxels)
    {
        editor->clipboard_transform.m[12] = voxels.x * 0.25;
        editor->clipboard_transform.m[13] = voxels.y * 0.25;
        editor->clipboard_transform.m[14] = voxels.z * 0.25;
    }
    c_scene_vehicle_group& clipboard() { return *editor->clipboard_vehicle; }
    uint32_t clipboard_count()
    {
        uint32_t n = 0;
        for (c_scene_vehicle_body* body : clipboard().bodies)
            n += body->components.size();
        return n;
    }

    // Every component as (position, rotation, definition), in a stable order.
    using component_record = std::tuple<int32_t, int32_t, int32_t, std::vector<int32_t>, const component_definition*>;
    std::vector<component_record> records_of(c_scene_vehicle_group& group)
    {
        std::vector<component_record> out;
        for (c_scene_vehicle_body* body : group.bodies)
            for (c_scene_vehicle_component_base* c : body->components)
                out.emplace_back(c->voxel_position.x, c->voxel_position.y, c->voxel_position.z,
                                 std::vector<int32_t>(c->rotation, c->rotation + 9), c->definition);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(selection_clipboard, the_pivot_sits_where_quarter_turns_stay_on_the_grid)
{
    struct row
    {
        mm_vec3_s32 a;
        mm_vec3_s32 b;
        mm_vec3 pivot;
    };
    const row rows[] = {
        {{0, 0, 0}, {3, 3, 3}, {1.0f, 1.0f, 1.0f}},    // 3 x 3 x 3: its centre voxel
        {{0, 0, 0}, {2, 3, 3}, {0.0f, 1.0f, 1.0f}},    // 2 x 3 x 3: the odd count moves back
        {{0, 0, 0}, {2, 2, 2}, {0.5f, 0.5f, 0.5f}},    // 2 x 2 x 2: between voxels
        {{-4, 2, 1}, {-1, 5, 4}, {-3.0f, 3.0f, 2.0f}}, // 3 x 3 x 3 away from the origin
        {{0, 0, 0}, {1, 1, 1}, {0.0f, 0.0f, 0.0f}},    // one voxel
    };
    for (const row& r : rows)
    {
        editor->set_selection_corners(r.a, r.b);
        editor->vehicle_editor_update_selection_pivot();
        EXPECT_FLOAT_EQ(editor->selection_pivot.x, r.pivot.x) << r.b.x << "," << r.b.y << "," << r.b.z;
        EXPECT_FLOAT_EQ(editor->selection_pivot.y, r.pivot.y) << r.b.x << "," << r.b.y << "," << r.b.z;
        EXPECT_FLOAT_EQ(editor->selection_pivot.z, r.pivot.z) << r.b.x << "," << r.b.y << "," << r.b.z;
    }
}

TEST_F(selection_clipboard, the_live_copy_follows_the_box_and_a_jointed_part_half_outside_stays_behind)
{
    c_scene_vehicle_component_base* pivot = place("multibody_pivot_a", {0, 1, 0});
    ASSERT_NE(pivot, nullptr);
    ASSERT_NE(pivot->as_multibody()->child, nullptr);
    place("01_block", {1, 1, 0});

    // The pivot's voxel but not its child's (y = 2).
    select({-1, 1, -1}, {2, 2, 2});
    EXPECT_EQ(editor->selection_corners[0].y, 1);
    EXPECT_EQ(editor->selection_corners[1].y, 2);
    ASSERT_EQ(clipboard_count(), 1u) << "only the block beside it";
    EXPECT_NE(clipboard().find_component_at_voxel(1, 1, 0), nullptr);

    editor->vehicle_editor_copy_selection(true);
    EXPECT_NE(at({0, 1, 0}), nullptr) << "a cut leaves the jointed part";
    EXPECT_NE(at({0, 2, 0}), nullptr);
    EXPECT_EQ(at({1, 1, 0}), nullptr);
    editor->undo();
    EXPECT_EQ(name_at({1, 1, 0}), "01_block") << "the cut is a step of its own";

    // Taken whole, each part comes on a body of its own and they are joined again.
    editor->vehicle_editor_drop_clipboard();
    EXPECT_EQ(editor->clipboard_state, 0);
    select({-1, 1, -1}, {2, 3, 2});
    ASSERT_EQ(clipboard_count(), 3u);
    auto* parent = clipboard().find_component_at_voxel(0, 1, 0)->as_multibody();
    auto* child = clipboard().find_component_at_voxel(0, 2, 0)->as_multibody();
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(parent->child, child);
    EXPECT_EQ(child->parent, parent);
    EXPECT_NE(parent->body, child->body);
}

TEST_F(selection_clipboard, a_cut_lamp_gets_its_outside_button_back_on_the_first_paste_only)
{
    place("small_light", {2, 1, 0});
    place("button_push", {5, 1, 0});
    // A button's output is on the voxel behind it.
    link({5, 1, -1}, {2, 1, 0}, logic_node_type_on_off);
    select({2, 1, 0}, {3, 2, 1});
    editor->vehicle_editor_copy_selection(true);
    ASSERT_EQ(editor->clipboard_state, 1);
    EXPECT_EQ(at({2, 1, 0}), nullptr);
    EXPECT_TRUE(vehicle().links.empty());
    ASSERT_EQ(editor->clipboard_external_links.size(), 1u);

    editor->vehicle_editor_paste_clipboard();
    EXPECT_EQ(name_at({2, 1, 0}), "small_light");
    EXPECT_EQ(links_between({5, 1, -1}, {2, 1, 0}, logic_node_type_on_off), 1u) << "from the button, as it was";
    EXPECT_TRUE(editor->clipboard_external_links.empty());

    // The second paste replaces the first one's lamp, and with it its link.
    editor->vehicle_editor_paste_clipboard();
    EXPECT_EQ(name_at({2, 1, 0}), "small_light");
    EXPECT_TRUE(vehicle().links.empty());
}

TEST_F(selection_clipboard, pasting_over_blocks_removes_them_in_one_step_and_adds_a_body_of_its_own_in_another)
{
    place("01_block", {1, 0, 0});
    place("01_block", {4, 0, 0});
    place("01_block", {5, 0, 0});
    select({0, 0, 0}, {2, 1, 1});
    editor->vehicle_editor_copy_selection(false);
    ASSERT_EQ(clipboard_count(), 2u);
    move_clipboard({4, 0, 0});
    editor->recount_components();
    const uint32_t bodies = vehicle().bodies.size();
    const uint32_t kept_id = vehicle().bodies.get(0)->unique_id;
    const int32_t cost = editor->vehicle_cost;

    editor->vehicle_editor_paste_clipboard();
    ASSERT_NE(at({4, 0, 0}), nullptr);
    ASSERT_NE(at({5, 0, 0}), nullptr);
    EXPECT_EQ(at({4, 0, 0})->body, at({5, 0, 0})->body);
    EXPECT_NE(at({4, 0, 0})->body, at({0, 0, 0})->body) << "a pasted body is not merged";
    EXPECT_NE(at({4, 0, 0})->body->unique_id, kept_id);
    EXPECT_EQ(vehicle().bodies.size(), bodies + 1);
    EXPECT_EQ(editor->vehicle_cost, cost) << "two blocks went, two came";
    EXPECT_NE(at({0, 0, 0}), nullptr) << "the source stays";

    editor->undo();
    EXPECT_EQ(at({4, 0, 0}), nullptr);
    EXPECT_EQ(at({5, 0, 0}), nullptr);
    editor->undo();
    EXPECT_EQ(name_at({4, 0, 0}), "01_block");
    EXPECT_EQ(name_at({5, 0, 0}), "01_block");
    EXPECT_EQ(at({4, 0, 0})->body, at({0, 0, 0})->body) << "back on the body they left";
    EXPECT_EQ(vehicle().bodies.size(), bodies);
}

TEST_F(selection_clipboard, a_pasted_jointed_block_is_joined_again_and_keeps_the_links_inside_the_clipboard)
{
    c_scene_vehicle_component_base* pivot = place("multibody_pivot_a", {0, 1, 0});
    ASSERT_NE(pivot, nullptr);
    place("gate_bool_constant", {1, 1, 0});
    place("small_light", {1, 2, 0});
    link({1, 1, 0}, {1, 2, 0}, logic_node_type_on_off);
    // The pivot fills the voxel behind it too.
    select({0, 1, -1}, {2, 3, 1});
    editor->vehicle_editor_copy_selection(false);
    ASSERT_EQ(clipboard_count(), 4u);
    move_clipboard({3, 0, 0});
    const uint32_t bodies = vehicle().bodies.size();
    editor->recount_components();

    editor->vehicle_editor_paste_clipboard();
    // The pasted parts are counted as a fresh count of the vehicle counts them.
    const int32_t tallied = editor->vehicle_cost;
    editor->recount_components();
    EXPECT_EQ(editor->vehicle_cost, tallied);
    auto* parent = at({3, 1, 0}) != nullptr ? at({3, 1, 0})->as_multibody() : nullptr;
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->child, nullptr);
    EXPECT_EQ(parent->child, at({3, 2, 0}));
    EXPECT_EQ(parent->child->parent, parent);
    EXPECT_NE(parent->child->body, parent->body);
    EXPECT_EQ(links_between({4, 1, 0}, {4, 2, 0}, logic_node_type_on_off), 1u);
    EXPECT_EQ(links_between({1, 1, 0}, {1, 2, 0}, logic_node_type_on_off), 1u) << "the source keeps its own";

    // One undo takes the pasted block away with both its parts.
    editor->undo();
    EXPECT_EQ(at({3, 1, 0}), nullptr);
    EXPECT_EQ(at({3, 2, 0}), nullptr);
    EXPECT_EQ(at({4, 1, 0}), nullptr);
    EXPECT_EQ(vehicle().bodies.size(), bodies);
}

TEST_F(selection_clipboard, a_restored_link_replaces_an_on_off_inputs_new_link_and_joins_an_electric_node)
{
    // The button and battery are cut away from the lamp they serve; meanwhile a second
    // button and battery are wired to it. A button's output is on the voxel behind it.
    place("button_push", {2, 1, 0});
    place("battery_small", {3, 1, 0});
    place("small_light", {6, 1, 0});
    place("button_push", {7, 1, 0});
    place("battery_small", {8, 1, 0});
    c_scene_vehicle_component_base* dial = place("dial", {9, 1, 0});
    link({2, 1, -1}, {6, 1, 0}, logic_node_type_on_off);
    link({3, 1, 0}, {6, 1, 0}, logic_node_type_electric);
    link({3, 1, 0}, {9, 1, 0}, logic_node_type_electric);
    select({2, 1, -1}, {4, 2, 1});
    editor->vehicle_editor_copy_selection(true);
    ASSERT_EQ(editor->clipboard_external_links.size(), 3u);
    link({7, 1, -1}, {6, 1, 0}, logic_node_type_on_off);
    link({8, 1, 0}, {6, 1, 0}, logic_node_type_electric);
    // The dial makes way for a block without ports: its link is not made again.
    editor->remove_component_and_empty_body(*dial);
    place("01_block", {9, 1, 0});

    editor->vehicle_editor_paste_clipboard();
    EXPECT_EQ(links_between({2, 1, -1}, {6, 1, 0}, logic_node_type_on_off), 1u);
    EXPECT_EQ(links_between({7, 1, -1}, {6, 1, 0}, logic_node_type_on_off), 0u) << "the input holds one link";
    EXPECT_EQ(links_between({3, 1, 0}, {6, 1, 0}, logic_node_type_electric), 1u);
    EXPECT_EQ(links_between({8, 1, 0}, {6, 1, 0}, logic_node_type_electric), 1u) << "wires share a node";
    EXPECT_EQ(links_between({3, 1, 0}, {9, 1, 0}, logic_node_type_electric), 0u);
}

TEST_F(selection_clipboard, turning_and_flipping_move_about_the_pivot_and_the_reset_undoes_them)
{
    // A 3 x 3 x 3 selection at the origin's corner: the pivot is (1, 1, 1).
    const int32_t turn_about_y[9] = {0, 0, -1, 0, 1, 0, 1, 0, 0};
    place("01_block", {1, 0, 0});
    place("02_wedge", {2, 2, 2}, turn_about_y);
    place("window_2x1", {0, 1, 2});
    place("button_push", {2, 0, 2});
    link({2, 0, 2}, {1, 0, 0}, logic_node_type_on_off);
    select({0, 0, 0}, {3, 3, 3});
    editor->vehicle_editor_copy_selection(false);
    const std::vector<component_record> taken = records_of(clipboard());
    ASSERT_EQ(taken.size(), 5u);
    ASSERT_EQ(clipboard().links.size(), 1u);

    // A quarter turn about x takes the corner block (0, 0, 0) to (0, 2, 0).
    mm_mat3_s32 about_x;
    const int32_t rows[9] = {1, 0, 0, 0, 0, -1, 0, 1, 0};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            about_x.m[c * 3 + r] = rows[r * 3 + c];
    editor->animation_frame = 9;
    editor->vehicle_editor_rotate_clipboard(about_x);
    EXPECT_EQ(editor->animation_frame, 0u);
    EXPECT_EQ(clipboard().find_component_at_voxel(0, 0, 0), nullptr);
    ASSERT_NE(clipboard().find_component_at_voxel(0, 2, 0), nullptr);
    EXPECT_EQ(clipboard().links.get(0).voxel_pos_0.y, 0);
    EXPECT_EQ(clipboard().links.get(0).voxel_pos_0.z, 0) << "(2, 0, 2) turned to (2, 0, 0)";
    EXPECT_EQ(editor->selection_corners[0].x, 0);
    EXPECT_EQ(editor->selection_corners[0].y, 0);
    EXPECT_EQ(editor->selection_corners[0].z, 0);
    EXPECT_EQ(editor->selection_corners[1].x, 3) << "a cube about its centre stays where it was";
    EXPECT_EQ(editor->selection_corners[1].y, 3);
    EXPECT_EQ(editor->selection_corners[1].z, 3);

    // The flip along x after the turn mirrors the block's variant, not its place on y.
    editor->vehicle_editor_flip_clipboard(0);
    EXPECT_NE(clipboard().find_component_at_voxel(2, 2, 0), nullptr);
    editor->vehicle_editor_rotate_clipboard(about_x);
    editor->vehicle_editor_flip_clipboard(2);
    EXPECT_NE(records_of(clipboard()), taken);

    editor->vehicle_editor_reset_selection();
    EXPECT_EQ(records_of(clipboard()), taken);
    EXPECT_EQ(clipboard().links.get(0).voxel_pos_0.z, 2);
    EXPECT_EQ(editor->selection_corners[0].x, 0);
    EXPECT_EQ(editor->selection_corners[1].z, 3);

    // Taking the selection again forgets the flips held before.
    editor->vehicle_editor_flip_clipboard(0);
    editor->vehicle_editor_take_selection(false);
    editor->vehicle_editor_reset_selection();
    EXPECT_EQ(records_of(clipboard()), taken);
}

TEST_F(selection_clipboard, the_conflict_faces_surround_exactly_the_voxels_a_paste_would_overwrite)
{
    place("01_block", {1, 0, 0});
    place("01_block", {2, 0, 0});
    place("01_block", {2, 1, 0});
    select({0, 0, 0}, {3, 1, 1});
    editor->vehicle_editor_copy_selection(false);
    move_clipboard({1, 0, 0});
    editor->vehicle_editor_rebuild_paste_conflicts();

    // The clipboard then covers x = 1 to 3 on y = 0: the blocks at x = 1 and 2 are hit.
    std::set<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>> faces;
    for (const vehicle_editor_conflict_face& f : editor->paste_conflicts)
        faces.insert({f.voxel.x, f.voxel.y, f.voxel.z, f.direction.x, f.direction.y, f.direction.z});
    std::set<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>> expected;
    const mm_vec3_s32 directions[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int32_t x : {1, 2})
        for (const mm_vec3_s32& d : directions)
            if (!(x == 1 && d.x == 1) && !(x == 2 && d.x == -1))
                expected.insert({x, 0, 0, d.x, d.y, d.z});
    EXPECT_EQ(faces, expected);
    EXPECT_EQ(editor->paste_conflicts.size(), 10u);

    // Beyond the workbench's edge the clipboard's own voxels are outlined.
    move_clipboard({40, 0, 0});
    editor->vehicle_editor_rebuild_paste_conflicts();
    EXPECT_EQ(editor->paste_conflicts.size(), 14u) << "three voxels in a row";

    // A paste there places nothing and leaves no empty body behind.
    const uint32_t bodies = vehicle().bodies.size();
    const uint32_t components = component_count();
    editor->vehicle_editor_paste_clipboard();
    EXPECT_EQ(vehicle().bodies.size(), bodies);
    EXPECT_EQ(component_count(), components);
}

TEST_F(selection_clipboard, the_reset_without_a_clipboard_puts_one_voxel_at_the_vehicles_centre)
{
    place("01_block", {4, 0, 0});
    editor->selection_box.max = {2.0, 2.0, 2.0};
    editor->vehicle_editor_reset_selection();
    // The vehicle spans x = -0.125 .. 1.125 m: its centre 0.5 m, two voxels.
    EXPECT_EQ(editor->selection_corners[0].x, 2);
    EXPECT_EQ(editor->selection_corners[1].x, 3);
    EXPECT_EQ(editor->selection_corners[0].y, 0);
    EXPECT_EQ(editor->selection_corners[1].y, 1);
    EXPECT_EQ(clipboard_count(), 0u) << "nothing at (2, 0, 0)";
}

TEST_F(selection_clipboard, the_selection_keys_copy_turn_flip_and_paste)
{
    c_event_game_to_logic_queue game_to_logic;
    ASSERT_NE(editor->ui_root, nullptr);
    const auto press = [&](e_key_code key) {
        return editor->on_key(world().platform, data, handover, game_to_logic, key, 1);
    };
    const auto letter = [](char c) { return e_key_code(key_a + (c - 'a')); };
    place("01_block", {1, 0, 0});
    select({0, 0, 0}, {2, 1, 1});
    press(letter('c'));
    EXPECT_EQ(editor->clipboard_state, 0) << "without Control";
    press(key_left_control);
    press(letter('c'));
    EXPECT_EQ(editor->clipboard_state, 1);
    EXPECT_NE(at({1, 0, 0}), nullptr);

    // The default binding "l" turns about z: (1, 0, 0) about the pivot (0, 0, 0) goes to (0, 1, 0).
    editor->on_key(world().platform, data, handover, game_to_logic, key_left_control, 0);
    press(letter('l'));
    EXPECT_NE(clipboard().find_component_at_voxel(0, 1, 0), nullptr);
    EXPECT_EQ(editor->clipboard_orientation.m[1], 1) << "turned once, not twice";
    press(letter('i'));
    EXPECT_NE(clipboard().find_component_at_voxel(0, -1, 0), nullptr);
    press(key_left_control);
    press(letter('v'));
    EXPECT_NE(at({0, -1, 0}), nullptr);
}

} // namespace

TEST_F(selection_clipboard, a_release_with_control_selects_the_hovered_part_and_with_shift_grows_to_it)
{
    c_event_game_to_logic_queue game_to_logic;
    mm_platform_cursor cursor;
    auto release_over = [&](c_scene_vehicle_component_base* hovered) {
        editor->hovered_component = hovered;
        // The left button (0) let go.
        editor->on_mouse_button(world().platform, data, handover, game_to_logic, cursor, 0,
                                0);
    };
    auto corners = [&] {
        const mm_vec3_s32& a = editor->selection_corners[0];
        const mm_vec3_s32& b = editor->selection_corners[1];
        return std::vector<int32_t>{a.x, a.y, a.z, b.x, b.y, b.z};
    };
    c_scene_vehicle_component_base* near_block = place("01_block", {1, 0, 0});
    c_scene_vehicle_component_base* far_block = place("01_block", {3, 2, 0});
    ASSERT_NE(near_block, nullptr);
    ASSERT_NE(far_block, nullptr);
    // The selection stands somewhere else, moved by its gizmo: the corners are still the part's.
    editor->selection_transform.m[12] = 1.0;
    editor->control_down = 1;
    release_over(near_block);
    EXPECT_EQ(corners(), (std::vector<int32_t>{1, 0, 0, 2, 1, 1}));
    EXPECT_EQ(clipboard_count(), 1u) << "the live copy holds the selected block";
    editor->control_down = 0;

    editor->shift_down = 1;
    release_over(far_block);
    EXPECT_EQ(corners(), (std::vector<int32_t>{1, 0, 0, 4, 3, 1}));
    EXPECT_EQ(clipboard_count(), 2u);

    // Nothing hovered, or a clipboard placed: the selection stays.
    release_over(nullptr);
    EXPECT_EQ(corners(), (std::vector<int32_t>{1, 0, 0, 4, 3, 1}));
    editor->clipboard_state = 1;
    editor->control_down = 1;
    release_over(near_block);
    EXPECT_EQ(corners(), (std::vector<int32_t>{1, 0, 0, 4, 3, 1}));
    editor->clipboard_state = 0;

    // A hinge's moving part stands for the whole hinge, whose box is about its base.
    c_scene_vehicle_component_base* hinge = place("multibody_pivot_a", {0, 1, 0});
    ASSERT_NE(hinge, nullptr);
    ASSERT_NE(hinge->as_multibody()->child, nullptr);
    release_over(hinge->as_multibody()->child);
    EXPECT_EQ(corners(), (std::vector<int32_t>{0, 1, -1, 1, 3, 1}));
    editor->control_down = 0;
    editor->shift_down = 0;
}

TEST_F(selection_clipboard, the_move_gizmo_stands_in_the_middle_of_the_selected_voxels_and_of_the_held_clipboard)
{
    auto gizmo = [&] {
        const mm_mat4_f64 at = math_mat4_f64_mul(editor->vehicle_editor_selection_move_frame(),
                                                 editor->vehicle_editor_selection_move_edited());
        return math_mat4_f64_inverse_transform_point(editor->vehicle->transform, math_mat4_f64_translation(at));
    };
    auto expect_at = [&](const mm_vec3_f64& p, const mm_vec3_f64& wanted) {
        EXPECT_NEAR(p.x, wanted.x, 1e-9);
        EXPECT_NEAR(p.y, wanted.y, 1e-9);
        EXPECT_NEAR(p.z, wanted.z, 1e-9);
    };
    // Voxels 1..3 along x, 0..1 along y: the middle voxel's centre in x, a voxel face in y.
    select({1, 0, 0}, {4, 2, 1});
    expect_at(gizmo(), {0.5, 0.125, 0.0});
    EXPECT_EQ(&editor->vehicle_editor_selection_move_edited(), &editor->selection_transform);
    // Moved by the gizmo: the selection and the gizmo go together.
    editor->selection_transform.m[14] = 0.5;
    expect_at(gizmo(), {0.5, 0.125, 0.5});

    // A held clipboard is moved instead, and the gizmo follows it.
    editor->clipboard_state = 1;
    move_clipboard({0, 0, -2});
    EXPECT_EQ(&editor->vehicle_editor_selection_move_edited(), &editor->clipboard_transform);
    expect_at(gizmo(), {0.5, 0.125, 0.0});
    editor->clipboard_state = 0;
}
