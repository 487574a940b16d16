#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_ugc.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/fake_workshop.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using vehicle_editor_modes = vehicle_editor_test;

TEST_F(vehicle_editor_modes, symmetry_returns_with_the_modes_that_use_it_and_the_chooser_stays_in_build)
{
    enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}));
    editor->symmetry_plane_chosen = 1;
    editor->symmetry_plane_active = 1;
    for (int32_t off : {mode_select, mode_move, mode_logic, mode_merge, mode_selection})
    {
        editor->vehicle_editor_set_mode(off);
        EXPECT_EQ(editor->symmetry_plane_active, 0) << off;
        EXPECT_EQ(editor->symmetry_axis_flags[0], 0) << off;
        // Choosing a plane meanwhile changes only the choice.
        editor->symmetry_plane_chosen = off == mode_logic ? 3 : 1;
        editor->vehicle_editor_set_mode(mode_build);
        const int32_t expected = off == mode_logic ? 3 : 1;
        EXPECT_EQ(editor->symmetry_plane_active, expected) << off;
        EXPECT_EQ(editor->symmetry_axis_flags[expected - 1], 1) << off;
        editor->symmetry_plane_chosen = editor->symmetry_plane_active = 1;
    }
    // Erase and paint keep it.
    editor->vehicle_editor_set_mode(mode_erase);
    EXPECT_EQ(editor->symmetry_plane_active, 1);
    editor->vehicle_editor_set_mode(mode_paint);
    EXPECT_EQ(editor->symmetry_plane_active, 1);

    editor->vehicle_editor_set_mode(mode_build);
    editor->ui_root->set_chooser_shown(editor->ui.ctx, true);
    editor->vehicle_editor_set_mode(mode_build);
    EXPECT_TRUE(editor->ui_root->is_chooser_shown());
    EXPECT_TRUE(editor->is_pointer_over_ui(world().platform, 0.0f, 0.0f));
    editor->vehicle_editor_set_mode(mode_erase);
    EXPECT_FALSE(editor->ui_root->is_chooser_shown());
    EXPECT_FALSE(editor->is_pointer_over_ui(world().platform, 0.0f, 0.0f));

    // The microcontroller mode hands the screen over and takes it back.
    editor->vehicle_editor_set_mode(mode_microcontroller);
    EXPECT_EQ(editor->ui_root->view, 0);
    EXPECT_TRUE(editor->is_pointer_over_ui(world().platform, 0.0f, 0.0f));
    editor->vehicle_editor_set_mode(mode_build);
    EXPECT_EQ(editor->ui_root->view, 1);
    EXPECT_EQ(editor->reload_microcontroller_library, 1);
}

TEST_F(vehicle_editor_modes, choosing_a_definition_builds_it_from_an_upright_rotation)
{
    enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}));
    const component_definition* wedge = scene().components.find_by_name(mm_string("02_wedge"));
    ASSERT_NE(wedge, nullptr);
    for (int pass = 0; pass < 2; ++pass)
    {
        editor->vehicle_editor_set_mode(mode_select);
        editor->placement.rotation = mm_mat3_s32{{0, 0, -1, 0, 1, 0, 1, 0, 0}};
        editor->vehicle_editor_choose_definition(wedge);
        EXPECT_EQ(editor->mode, mode_build);
        EXPECT_TRUE(math_mat3_s32_equal(editor->placement.rotation, mm_mat3_s32{}));
        EXPECT_EQ(editor->placement.step_count, 0u);
        EXPECT_EQ(editor->selected_definition, wedge);
    }
    // None changes nothing.
    editor->vehicle_editor_set_mode(mode_erase);
    editor->vehicle_editor_choose_definition(nullptr);
    EXPECT_EQ(editor->mode, mode_erase);
    EXPECT_EQ(editor->selected_definition, wedge);

    // Hotbar slots: a filled one chooses its block, an empty one keeps the choice, one past
    // the end does nothing.
    editor->vehicle_editor_select_hotbar_slot(0);
    EXPECT_EQ(std::string(editor->selected_definition->file_name.c_str()), "01_block");
    EXPECT_EQ(editor->mode, mode_build);
    editor->vehicle_editor_select_hotbar_slot(2);
    editor->vehicle_editor_select_hotbar_slot(7);
    editor->vehicle_editor_select_hotbar_slot(10);
    EXPECT_EQ(std::string(editor->selected_definition->file_name.c_str()), "03_pyramid");
}

TEST_F(vehicle_editor_modes, entering_the_submit_mode_submits_the_item_once)
{
    ASSERT_TRUE(steam_api_init());
    test_fake_workshop workshop;
    steam_workshop_set_backend(&workshop);

    vehicle_editor_workshop_upload& upload = editor->upload;
    upload.title = mm_string("Tug");
    upload.description = mm_string("A small tug.");
    *upload.tags.emplace_back() = mm_string("Vehicle");
    *upload.tags.emplace_back() = mm_string("Sea");
    upload.is_public = true;
    upload.is_new_item = true;
    upload.status_text = mm_string("First upload");
    upload.content_folder = u"/tmp/tug";
    upload.preview_path = u"/tmp/tug/workshop_preview.png";
    upload.create_request = std::make_unique<mm_api_steam::workshop_create_item_request>();
    upload.create_request->published_file_id = 4321;

    editor->vehicle_editor_set_mode(mode_workshop_creating);
    EXPECT_TRUE(workshop.updates.empty());
    editor->vehicle_editor_set_mode(mode_workshop_submitting);
    EXPECT_EQ(upload.create_request, nullptr);
    ASSERT_NE(upload.submit_request, nullptr);
    steam_api_run_callbacks();
    ASSERT_EQ(workshop.updates.size(), 1u);
    const steam_ugc_item_update& sent = workshop.updates[0];
    EXPECT_EQ(sent.published_file_id, 4321u);
    EXPECT_EQ(sent.title.value_or(""), "Tug");
    EXPECT_EQ(sent.description.value_or(""), "A small tug.");
    EXPECT_EQ(sent.tags.value_or(std::vector<std::string>{}), (std::vector<std::string>{"Vehicle", "Sea"}));
    EXPECT_EQ(sent.content_folder.value_or(""), "/tmp/tug");
    EXPECT_EQ(sent.preview_file.value_or(""), "/tmp/tug/workshop_preview.png");
    EXPECT_EQ(sent.change_note, "First upload");
    EXPECT_TRUE(upload.submit_request->completed);

    // An update of an existing item keeps the item's description.
    upload.is_new_item = false;
    upload.existing_item_id = 77;
    editor->vehicle_editor_set_mode(mode_build);
    EXPECT_EQ(workshop.updates.size(), 1u);
    editor->vehicle_editor_set_mode(mode_workshop_submitting);
    steam_api_run_callbacks();
    ASSERT_EQ(workshop.updates.size(), 2u);
    EXPECT_EQ(workshop.updates[1].published_file_id, 77u);
    EXPECT_FALSE(workshop.updates[1].description.has_value());

    editor->upload.submit_request.reset();
    steam_workshop_set_backend(nullptr);
    steam_shutdown();
}

}
