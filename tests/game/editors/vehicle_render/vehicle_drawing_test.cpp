#include "game/editors/vehicle_render/vehicle_editor_vehicle_drawing.h"

#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/vehicle/body/render/body_mesh_chunks.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

#include "tests/game/editors/vehicle_render/scene_fixture.h"

#include "engine/foundation/system/mm_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace
{

// The vehicle of the new block, with a second body of one block beside it.
class vehicle_editor_vehicle_drawing : public vehicle_editor_scene_test
{
protected:
    void SetUp() override
    {
        vehicle_editor_scene_test::SetUp();
        second = vehicle().add_body(77);
        listed = test_place_block(scene().components, *second, "01_block", {3, 0, 0});
        rebuild_meshes();
    }

    // The main geometries of a body's voxel items.
    static std::set<const void*> voxel_meshes(const c_scene_vehicle_body& body)
    {
        std::set<const void*> out;
        for (const body_mesh_chunk* chunk : body.surface_chunks.chunks)
            for (const body_mesh_part* part : chunk->parts)
                out.insert(part->geometry[0].object);
        return out;
    }

    // The override colour of the body's opaque voxel records; all of them share it.
    static mm_color8 voxel_color(const c_render_draw_lists& lists, const c_scene_vehicle_body& body)
    {
        const std::set<const void*> mine = voxel_meshes(body);
        for (const c_render_mesh_instance& r : lists.opaque_meshes)
            if (mine.count(r.mesh) != 0)
                return math_color8_from_u32(r.override_colors[0]);
        ADD_FAILURE() << "no voxel record";
        return {};
    }

    c_scene_vehicle_body& first() { return *vehicle().bodies.get(0); }

    c_scene_vehicle_body* second = nullptr;
    c_scene_vehicle_component_base* listed = nullptr;
};

void expect_color(const mm_color8& got, const mm_color8& want)
{
    EXPECT_EQ(got.r, want.r);
    EXPECT_EQ(got.g, want.g);
    EXPECT_EQ(got.b, want.b);
    EXPECT_EQ(got.a, want.a);
}

TEST(vehicle_editor_merge_palette, six_fixed_colours_then_a_formula)
{
    expect_color(vehicle_editor_merge_palette_color(0), {255, 0, 0, 255});
    expect_color(vehicle_editor_merge_palette_color(5), {0, 255, 255, 255});
    expect_color(vehicle_editor_merge_palette_color(6), {246, 171, 57, 255});
    expect_color(vehicle_editor_merge_palette_color(7), {32, 242, 109, 255});
}

TEST_F(vehicle_editor_vehicle_drawing, bodies_take_the_mode_colour)
{
    ASSERT_FALSE(voxel_meshes(first()).empty());
    ASSERT_FALSE(voxel_meshes(*second).empty());
    // Erase mode: nothing listed greys nothing; a listed block greys every other body.
    editor->mode = mode_erase;
    expect_color(voxel_color(fill(), first()), {255, 255, 255, 255});
    editor->erase_list.push_back(listed);
    c_render_draw_lists& erasing = fill();
    expect_color(voxel_color(erasing, first()), {150, 150, 150, 255});
    expect_color(voxel_color(erasing, *second), {255, 255, 255, 255});
    editor->erase_list.clear();

    // Merge mode with nothing under the cursor: each palette colour 60 % of the way to pale grey.
    editor->mode = mode_merge;
    c_render_draw_lists& merging = fill();
    expect_color(voxel_color(merging, first()), {240, 138, 138, 255});
    expect_color(voxel_color(merging, *second), {138, 240, 138, 255});
    // The body chosen first blinks between its own colour and pale grey, never greyed.
    editor->merge_first_body = &first();
    bool own = false, lit = false;
    for (const uint32_t start = get_time_ms(); !(own && lit) && get_time_ms() - start < 2000u;)
    {
        const mm_color8 c = voxel_color(fill(), first());
        own = own || (c.r == 255 && c.g == 0 && c.b == 0);
        lit = lit || (c.r == 230 && c.g == 230 && c.b == 230);
        EXPECT_TRUE((c.r == 255 && c.g == 0) || (c.r == 230 && c.g == 230)) << int(c.r) << "," << int(c.g);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(own);
    EXPECT_TRUE(lit);
    expect_color(voxel_color(fill(), *second), {138, 240, 138, 255});
    editor->merge_first_body = nullptr;
    // The body under the cursor while the button is held.
    editor->hovered_component = listed;
    editor->left_button_down = 1;
    expect_color(voxel_color(fill(), *second), {192, 120, 86, 255});
}

// A part's warning sign stands in the markers' layer, drawn under every panel and view of the
// editor's interface, so it never covers the chooser or a dialog.
TEST_F(vehicle_editor_vehicle_drawing, warning_signs_are_drawn_under_the_panels)
{
    c_scene_vehicle_component_base* button = test_place_block(scene().components, first(), "button_push", {0, 1, 0});
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->has_error()) << "no power";
    editor->mode = mode_build;
    *editor->render_editor_errors = true;
    editor->ui_root->set_chooser_shown(editor->ui.ctx, false);
    editor->ui_root->view = c_ui_vehicle_editor_interface::view_editing;
    fill();
    ASSERT_NE(button->warning_icon, nullptr);
    c_ui_vehicle_editor_interface& root = *editor->ui_root;
    ASSERT_EQ(button->warning_icon->parent, root.marker_layer);
    const auto index_of = [&](const mm_ui_element* element) {
        for (uint32_t i = 0; i < root.children.size(); ++i)
            if (root.children.get(i) == element)
                return i;
        return root.children.size();
    };
    const mm_ui_element* panels[] = {root.component_chooser, root.top_toolbar, root.load_vehicle_view};
    for (const mm_ui_element* panel : panels)
        EXPECT_LT(index_of(root.marker_layer), index_of(panel));
}

// The sign of a part that leaves the vehicle leaves with it, whether the part is erased or
// the whole vehicle is replaced by a load; the signs of the parts still there stay.
TEST_F(vehicle_editor_vehicle_drawing, a_gone_parts_warning_sign_leaves_the_screen)
{
    editor->mode = mode_build;
    *editor->render_editor_errors = true;
    editor->ui_root->set_chooser_shown(editor->ui.ctx, false);
    editor->ui_root->view = c_ui_vehicle_editor_interface::view_editing;
    c_scene_vehicle_component_base* kept = test_place_block(scene().components, first(), "button_push", {0, 1, 0});
    c_scene_vehicle_component_base* erased = test_place_block(scene().components, first(), "button_push", {0, 2, 0});
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(erased, nullptr);
    fill();
    const c_ui_element_composite_ext& layer = *editor->ui_root->marker_layer;
    ASSERT_EQ(layer.children.size(), 2u);

    c_scene_vehicle_body* partner = nullptr;
    bool body_removed = false;
    mm_queue<vehicle_link> links;
    vehicle().remove_component(deferred, &scene().physics, erased, partner, body_removed, links);
    fill();
    ASSERT_EQ(layer.children.size(), 1u);
    EXPECT_EQ(layer.children.get(0), kept->warning_icon);

    // As a load replaces the vehicle.
    editor->vehicle->clear(deferred);
    editor->vehicle = std::make_unique<c_scene_vehicle_group>();
    test_place_block(scene().components, *editor->vehicle->add_body(1), "01_block", {0, 0, 0});
    fill();
    EXPECT_EQ(layer.children.size(), 0u);
}

TEST_F(vehicle_editor_vehicle_drawing, select_mode_turns_the_voxels_to_dark_glass)
{
    editor->mode = mode_select;
    c_render_draw_lists& lists = fill();
    const std::set<const void*> mine = voxel_meshes(first());
    uint32_t glass = 0;
    for (const c_render_mesh_instance& r : lists.glass_meshes)
        if (mine.count(r.mesh) != 0)
        {
            ++glass;
            expect_color(math_color8_from_u32(r.override_colors[0]), {0, 0, 0, 60});
            EXPECT_EQ(r.front_face, 0);
        }
    EXPECT_EQ(glass, mine.size());
    EXPECT_EQ(count_of(lists.opaque_meshes, mine), 0u);
    EXPECT_EQ(count_of(lists.additive_meshes, mine), 0u);
}

TEST_F(vehicle_editor_vehicle_drawing, the_section_plane_cuts_every_voxel_mesh_with_a_black_cap)
{
    editor->mode = mode_build;
    editor->section_plane_axis = 2;
    c_render_draw_lists& lists = fill();
    ASSERT_EQ(lists.section_plane.active, 1);
    const std::set<const void*> mine = voxel_meshes(first());
    EXPECT_EQ(count_of(lists.opaque_meshes, mine), 0u);
    uint32_t caps = 0, surfaces = 0;
    for (const c_render_clipped_mesh_instance& r : lists.clip_meshes)
    {
        if (mine.count(r.mesh) == 0)
            continue;
        // The cap culls front faces, so the inside of the cut shows black.
        if (r.flags[3] != 0)
        {
            ++caps;
            EXPECT_EQ(r.color, 0xff000000u);
        }
        else
            ++surfaces;
        EXPECT_EQ(r.clip.distance, -lists.section_plane.distance);
    }
    EXPECT_EQ(caps, mine.size());
    EXPECT_EQ(surfaces, mine.size());
}

} // namespace

namespace
{

using vehicle_editor_clipboard_drawing = vehicle_editor_scene_test;

TEST_F(vehicle_editor_clipboard_drawing, the_flashing_clipboard_turns_grey_from_its_first_voxel_item_on)
{
    // A hinge on the clipboard: its base in the first body, its moving part in a second one,
    // and only the second body's voxel meshes built.
    editor->clipboard_vehicle = std::make_unique<c_scene_vehicle_group>();
    c_scene_vehicle_group& clipboard = *editor->clipboard_vehicle;
    c_scene_vehicle_body* base = clipboard.add_body(5);
    const component_definition* pivot =
        component_definition_library::find_variant(&scene().components, mm_string("multibody_pivot_a"), 0);
    ASSERT_NE(pivot, nullptr);
    auto component = create_vehicle_component(*pivot, {{0, 0, 0}, base}, base->unique_id);
    c_scene_vehicle_component_base* child = nullptr;
    ASSERT_TRUE(clipboard.add_component(scene().components, component.get(), nullptr, child));
    component.release();
    ASSERT_EQ(clipboard.bodies.size(), 2u);
    // A button draws its cap apart from the voxel meshes.
    test_place_block(scene().components, *base, "button_push", {0, 0, 2});
    clipboard.bodies.get(1)->rebuild_surface_mesh(deferred, 0);
    ASSERT_TRUE(clipboard.bodies.get(0)->surface_chunks.chunks.size() == 0);
    ASSERT_TRUE(clipboard.bodies.get(1)->surface_chunks.chunks.size() != 0);

    editor->mode = mode_selection;
    editor->clipboard_state = 1;
    // Flashing while the pulse's sine is below 0.
    editor->highlight_pulse = -1.5707964f;
    auto lists = std::make_unique<c_render_draw_lists>();
    vehicle_editor_draw_clipboard(*editor, *lists, mm_mat4_f64{});
    const uint32_t white = math_color8_to_u32({255, 255, 255, 255});
    const uint32_t grey = math_color8_to_u32({50, 64, 64, 255});
    uint32_t whites = 0, greys = 0;
    for (const c_render_mesh_instance& r : lists->additive_meshes)
    {
        if (r.override_colors[0] == white)
        {
            // Every white record comes before the first grey one.
            EXPECT_EQ(greys, 0u);
            ++whites;
        }
        else
        {
            EXPECT_EQ(r.override_colors[0], grey);
            ++greys;
        }
    }
    EXPECT_GT(whites, 0u);
    EXPECT_GT(greys, 0u);
    EXPECT_EQ(lists->opaque_meshes.size(), 0u);
}

TEST_F(vehicle_editor_clipboard_drawing, the_held_clipboard_is_drawn_where_it_was_moved)
{
    c_scene_vehicle_body* body = editor->clipboard_vehicle->add_body(5);
    test_place_block(scene().components, *body, "button_push", {0, 0, 6});
    editor->mode = mode_selection;
    editor->clipboard_state = 1;
    // Not flashing: the button's records are opaque.
    editor->highlight_pulse = 1.5707964f;
    auto records_at = [&](const c_render_draw_lists& lists, double z) {
        const mm_vec3_f64 at = math_mat4_f64_transform_point(vehicle().transform, mm_vec3_f64{0.0, 0.0, z});
        uint32_t n = 0;
        for (const c_render_mesh_instance& r : lists.opaque_meshes)
            n += std::fabs(r.transform.m[12] - at.x) < 1e-3 && std::fabs(r.transform.m[13] - at.y) < 1e-3 &&
                         std::fabs(r.transform.m[14] - at.z) < 1e-3
                     ? 1
                     : 0;
        return n;
    };
    const uint32_t where_taken = records_at(fill(), 1.5);
    ASSERT_GT(where_taken, 0u);
    editor->clipboard_transform.m[14] = 1.0;
    c_render_draw_lists& moved = fill();
    EXPECT_EQ(records_at(moved, 2.5), where_taken);
    EXPECT_EQ(records_at(moved, 1.5), 0u);
    editor->clipboard_state = 0;
}

} // namespace
