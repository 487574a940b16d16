#include "game/editors/vehicle_render/vehicle_editor_guides.h"

#include "tests/game/editors/vehicle_render/scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using vehicle_editor_guides = vehicle_editor_scene_test;
using guide_editor = c_game_state_vehicle_editor;

constexpr mm_color8 guide_grey = {75, 75, 75, 255};

// The translations of the lists' opaque records of the mesh, one per record.
std::vector<mm_vec3> guide_centres(const c_render_draw_lists& lists, const std::set<const void*>& mesh)
{
    std::vector<mm_vec3> out;
    for (const c_render_mesh_instance& r : lists.opaque_meshes)
        if (mesh.count(r.mesh) != 0)
            out.push_back({r.transform.m[12], r.transform.m[13], r.transform.m[14]});
    return out;
}

TEST_F(vehicle_editor_guides, workbench_edges_get_equal_dashes_the_last_half_a_metre_from_the_end)
{
    const std::set<const void*> cube = parts_of(guide_editor::mesh_unit_cube);
    ASSERT_FALSE(cube.empty());
    place_camera({0.0, 1000.0, 0.0});
    struct edge_case
    {
        double length;
        uint32_t dashes;
    };
    // Lengthened by 0.06 m: 0.66 and 1.16 leave no whole gap, 2.06 has two, 10.06 twelve.
    const edge_case cases[] = {{0.6, 1}, {1.1, 1}, {2.0, 3}, {10.0, 13}};
    for (const edge_case& c : cases)
    {
        auto lists = std::make_unique<c_render_draw_lists>();
        vehicle_editor_draw_workbench_edge(*editor, *lists, guide_grey, false, {0.0, 0.0, 0.0}, {c.length, 0.0, 0.0});
        const std::vector<mm_vec3> at = guide_centres(*lists, cube);
        ASSERT_EQ(at.size(), c.dashes * cube.size()) << c.length;
        EXPECT_NEAR(at.front().x, -0.03f, 1e-5f) << c.length;
        if (c.dashes > 1)
        {
            EXPECT_NEAR(at.back().x, -0.03f + float(c.length + 0.06) - 0.5f, 1e-4f) << c.length;
        }
    }
}

TEST_F(vehicle_editor_guides, dashes_are_culled_round_the_camera)
{
    const std::set<const void*> cube = parts_of(guide_editor::mesh_unit_cube);
    // On a 200 m edge, none of the workbench dashes within 7 m of the camera standing on it.
    place_camera({100.0, 3.0, 0.0});
    auto bench = std::make_unique<c_render_draw_lists>();
    vehicle_editor_draw_workbench_edge(*editor, *bench, guide_grey, false, {0.0, 0.0, 0.0}, {200.0, 0.0, 0.0});
    float nearest = 1e9f;
    for (const mm_vec3& c : guide_centres(*bench, cube))
        nearest = std::min(nearest, std::sqrt((c.x - 100.0f) * (c.x - 100.0f) + 9.0f + c.z * c.z));
    EXPECT_GT(nearest, 7.0f);
    EXPECT_LT(nearest, 8.0f);

    // The marching dashes of a 200 m line stop 75 m from the camera at its start.
    place_camera({0.0, 10.0, 0.0});
    auto marching = std::make_unique<c_render_draw_lists>();
    vehicle_editor_draw_marching_line(*editor, *marching, guide_grey, 0.0f, 0.0f, {0.0, 0.0, 0.0}, {200.0, 0.0, 0.0});
    float farthest_start = 0.0f;
    // A dash's record sits at its middle, an eighth of a metre past its start.
    for (const mm_vec3& c : guide_centres(*marching, cube))
        farthest_start = std::max(farthest_start, c.x - 0.125f);
    EXPECT_LT(farthest_start * farthest_start + 100.0f, 5625.0f);
    EXPECT_GT(farthest_start, 73.5f);
}

TEST_F(vehicle_editor_guides, the_arrow_marker_only_with_the_camera_above_the_floor)
{
    const std::set<const void*> arrow = parts_of(guide_editor::mesh_editor_arrow);
    ASSERT_FALSE(arrow.empty());
    for (const double camera_y : {-3.0, 3.0})
    {
        place_camera({10.0, camera_y, 10.0});
        auto lists = std::make_unique<c_render_draw_lists>();
        vehicle_editor_draw_workbench_box(*editor, *lists, {4.5f, 4.5f, 4.5f}, {0.0, 0.0, 0.0});
        EXPECT_EQ(count_of(lists->opaque_meshes, arrow), camera_y > -2.25 ? arrow.size() : 0u) << camera_y;
    }
}

TEST_F(vehicle_editor_guides, symmetry_squares_reach_the_next_multiple_of_two_and_a_half_metres)
{
    const std::set<const void*> square = parts_of(guide_editor::mesh_grid_voxel_ten_by_ten_hollow);
    ASSERT_FALSE(square.empty());
    editor->symmetry_plane_active = 2;
    const mm_vec3_f64 centre = math_mat4_f64_translation(editor->workbench_origin);
    struct bench_case
    {
        float voxels;
        uint32_t per_side;
        float first;
    };
    // 20 voxels: 2.25 m each side, squares from -2.5 m; 24 voxels: 2.75 m, from -5 m.
    const bench_case cases[] = {{20.0f, 2, -2.5f}, {24.0f, 4, -5.0f}};
    for (const bench_case& c : cases)
    {
        editor->workbench_size = {c.voxels, c.voxels, c.voxels};
        auto lists = std::make_unique<c_render_draw_lists>();
        vehicle_editor_draw_symmetry_grid(*editor, *lists, centre);
        const std::vector<mm_vec3> at = guide_centres(*lists, square);
        ASSERT_EQ(at.size(), c.per_side * c.per_side * square.size()) << c.voxels;
        float lo = 1e9f, hi = -1e9f;
        for (const mm_vec3& p : at)
        {
            lo = std::min(lo, p.x - float(centre.x));
            hi = std::max(hi, p.x - float(centre.x));
        }
        EXPECT_FLOAT_EQ(lo, c.first) << c.voxels;
        // The last square starts 2.5 m before the far edge of the grid.
        EXPECT_FLOAT_EQ(hi + 2.5f, -c.first) << c.voxels;
    }
}

// Each plane's grid on a bench of three different lengths: across x it spans y and z, across
// y it spans x and z, across z it spans x and y, each axis by its own half-extent, in the
// plane's colour.
TEST_F(vehicle_editor_guides, each_symmetry_plane_spans_its_own_two_axes_of_the_bench)
{
    const std::set<const void*> square = parts_of(guide_editor::mesh_grid_voxel_ten_by_ten_hollow);
    ASSERT_FALSE(square.empty());
    const mm_vec3_f64 centre = math_mat4_f64_translation(editor->workbench_origin);
    // 20, 24 and 44 voxels: half-extents of 2.25, 2.75 and 5.25 m, so 2, 4 and 6 squares.
    editor->workbench_size = {20.0f, 24.0f, 44.0f};
    struct plane_case
    {
        int32_t plane;
        uint32_t along[3];
        mm_color8 color;
    };
    const plane_case cases[] = {
        {1, {1, 4, 6}, {178, 33, 33, 255}},
        {2, {2, 1, 6}, {33, 178, 33, 255}},
        {3, {2, 4, 1}, {33, 98, 178, 255}},
    };
    for (const plane_case& c : cases)
    {
        SCOPED_TRACE(c.plane);
        editor->symmetry_plane_active = c.plane;
        auto lists = std::make_unique<c_render_draw_lists>();
        vehicle_editor_draw_symmetry_grid(*editor, *lists, centre);
        const std::vector<mm_vec3> at = guide_centres(*lists, square);
        EXPECT_EQ(at.size(), c.along[0] * c.along[1] * c.along[2] * square.size());
        std::set<int32_t> places[3];
        for (const mm_vec3& p : at)
        {
            places[0].insert(int32_t(std::lround(p.x * 100.0f)));
            places[1].insert(int32_t(std::lround(p.y * 100.0f)));
            places[2].insert(int32_t(std::lround(p.z * 100.0f)));
        }
        for (uint32_t axis = 0; axis < 3; ++axis)
            EXPECT_EQ(places[axis].size(), c.along[axis]) << "axis " << axis;
        for (const c_render_mesh_instance& r : lists->opaque_meshes)
        {
            if (square.count(r.mesh) != 0)
            {
                EXPECT_EQ(r.override_colors[0], math_color8_to_u32(c.color));
            }
        }
    }
}

} // namespace

namespace
{

// The selection mode over two blocks, the selection holding the first one's voxel, the
// dashes held still at the start of their march whatever the machine's pace.
class vehicle_editor_selection_guides : public vehicle_editor_scene_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_scene_test::SetUp();
        editor->ui.clock_ms = [] { return uint32_t(0); };
        block_shape_meshes_create(shapes, deferred);
        c_scene_vehicle_body* body = vehicle().bodies.get(0);
        selected = place("01_block", {2, 0, 0}, body);
        other = place("01_block", {4, 1, 0}, body);
        editor->mode = mode_selection;
        editor->selection_transform = mm_mat4_f64{};
        editor->selection_box.min = {0.5, 0.0, 0.0};
        editor->selection_box.max = {0.75, 0.25, 0.25};
        place_camera({0.5, 3.0, 0.5});
    }
    void TearDown() override
    {
        for (c_resource_handle& handle : shapes)
            deferred.destroy_object(handle);
        vehicle_editor_scene_test::TearDown();
    }

    block_shape_meshes shapes;
    c_scene_vehicle_component_base* selected = nullptr;
    c_scene_vehicle_component_base* other = nullptr;
};

TEST_F(vehicle_editor_selection_guides, the_box_frames_its_voxels_and_a_modifier_shows_what_a_release_would_select)
{
    ASSERT_NE(selected, nullptr);
    ASSERT_NE(other, nullptr);
    const std::set<const void*> cube = parts_of(guide_editor::mesh_unit_cube);
    struct guide_case
    {
        const char* name;
        uint8_t held_clipboard, control, shift, button;
        bool over_other;
        mm_color8 box;
        // The box's lowest corner in the vehicle's frame, where its dashes start.
        mm_vec3_f64 lowest;
        mm_color8 ghost;
    };
    constexpr mm_color8 none = {0, 0, 0, 0};
    const guide_case cases[] = {
        // Held and moved half a metre: the box goes with the clipboard, at the pulse's top.
        {"held clipboard", 1, 0, 0, 0, true, {255, 255, 255, 255}, {0.375, -0.125, 0.375}, none},
        {"no modifier", 0, 0, 0, 0, true, {127, 127, 255, 255}, {0.375, -0.125, -0.125}, none},
        // Control over the part the selection already holds: the current box, no ghost.
        {"control, same box", 0, 1, 0, 0, false, {127, 127, 255, 255}, {0.375, -0.125, -0.125}, none},
        {"control", 0, 1, 0, 0, true, {192, 120, 86, 255}, {0.875, 0.125, -0.125}, {64, 32, 10, 255}},
        {"control, pressed", 0, 1, 0, 1, true, {230, 230, 230, 255}, {0.875, 0.125, -0.125}, {64, 32, 10, 255}},
        // Shift grows the selection to take the part in.
        {"shift", 0, 0, 1, 0, true, {10, 255, 20, 255}, {0.375, -0.125, -0.125}, {10, 64, 10, 255}},
    };
    for (const guide_case& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor->clipboard_state = c.held_clipboard;
        editor->clipboard_transform = mm_mat4_f64{};
        editor->clipboard_transform.m[14] = c.held_clipboard != 0 ? 0.5 : 0.0;
        editor->highlight_pulse = 1.5707964f;
        editor->control_down = c.control;
        editor->shift_down = c.shift;
        editor->left_button_down = c.button;
        editor->hovered_component = c.over_other ? other : selected;
        auto lists = std::make_unique<c_render_draw_lists>();
        vehicle_editor_draw_selection_guides(*editor, *lists, shapes);

        const uint32_t box = math_color8_to_u32(c.box);
        uint32_t dashes = 0;
        mm_vec3_f64 lowest = {1e9, 1e9, 1e9};
        for (const c_render_mesh_instance& r : lists->opaque_meshes)
        {
            ASSERT_EQ(cube.count(r.mesh), 1u);
            EXPECT_EQ(r.override_colors[0], box);
            ++dashes;
            const mm_vec3_f64 p = math_mat4_f64_inverse_transform_point(
                vehicle().transform, {r.transform.m[12], r.transform.m[13], r.transform.m[14]});
            lowest = {std::min(lowest.x, p.x), std::min(lowest.y, p.y), std::min(lowest.z, p.z)};
        }
        EXPECT_GT(dashes, 0u);
        EXPECT_NEAR(lowest.x, c.lowest.x, 1e-4);
        EXPECT_NEAR(lowest.y, c.lowest.y, 1e-4);
        EXPECT_NEAR(lowest.z, c.lowest.z, 1e-4);
        // The ghost is the hovered part's own meshes, glowing at its voxel.
        uint32_t ghosts = 0;
        for (const c_render_mesh_instance& r : lists->additive_meshes)
        {
            EXPECT_EQ(r.override_colors[0], math_color8_to_u32(c.ghost));
            const mm_vec3_f64 p = math_mat4_f64_inverse_transform_point(
                vehicle().transform, {r.transform.m[12], r.transform.m[13], r.transform.m[14]});
            EXPECT_NEAR(p.x, 1.0, 1e-4);
            EXPECT_NEAR(p.y, 0.25, 1e-4);
            ++ghosts;
        }
        EXPECT_EQ(ghosts != 0, c.ghost.a != 0);
    }
}

} // namespace
