/*
 * Checks what the vehicle editor changes along with its mode, and the state around it: the
 * symmetry plane, the chooser, the toolbar lights, the paint tools, the chosen block and the
 * workshop submission. Most tests put the editor into a known state by hand, call one of its
 * setters and compare the widgets and fields that should follow. Some first enter a bench, others
 * use the editor just as created. The submission test replaces the workshop backend with a fake
 * that records the updates, and puts everything back at its end.
 */
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_ugc.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/inputs/c_ui_element_slider.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_button.h"
#include "game/editors/vehicle/ui/toolshelves/paint_slider_toolshelf.h"
#include "game/editors/vehicle/ui/toolshelves/paint_toolshelf.h"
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
    // Chosen is the plane to come back to, active the one in force now. Modes without symmetry
    // clear only the active one, so build can restore it from the choice.
    editor->symmetry_plane_chosen = 1;
    editor->symmetry_plane_active = 1;
    for (int32_t off : {mode_select, mode_move, mode_logic, mode_merge, mode_selection})
    {
        editor->vehicle_editor_set_mode(off);
        EXPECT_EQ(editor->symmetry_plane_active, 0) << off;
        // Plane 1 was active, and its flag is the one at index 0.
        EXPECT_EQ(editor->symmetry_axis_flags[0], 0) << off;
        // Choosing a plane meanwhile changes only the choice.
        editor->symmetry_plane_chosen = off == mode_logic ? 3 : 1;
        // Coming back must apply the present choice and not the plane that was active before:
        // after logic mode that is 3, otherwise 1.
        editor->vehicle_editor_set_mode(mode_build);
        const int32_t expected = off == mode_logic ? 3 : 1;
        EXPECT_EQ(editor->symmetry_plane_active, expected) << off;
        // Planes count from 1 and flags from 0, so plane 3 sets flag 2.
        EXPECT_EQ(editor->symmetry_axis_flags[expected - 1], 1) << off;
        // Back to plane 1 for the next round, whose first checks expect that plane to be switched
        // off.
        editor->symmetry_plane_chosen = editor->symmetry_plane_active = 1;
    }
    // Erase and paint keep it.
    editor->vehicle_editor_set_mode(mode_erase);
    EXPECT_EQ(editor->symmetry_plane_active, 1);
    editor->vehicle_editor_set_mode(mode_paint);
    EXPECT_EQ(editor->symmetry_plane_active, 1);

    editor->vehicle_editor_set_mode(mode_build);
    editor->ui_root->set_chooser_shown(editor->ui.ctx, true);
    // Setting build again while in build must not close the chooser; changing to erase does.
    editor->vehicle_editor_set_mode(mode_build);
    EXPECT_TRUE(editor->ui_root->is_chooser_shown());
    EXPECT_TRUE(editor->is_pointer_over_ui(world().platform, 0.0f, 0.0f));
    editor->vehicle_editor_set_mode(mode_erase);
    EXPECT_FALSE(editor->ui_root->is_chooser_shown());
    // The same point as above, now free because the chooser is gone: the whole difference comes
    // from the chooser.
    EXPECT_FALSE(editor->is_pointer_over_ui(world().platform, 0.0f, 0.0f));

    // The microcontroller mode hands the screen over and takes it back.
    editor->vehicle_editor_set_mode(mode_microcontroller);
    // With view 0 no editing view is up, so the pointer counts as over the ui wherever it is.
    EXPECT_EQ(editor->ui_root->view, 0);
    EXPECT_TRUE(editor->is_pointer_over_ui(world().platform, 0.0f, 0.0f));
    editor->vehicle_editor_set_mode(mode_build);
    EXPECT_EQ(editor->ui_root->view, 1);
    // Leaving the microcontroller mode marks the library for reloading, as it may have changed in
    // there.
    EXPECT_EQ(editor->reload_microcontroller_library, 1);
}

TEST_F(vehicle_editor_modes, modes_light_their_toolbar_button_and_keep_the_colour_sliders_only_for_building)
{
    enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}));
    c_ui_vehicle_editor_interface& root = *editor->ui_root;
    // The cast is unchecked, so this may be used only with indices whose button is a toggle, such
    // as 8 to 15 below.
    auto lit = [&](uint32_t index) {
        return static_cast<c_ui_element_point_button_toggle*>(root.top_toolbar->buttons[index])->toggled != 0;
    };
    struct mode_case
    {
        int32_t mode;
        // Index of the button the mode lights, or -1 for none.
        int32_t button;
    };
    const mode_case cases[] = {{mode_select, 8}, {mode_erase, 9},  {mode_paint, 10},    {mode_move, 11},
                               {mode_logic, 12}, {mode_merge, 13}, {mode_selection, 14}, {mode_build, -1}};
    for (const mode_case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        editor->vehicle_editor_set_mode(c.mode);
        // Looks at the whole range, so a light left on by the mode before is caught. Button 15
        // belongs to no mode in the table and must stay dark; for build the -1 matches no index,
        // so none may be lit.
        for (int32_t b = 8; b <= 15; ++b)
            EXPECT_EQ(lit(uint32_t(b)), b == c.button) << b;
    }

    paint_slider_toolshelf& sliders = *root.paint_box->custom_colors_toolshelf;
    struct slider_case
    {
        const char* what;
        int32_t from;
        int32_t to;
        // Whether the colour sliders stay open over the change. They do so between paint and
        // build, in both directions, and close on the way to select or erase.
        bool kept;
    };
    const slider_case moves[] = {
        {"paint to build", mode_paint, mode_build, true},
        {"build to paint", mode_build, mode_paint, true},
        {"paint to select", mode_paint, mode_select, false},
        {"build to erase", mode_build, mode_erase, false},
    };
    for (const slider_case& c : moves)
    {
        SCOPED_TRACE(c.what);
        // The starting mode comes first and the shelves are opened after it, since entering that
        // mode could close them again.
        editor->vehicle_editor_set_mode(c.from);
        root.paint_box->paint_toolshelf->set_shown(true, true);
        sliders.set_shown(true, true);
        editor->vehicle_editor_set_mode(c.to);
        EXPECT_EQ(sliders.shown, c.kept);
        // The paint tools close whenever painting ends.
        EXPECT_EQ(root.paint_box->paint_toolshelf->shown, c.from == mode_build);
    }
}

TEST_F(vehicle_editor_modes, the_paint_colour_reaches_the_swatch_and_the_sliders_snapped_to_their_step)
{
    paint_slider_toolshelf& sliders = *editor->ui_root->paint_box->custom_colors_toolshelf;
    // Steps of 5 for red and green, while blue keeps its own: 200 is already a multiple, 13 / 5 =
    // 2.6 rounds to 3 and gives 15, and 77 stays 77.
    sliders.red_slider->step = 5.0f;
    sliders.green_slider->step = 5.0f;
    editor->vehicle_editor_set_paint_color(mm_color8{200, 13, 77, 255}, false, true);
    EXPECT_FLOAT_EQ(sliders.red_slider->get_value(), 200.0f);
    EXPECT_FLOAT_EQ(sliders.green_slider->get_value(), 15.0f);
    EXPECT_FLOAT_EQ(sliders.blue_slider->get_value(), 77.0f);
    const mm_color8 shown = editor->ui_root->paint_box->current_color_button->color;
    EXPECT_EQ(shown.r, 200);
    EXPECT_EQ(shown.b, 77);

    // Kept sliders stay where they were; the swatch follows.
    editor->vehicle_editor_set_paint_color(mm_color8{10, 20, 30, 255}, true, true);
    // Red would be 10 had the sliders followed. They hold 200 because the second argument is now
    // true.
    EXPECT_FLOAT_EQ(sliders.red_slider->get_value(), 200.0f);
    EXPECT_EQ(editor->ui_root->paint_box->current_color_button->color.r, 10);
}

TEST_F(vehicle_editor_modes, paint_mode_lights_its_tool_and_the_cost_shows_whether_money_covers_it)
{
    paint_toolshelf& tools = *editor->ui_root->paint_box->paint_toolshelf;
    c_ui_element_point_button_toggle* buttons[] = {tools.brush_button, tools.replace_button, tools.fill_button,
                                                   tools.additive_button};
    for (uint32_t m = 0; m < 4; ++m)
    {
        editor->set_paint_mode(m);
        // The four buttons stand in the order of their mode numbers, so exactly the one at index m
        // may be lit.
        for (uint32_t b = 0; b < 4; ++b)
            EXPECT_EQ(buttons[b]->toggled != 0, b == m) << m;
    }
    // Another value is only stored.
    editor->set_paint_mode(5);
    EXPECT_EQ(*editor->paint_mode, 5u);
    EXPECT_EQ(buttons[3]->toggled, 1);

    c_ui_element_text_icon& money = *editor->ui_root->bottom_toolbar->money_display;
    // 100 against a cost of 100 is the border: money that covers the cost exactly is enough, one
    // less is not.
    for (int32_t currency : {100, 99})
    {
        SCOPED_TRACE(currency);
        world().scene->career.currency = currency;
        editor->vehicle_cost = 100;
        editor->refresh_cost_label();
        // The label gives the cost and not the money, so it reads the same in both rounds; the
        // colour alone changes, from green to red.
        EXPECT_EQ(std::string(money.label->text.c_str()), "$100");
        EXPECT_EQ(money.label->color.g, currency >= 100 ? 244 : 0);
        EXPECT_EQ(money.label->color.r, currency >= 100 ? 60 : 220);
    }
}

TEST_F(vehicle_editor_modes, choosing_a_definition_builds_it_from_an_upright_rotation)
{
    enter(area({0.0, 0.0, 0.0}, {5.0f, 5.0f, 5.0f}));
    const component_definition* wedge = scene().components.find_by_name(mm_string("02_wedge"));
    ASSERT_NE(wedge, nullptr);
    // The second pass chooses the block that is already selected. Mode and rotation must be reset
    // then too, not only when the choice changes.
    for (int pass = 0; pass < 2; ++pass)
    {
        editor->vehicle_editor_set_mode(mode_select);
        // A quarter turn about y, so the upright rotation checked below cannot be left over from
        // before.
        editor->placement.rotation = mm_mat3_s32{{0, 0, -1, 0, 1, 0, 1, 0, 0}};
        editor->vehicle_editor_choose_definition(wedge);
        EXPECT_EQ(editor->mode, mode_build);
        EXPECT_TRUE(math_mat3_s32_equal(editor->placement.rotation, mm_mat3_s32{}));
        EXPECT_EQ(editor->placement.step_count, 0u);
        EXPECT_EQ(editor->selected_definition, wedge);
        // The chooser marks the one entry of the choice and describes it.
        const c_ui_component_chooser& chooser = *editor->ui_root->component_chooser;
        ASSERT_NE(chooser.selected_entry, nullptr);
        EXPECT_EQ(chooser.selected_entry->definition, wedge);
        EXPECT_EQ(chooser.info->shown_entry, chooser.selected_entry);
        // The flags are summed as 0 or 1, so a mark left on an earlier entry would give 2.
        uint32_t marked = 0;
        for (const component_chooser_entry* e : chooser.entries)
            marked += e->selected;
        EXPECT_EQ(marked, 1u);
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
    // Slots count from 0, so this is the third one, 03_pyramid. The two calls after it must leave
    // that choice alone, which the last check proves for both at once.
    editor->vehicle_editor_select_hotbar_slot(2);
    editor->vehicle_editor_select_hotbar_slot(7);
    editor->vehicle_editor_select_hotbar_slot(10);
    EXPECT_EQ(std::string(editor->selected_definition->file_name.c_str()), "03_pyramid");
}

TEST_F(vehicle_editor_modes, entering_the_submit_mode_submits_the_item_once)
{
    ASSERT_TRUE(steam_api_init());
    test_fake_workshop workshop;
    // The fake is a local of this test, so the backend pointer has to be taken back before it goes
    // out of scope.
    steam_workshop_set_backend(&workshop);

    workshop_upload_parameters& upload = editor->upload;
    upload.title = mm_string("Tug");
    upload.description = mm_string("A small tug.");
    *upload.tags.emplace_back() = mm_string("Vehicle");
    *upload.tags.emplace_back() = mm_string("Sea");
    upload.is_public = true;
    upload.is_new = true;
    upload.change_note = mm_string("First upload");
    upload.content_folder = u"/tmp/tug";
    upload.preview_path = u"/tmp/tug/workshop_preview.png";
    // Stands for a finished creation: the submission takes the item id, 4321, from this request.
    upload.create_request = std::make_unique<mm_api_steam::workshop_create_item_request>();
    upload.create_request->published_file_id = 4321;

    editor->vehicle_editor_set_mode(mode_workshop_creating);
    // The creating mode alone sends no update.
    EXPECT_TRUE(workshop.updates.empty());
    editor->vehicle_editor_set_mode(mode_workshop_submitting);
    // The create request is dropped once its id has been taken, and a submit request takes its
    // place.
    EXPECT_EQ(upload.create_request, nullptr);
    ASSERT_NE(upload.submit_request, nullptr);
    // The completed flag checked further down is read after the callbacks have run.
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
    upload.is_new = false;
    // With is_new off and no create request left, the id comes from here.
    upload.published_id = 77;
    // Back to build first, so that the submit mode is entered anew. The unchanged count shows that
    // leaving it sends nothing.
    editor->vehicle_editor_set_mode(mode_build);
    EXPECT_EQ(workshop.updates.size(), 1u);
    editor->vehicle_editor_set_mode(mode_workshop_submitting);
    steam_api_run_callbacks();
    ASSERT_EQ(workshop.updates.size(), 2u);
    EXPECT_EQ(workshop.updates[1].published_file_id, 77u);
    // Without a value the field is not part of the update at all, which differs from sending an
    // empty text.
    EXPECT_FALSE(workshop.updates[1].description.has_value());

    // The request goes first, then the pointer to the local fake, and Steam itself last, so
    // nothing outlives what it depends on.
    editor->upload.submit_request.reset();
    steam_workshop_set_backend(nullptr);
    steam_shutdown();
}

// The property panel holds the pointer only in select mode, while it is out and under the
// cursor; the chooser only in build mode; every view but the editing one always.
TEST_F(vehicle_editor_modes, the_pointer_is_over_the_ui_on_the_open_property_panel_in_select_mode)
{
    // A platform of its own, with the same aspect the ui is fitted to, so cursor positions and
    // widget positions share one scale.
    mm_platform window;
    window.aspect = 16.0f / 9.0f;
    editor->ui.fit_to_screen(window.aspect);
    c_ui_component_properties_drawer& panel = *editor->properties_builder.drawer;
    // Slid in at the left edge.
    panel.x = 0.0f;
    // One combination of mode, panel state and cursor position. An x of -0.95 lies on the panel at
    // the left edge, 0.5 beside it.
    struct pointer_case
    {
        int32_t mode;
        uint8_t shown;
        float cursor_x;
        bool over;
    };
    const pointer_case cases[] = {
        {mode_select, 1, -0.95f, true},
        {mode_select, 1, 0.5f, false},
        {mode_select, 0, -0.95f, false},
        {mode_build, 1, -0.95f, false},
        {mode_erase, 1, -0.95f, false},
    };
    ASSERT_EQ(editor->ui_root->view, 1);
    ASSERT_FALSE(editor->ui_root->is_chooser_shown());
    for (const pointer_case& c : cases)
    {
        // The mode is written directly and not through its setter, which would change other
        // widgets along with it.
        editor->mode = c.mode;
        panel.shown = c.shown;
        EXPECT_EQ(editor->is_pointer_over_ui(window, c.cursor_x, 0.0f), c.over)
            << "mode " << c.mode << " shown " << int(c.shown) << " at " << c.cursor_x;
    }
    // Select mode with the panel closed and the cursor at 0.5 gives nothing to hit, so the true
    // result can come only from the other view.
    editor->mode = mode_select;
    panel.shown = 0;
    editor->ui_root->show_view(editor->ui.ctx, 3);
    EXPECT_TRUE(editor->is_pointer_over_ui(window, 0.5f, 0.0f));
}

}
