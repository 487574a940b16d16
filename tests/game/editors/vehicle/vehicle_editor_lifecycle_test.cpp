/*
 * Follows the vehicle editor from its creation through visits to a workbench. The fixture supplies
 * a created editor; a test then either reads what creation built, or opens a bench with area(),
 * enters it with or without a compressed vehicle block, checks the result and leaves. The vehicle
 * lives on in the editor between visits, so an enter without a block goes on with the last one,
 * and several tests build their second visit on that. A block that cannot be read or does not fit
 * ends in the one-block new vehicle, and locked components are taken off on the way in. Lengths
 * are in metres, with a voxel 0.25 m wide.
 */
#include "engine/render/c_resource_mesh.h"
#include "engine/ui/widgets/popups/c_ui_help_popup.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_drag_label.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tooltip_content.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"
#include "game/editors/vehicle/ui/toolshelves/camera_toolshelf.h"
#include "engine/ui/dev_ui/mm_dev_ui_layout.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/services/input/c_input_bindings.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/largest_allocation.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

using vehicle_editor_lifecycle = vehicle_editor_test;

// Copies into a std::string so that EXPECT_EQ compares characters and not pointers.
std::string text_of(const mm_string& text)
{
    return std::string(text.c_str());
}

// True when wind, rain and ocean are all stopped. A false result therefore means that at least one
// of them is running.
bool ambient_stopped(c_scene& scene)
{
    const c_audio_environment_manager& ambient = scene.audio_environment;
    return ambient.wind.stopped != 0 && ambient.rain.stopped != 0 && ambient.ocean.stopped != 0;
}

TEST_F(vehicle_editor_lifecycle, create_on_a_worker_builds_the_new_vehicle_palette_popups_and_hotbar)
{
    ASSERT_TRUE(holds_only_new_block());
    EXPECT_EQ(vehicle().bodies.get(0)->components.get(0)->voxel_position.y, 0);
    EXPECT_EQ(vehicle().bodies.get(0)->components.get(0)->voxel_position.z, 0);
    ASSERT_EQ(editor->palette.size(), 26u);
    // Colours are compared as raw bytes, so alpha counts as much as the three channels.
    const mm_color8 white{255, 255, 255, 255};
    EXPECT_EQ(std::memcmp(&editor->paint_color, &white, sizeof(white)), 0);
    const mm_color8 last{36, 60, 85, 255};
    EXPECT_EQ(std::memcmp(&editor->palette.get(25), &last, sizeof(last)), 0);

    ASSERT_NE(editor->help_popups[0], nullptr);
    EXPECT_EQ(text_of(editor->help_popups[0]->text), "Hold [ctrl] to enable multi-linking");
    // The key is looked up in the bindings and not written out, so the check holds whatever key
    // the action is bound to. The popup must show it in square brackets.
    const c_input_action* origin = input_get_bindings().find_by_name(mm_string("action_editor_camera_set_origin"));
    ASSERT_NE(origin, nullptr);
    EXPECT_NE(text_of(editor->help_popups[2]->text).find("[" + text_of(origin->get_binding_text()) + "]"),
              std::string::npos)
        << text_of(editor->help_popups[2]->text);
    for (c_ui_help_popup* popup : editor->help_popups)
        EXPECT_NE(popup, nullptr);

    ASSERT_NE(editor->ui_root, nullptr);
    c_ui_component_hotbar* hotbar = editor->ui_root->hotbar;
    ASSERT_NE(hotbar, nullptr);
    const char* keys[] = {"01_block", "02_wedge", "03_pyramid", "04_invpyramid"};
    for (uint32_t i = 0; i < c_ui_component_hotbar::slot_count; ++i)
    {
        // Slots from the fifth on exist but have no entry, so code that reads a slot must expect
        // null.
        const component_chooser_entry* entry = hotbar->slots.get(i)->entry;
        if (i >= 4)
        {
            EXPECT_EQ(entry, nullptr) << i;
            continue;
        }
        ASSERT_NE(entry, nullptr) << i;
        ASSERT_NE(entry->definition, nullptr);
        EXPECT_EQ(text_of(entry->definition->file_name), keys[i]);
    }
    // The choice at the start is the block of the first slot, which matches the build mode checked
    // below.
    ASSERT_NE(editor->selected_definition, nullptr);
    EXPECT_EQ(text_of(editor->selected_definition->file_name), "01_block");
    EXPECT_EQ(editor->ui_root->view, 1);
    EXPECT_EQ(editor->mode, mode_build);
    // Stays 1 until a bench is entered; the first-visit test sees it go to 0.
    EXPECT_EQ(editor->first_enter, 1);
}

TEST_F(vehicle_editor_lifecycle, create_fills_the_root_from_the_palette_the_switches_and_the_library)
{
    c_ui_vehicle_editor_interface& root = *editor->ui_root;
    const auto& swatches = root.paint_box->swatch_grid->swatches;
    ASSERT_EQ(swatches.size(), c_game_state_vehicle_editor::palette_size);
    // Create starts with the section plane's move widget on, the symmetry one off, orbiting.
    auto& settings = *root.settings_box;
    EXPECT_EQ(settings.section_plane_toolshelf->move_widget_button->toggled, 1);
    EXPECT_EQ(settings.symmetry_toolshelf->move_widget_button->toggled, 0);
    EXPECT_EQ(settings.camera_toolshelf->orbit_button->toggled, 1);
    EXPECT_EQ(settings.camera_toolshelf->free_button->toggled, 0);
    EXPECT_EQ(settings.settings_panel->world_view_button->toggled, 0);

    // The hotbar's entries are the chooser's own.
    const c_ui_component_chooser& chooser = *root.component_chooser;
    EXPECT_GT(chooser.entries.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
    {
        const component_chooser_entry* entry = root.hotbar->slots.get(i)->entry;
        bool owned = false;
        // Compares pointers: an equal copy of an entry would fail. The hotbar refers to entries of
        // the chooser, so they must stay in place as long as a slot shows them.
        for (const component_chooser_entry* e : chooser.entries)
            owned = owned || e == entry;
        EXPECT_TRUE(owned) << i;
    }
}

TEST_F(vehicle_editor_lifecycle, create_makes_the_gizmos_quad_and_overlays_without_drawing)
{
    using editor_t = c_game_state_vehicle_editor;
    ASSERT_NE(editor->rotation_labels.mesh.get(), nullptr);
    EXPECT_GT(editor->rotation_labels.mesh.get()->parts.count, 0u);
    EXPECT_FALSE(editor->quad_geometry.empty());
    for (uint32_t i = 0; i < editor_t::move_widget_count; ++i)
    {
        // Of the move widgets, just the two that shift a plane turn towards the camera; the rest
        // must have the flag off.
        const bool plane = i == editor_t::move_widget_section || i == editor_t::move_widget_symmetry;
        EXPECT_EQ(editor->move_widgets[i].face_camera, plane) << i;
    }
    // The overlays lie under the root, the logic tooltip hidden until a node is hovered.
    ASSERT_NE(editor->drag_label, nullptr);
    ASSERT_NE(editor->logic_tooltip, nullptr);
    EXPECT_EQ(editor->logic_tooltip->content, editor->logic_tooltip_content);
    EXPECT_EQ(editor->logic_tooltip->shown, 0);
    ASSERT_NE(editor->properties_builder.drawer, nullptr);
    // The timelapse panel is built and hidden; the settings box open.
    ASSERT_NE(editor->dev_panel.column, nullptr);
    EXPECT_EQ(editor->dev_panel.shown, 0);
    EXPECT_EQ(editor->dev_panel.column->visible, 0);
    EXPECT_TRUE(editor->ui_root->settings_box->expanded);
    // The selection is one voxel, its box gizmo half a voxel back on every axis.
    const mm_aabb_f64& box = editor->selection_box;
    EXPECT_EQ(box.min.x, 0.0);
    EXPECT_EQ(box.min.y, 0.0);
    EXPECT_EQ(box.min.z, 0.0);
    EXPECT_EQ(box.max.x, 0.25);
    EXPECT_EQ(box.max.y, 0.25);
    EXPECT_EQ(box.max.z, 0.25);
    // A default-built matrix is the identity, which makes it the reference for both transforms.
    const mm_mat4_f64 identity;
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(editor->selection_transform.m[i], identity.m[i]) << i;
        // Elements 12 to 14 hold the translation; -0.125 is half of the 0.25 m voxel. The other 13
        // elements must stay those of the identity.
        const double offset = i >= 12 && i < 15 ? -0.125 : identity.m[i];
        EXPECT_EQ(editor->selection_gizmo_transform.m[i], offset) << i;
    }
    const auto& children = editor->ui.children;
    // Both start at the child count, which is no valid index. A label that is not among the
    // children keeps that value and fails the comparison at the end.
    uint32_t label_at = children.size();
    uint32_t root_at = children.size();
    for (uint32_t i = 0; i < children.size(); ++i)
    {
        if (children.get(i) == editor->drag_label)
            label_at = i;
        if (children.get(i) == editor->ui_root)
            root_at = i;
    }
    // An earlier child lies beneath a later one, so the label has to come before the root.
    EXPECT_LT(label_at, root_at);
}

TEST_F(vehicle_editor_lifecycle, create_requests_every_editor_mesh_from_the_generated_data)
{
    using editor_t = c_game_state_vehicle_editor;
    for (uint32_t i = 0; i < editor_t::mesh_count; ++i)
    {
        const c_resource_mesh* mesh = editor->meshes[i].get();
        // ASSERT and not EXPECT, as the next line reads through the pointer.
        ASSERT_NE(mesh, nullptr) << editor_t::mesh_paths[i];
        EXPECT_GT(mesh->parts.count, 0u) << editor_t::mesh_paths[i];
    }
    struct extent_case
    {
        uint32_t mesh;
        mm_vec3_f64 min;
        mm_vec3_f64 max;
        // Allowed distance per side. Bars 4 mm proud need 0.0045, which leaves half a millimetre
        // to spare; the solid shapes get 1e-6 for rounding alone. Ten voxels of 0.25 m give the
        // 2.5 m of the large grid.
        double tolerance;
    };
    // The outlines' and grids' bars stand 4 mm proud of their lines.
    const extent_case extents[] = {
        {editor_t::mesh_definition_volume, {-0.125, -0.125, 0.0}, {0.125, 0.125, 0.0}, 1e-6},
        {editor_t::mesh_grid_voxel_ten_by_ten_hollow, {0.0, 0.0, 0.0}, {2.5, 0.0, 2.5}, 0.0045},
        {editor_t::mesh_grid_square_voxel, {0.0, 0.0, 0.0}, {0.25, 0.0, 0.25}, 0.0045},
        {editor_t::mesh_unit_input_output, {-0.5, -0.25, -0.5}, {0.5, 0.25, 0.5}, 1e-6},
        {editor_t::mesh_tut_wedge, {-0.125, -0.125, -0.125}, {0.125, 0.125, 0.125}, 1e-6},
        {editor_t::mesh_tut_pyramid, {-0.125, -0.125, -0.125}, {0.125, 0.125, 0.125}, 1e-6},
        {editor_t::mesh_tutorial_dotted_block, {-0.125, -0.125, -0.125}, {0.125, 0.125, 0.125}, 0.0045},
        {editor_t::mesh_editor_arrow, {0.0, 0.0, -0.15}, {1.0, 0.02, 0.15}, 1e-6},
    };
    for (const extent_case& c : extents)
    {
        SCOPED_TRACE(editor_t::mesh_paths[c.mesh]);
        const mm_aabb_f64& box = editor->meshes[c.mesh].get()->bounds;
        EXPECT_NEAR(box.min.x, c.min.x, c.tolerance);
        EXPECT_NEAR(box.min.y, c.min.y, c.tolerance);
        EXPECT_NEAR(box.min.z, c.min.z, c.tolerance);
        EXPECT_NEAR(box.max.x, c.max.x, c.tolerance);
        EXPECT_NEAR(box.max.y, c.max.y, c.tolerance);
        EXPECT_NEAR(box.max.z, c.max.z, c.tolerance);
    }
}

TEST_F(vehicle_editor_lifecycle, first_visit_without_block_puts_the_new_block_at_the_origin_and_stops_ambient)
{
    c_scene_object_edit_grid* bench = area({100.0, 4.0, -20.0}, {5.0f, 5.0f, 5.0f});
    // Erase mode and a held right button are set on purpose, so that the values checked after
    // entering come from the reset and not from creation.
    editor->mode = mode_erase;
    editor->right_button_down = 1;
    enter(bench);
    EXPECT_TRUE(holds_only_new_block());
    EXPECT_EQ(editor->mode, mode_build);
    EXPECT_EQ(editor->ui_root->view, 1);
    EXPECT_EQ(editor->right_button_down, 0);
    EXPECT_EQ(editor->first_enter, 0);
    EXPECT_EQ(editor->edit_grid, bench);
    // Half a voxel of play: the block may be shifted by up to 0.125 m against the middle of the
    // bench.
    EXPECT_NEAR(vehicle().transform.m[12], 100.0, 0.125);
    EXPECT_NEAR(vehicle().transform.m[13], 4.0, 0.125);
    EXPECT_NEAR(vehicle().transform.m[14], -20.0, 0.125);
    // The size is kept in voxels: 5 m / 0.25 m = 20.
    EXPECT_FLOAT_EQ(editor->workbench_size.x, 20.0f);
    EXPECT_EQ(editor->vehicle_cost, editor->component_costs.total);
    ASSERT_NE(editor->component_costs.find(mm_string("01_block")), nullptr);
    EXPECT_EQ(editor->component_costs.find(mm_string("01_block"))->count, 1);
    EXPECT_TRUE(ambient_stopped(scene()));
    // The hand-over is taken: a later switch does not read it again.
    EXPECT_FALSE(handover.workbench.present);
    EXPECT_EQ(handover.workbench_data.size, 0u);

    leave();
    // Leaving must set the ambient sound going again, or the world would stay silent after the
    // editor.
    EXPECT_FALSE(ambient_stopped(scene()));
}

// The area is copied when it is opened: its tile may unload before the switch, and the
// editor still edits on it and spawns from it.
TEST_F(vehicle_editor_lifecycle, an_area_gone_with_its_tile_before_the_switch_is_still_the_one_edited)
{
    c_scene_object_edit_grid* bench = area({100.0, 4.0, -20.0}, {5.0f, 5.0f, 5.0f});
    bench->id = mm_string("bench_7");
    // Takes the values out of the bench while it still exists; the hand-over carries this copy.
    handover.workbench = workbench_area_of(*bench);
    handover.requested = game_state_index_vehicle_editor;
    // From here on the bench pointer is not used again; the checks compare with the numbers it was
    // made from.
    areas.remove_at(areas.size() - 1);
    // Enters the editor directly with the hand-over prepared above, since the fixture's enter()
    // wants a live bench.
    editor->enter(world().platform, data, handover);
    EXPECT_NEAR(vehicle().transform.m[12], 100.0, 0.125);
    EXPECT_NEAR(vehicle().transform.m[14], -20.0, 0.125);
    EXPECT_FLOAT_EQ(editor->workbench_size.x, 20.0f);
    EXPECT_TRUE(editor->edit_area.present);
    EXPECT_STREQ(editor->edit_area.id.c_str(), "bench_7");
    leave();
}

TEST_F(vehicle_editor_lifecycle, second_visit_keeps_the_vehicle_clamped_into_the_new_bench_without_locked_blocks)
{
    enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}), row_block(4));
    ASSERT_EQ(component_count(), 4u);
    // Two wedges, not researched, join the row side by side: the second takes the first's
    // place in the list when it comes off, and must be looked at too.
    test_place_block(scene().components, *vehicle().bodies.get(0), "02_wedge", {0, 1, 0});
    test_place_block(scene().components, *vehicle().bodies.get(0), "02_wedge", {1, 1, 0});
    leave();

    // Switched off first, as with everything unlocked the single unlocks make no difference, which
    // the end of this test shows.
    game_settings_get_game_mode_settings().unlock_all_components = false;
    set_unlocked("01_block", 1);
    set_unlocked("02_wedge", 0);
    // A bench 2 m wide on x (8 voxels, a usable half-span of 0.625 m) far away.
    c_scene_object_edit_grid* second = area({50.0, 10.0, 50.0}, {2.0f, 5.0f, 5.0f});
    // No block is passed, so the row of the first visit comes along: four blocks and two wedges,
    // of which the wedges must go.
    enter(second);
    EXPECT_EQ(component_count(), 4u);
    for (c_scene_vehicle_component_base* component : vehicle().bodies.get(0)->components)
        EXPECT_EQ(text_of(component->definition->file_name), "01_block");
    EXPECT_EQ(editor->ui_root->view, c_ui_vehicle_editor_interface::view_missing_components);
    // Shown, the list went into the message.
    EXPECT_TRUE(editor->ui_root->missing_components.empty());
    EXPECT_EQ(editor->component_costs.find(mm_string("01_block"))->count, 4);
    EXPECT_EQ(editor->component_costs.find(mm_string("02_wedge")), nullptr);

    mm_aabb_f64 bounds{};
    vehicle().refresh_body_bounds();
    vehicle().get_bounds(bounds);
    // Half the span the vehicle may take up: the bench is 8 voxels wide, 3 are left out, so (8 -
    // 3) * 0.5 * 0.25 = 0.625 m to each side. Four blocks are 1 m wide and fit into the 1.25 m.
    const double h = (8.0 - 3.0) * 0.5 * 0.25;
    const double x = vehicle().transform.m[12];
    // The bounds are relative to the vehicle, so its x is added to compare them in the world. The
    // 1e-9 allows for rounding.
    EXPECT_GE(x + bounds.min.x, 50.0 - h - 1e-9);
    EXPECT_LE(x + bounds.max.x, 50.0 + h + 1e-9);
    EXPECT_NEAR(vehicle().transform.m[13], 10.0, 0.625);
    // The offset is the vehicle's place relative to the bench, which stands at x = 50.
    EXPECT_DOUBLE_EQ(editor->vehicle_offset.m[12], x - 50.0);
    leave();

    // With everything unlocked nothing comes off.
    game_settings_get_game_mode_settings().unlock_all_components = true;
    test_place_block(scene().components, *vehicle().bodies.get(0), "02_wedge", {0, 1, 0});
    enter(second);
    // The four blocks kept from the visit before plus the new wedge.
    EXPECT_EQ(component_count(), 5u);
    EXPECT_EQ(editor->ui_root->view, 1);
}

// Locked blocks come off every body. A body of one locked wedge is emptied and goes; the
// body that takes its place in the list is looked at from its start, and so is the one after.
TEST_F(vehicle_editor_lifecycle, locked_blocks_come_off_every_body_and_an_emptied_body_passes_its_place_on)
{
    c_scene_vehicle_group three;
    test_place_block(scene().components, *three.add_body(1), "02_wedge", {0, 0, 0});
    // Bodies 2 and 3 stand at heights 4 and 6. Their wedge is placed before their block, so a scan
    // that carried its position over from the removed body would miss it.
    for (uint32_t id : {2u, 3u})
    {
        c_scene_vehicle_body* body = three.add_body(id);
        test_place_block(scene().components, *body, "02_wedge", {0, int32_t(2 * id), 0});
        test_place_block(scene().components, *body, "01_block", {1, int32_t(2 * id), 0});
    }
    mm_byte_buffer block;
    // Written and compressed here, as enter() takes the vehicle as a compressed block.
    ASSERT_TRUE(buffer_compress(workbench_vehicle_block(scene(), three), block));
    game_settings_get_game_mode_settings().unlock_all_components = false;
    set_unlocked("01_block", 1);
    set_unlocked("02_wedge", 1);
    enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}), std::move(block));
    ASSERT_EQ(vehicle().bodies.size(), 3u);
    // One wedge in the first body and two components in each of the others: 1 + 2 + 2.
    ASSERT_EQ(component_count(), 5u);
    leave();

    set_unlocked("02_wedge", 0);
    // The same bench size and no block: the only thing that changed since the last visit is the
    // lock on the wedge.
    enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}));
    // The first body is gone, and the other two keep one block each.
    EXPECT_EQ(vehicle().bodies.size(), 2u);
    EXPECT_EQ(component_count(), 2u);
    for (c_scene_vehicle_body* body : vehicle().bodies)
        for (c_scene_vehicle_component_base* component : body->components)
            EXPECT_EQ(text_of(component->definition->file_name), "01_block");
    EXPECT_EQ(editor->component_costs.find(mm_string("01_block"))->count, 2);
    EXPECT_EQ(editor->component_costs.find(mm_string("02_wedge")), nullptr);
}

TEST_F(vehicle_editor_lifecycle, vehicle_larger_than_the_bench_gives_view_20_and_a_new_vehicle)
{
    // 20 voxels long on a bench 19 voxels long; the same on one 20 long fits.
    enter(area({0.0, 0.0, 0.0}, {4.75f, 5.0f, 5.0f}), row_block(20));
    // 4.75 m / 0.25 m = 19 voxels, one short of the row. The message view and the new vehicle come
    // together, and the costs are counted for the new vehicle.
    EXPECT_EQ(editor->ui_root->view, c_ui_vehicle_editor_interface::view_too_large);
    EXPECT_TRUE(holds_only_new_block());
    EXPECT_EQ(editor->component_costs.find(mm_string("01_block"))->count, 1);
    leave();

    // Whether a vehicle fits is judged by the full 20 voxels of the bench, not by the narrower
    // span used for placing it.
    enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}), row_block(20));
    EXPECT_EQ(editor->ui_root->view, 1);
    EXPECT_EQ(component_count(), 20u);
}

TEST_F(vehicle_editor_lifecycle, a_vehicle_wider_than_the_usable_span_is_centred_on_the_bench)
{
    // A bench width in metres and the length of the block row put on it. The half-span is (voxels
    // - 3) * 0.125 m, so 3 voxels give 0 and 5 voxels give 0.25 m to each side.
    struct span_case
    {
        const char* what;
        float bench_x;
        int32_t row;
    };
    // 0.75 m (3 voxels) leaves no usable span; 1.25 m leaves 0.25 m, narrower than 4 blocks.
    const span_case cases[] = {{"3 voxels, one block", 0.75f, 1}, {"3 voxels, three blocks", 0.75f, 3},
                               {"5 voxels, four blocks", 1.25f, 4}};
    for (const span_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        enter(area({10.0, 0.0, 0.0}, {c.bench_x, 5.0f, 5.0f}), row_block(c.row));
        mm_aabb_f64 bounds{};
        vehicle().get_bounds(bounds);
        EXPECT_EQ(component_count(), uint32_t(c.row));
        // The vehicle's origin need not be the middle of its blocks, so the midpoint of the bounds
        // is added before comparing with the bench at x = 10.
        EXPECT_NEAR(vehicle().transform.m[12] + (bounds.min.x + bounds.max.x) * 0.5, 10.0, 1e-9);
        leave();
    }
    // A vehicle that fits the span keeps its place inside it.
    enter(area({10.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}), row_block(2));
    // 20 voxels leave 2.125 m to each side, more than two blocks need, so the vehicle is not
    // shifted.
    EXPECT_NEAR(vehicle().transform.m[12], 10.0, 1e-9);
}

TEST_F(vehicle_editor_lifecycle, a_damaged_or_oversized_block_gives_the_new_vehicle_without_a_large_allocation)
{
    c_scene_object_edit_grid* bench = area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f});
    const mm_byte_buffer whole = row_block(6);
    // Tries every proper prefix, from one byte up to one byte short of the whole. A cut of 0 is
    // left out, since it would pass no block at all.
    for (uint32_t cut = 1; cut < whole.size; ++cut)
    {
        mm_byte_buffer part;
        part.resize(cut);
        std::memcpy(part.data, whole.data, cut);
        enter(bench, std::move(part));
        ASSERT_TRUE(holds_only_new_block()) << "cut at " << cut;
        leave();
    }
    // A block whose size field claims 1 GiB.
    mm_byte_buffer claim;
    claim.resize(whole.size);
    std::memcpy(claim.data, whole.data, whole.size);
    const uint32_t gibibyte = 1u << 30;
    // Overwrites the first four bytes, where the size field lies, and leaves the rest of the block
    // as it was.
    std::memcpy(claim.data, &gibibyte, sizeof(gibibyte));
    // Set up after the claim buffer has been filled, right before the visit, so the peak it
    // reports belongs to reading the block. The limit of 64 MiB is far below the claimed 1 GiB.
    test_largest_allocation largest;
    enter(bench, std::move(claim));
    EXPECT_LT(largest.largest(), size_t(64) << 20);
    EXPECT_TRUE(holds_only_new_block());
    leave();

    // The whole block reads, and a block of an empty document keeps the vehicle.
    enter(bench, row_block(6));
    EXPECT_EQ(component_count(), 6u);
    leave();
    mm_byte_buffer empty_document;
    ASSERT_TRUE(buffer_compress(mm_byte_buffer(), empty_document));
    // Entered only if compressing nothing still gives some bytes; otherwise there would be no
    // block to hand over.
    if (empty_document.size != 0)
    {
        enter(bench, std::move(empty_document));
        // The six blocks are those of the visit before.
        EXPECT_EQ(component_count(), 6u);
    }
}

}
