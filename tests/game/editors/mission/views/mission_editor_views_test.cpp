/*
 * Drives the mission editor from view to view and checks what the change leaves behind: the page
 * shown, popup texts, the selection, the property drawer and the addon's script. Tests enter views
 * through set_view and leave them through set_view or go_back, which share current_view,
 * previous_view and home_view on the editor. Some tests write those fields directly, so that the
 * outcome depends on known values and not on the route taken. The script and selection tests then
 * check the side effects of leaving a view, such as storing edited text or dropping the selected
 * component.
 */
#include "engine/ui/text/c_ui_element_editbox_adv_text.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/properties/c_ui_component_properties_drawer.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/editors/mission_ui/script_editor/c_ui_playlist_script_editor.h"
#include "game/editors/shared/script_help_entries.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"

#include "game/editors/mission/mission_editor_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Adds to the base fixture a ready-made selection and two readers for the message box. The tests
// use the editor, platform and ui members the base provides.
class mission_editor_views : public mission_editor_fixture
{
protected:
    // A location holding a zone, open, the zone selected in the selected-object view.
    c_playlist_location_component* open_with_selected_zone()
    {
        // Both objects are handed to owning lists below, so nothing here deletes them. The raw
        // pointers stay usable only while the playlist keeps the objects.
        auto* made = new c_playlist_location;
        made->id = editor->playlist.new_location_id();
        auto* zone = new c_playlist_location_component;
        // Ids come from the playlist's own counters; the component's id matters because
        // select_component below finds the zone by id and not by pointer.
        zone->id = editor->playlist.new_component_id();
        made->components.push_back_owned(zone);
        editor->playlist.locations.push_back_owned(made);
        // The location is made current before any view is entered or component selected, as the
        // later steps work on the current location.
        editor->current_location = made;
        editor->current_location_id = made->id;
        editor->set_view(*platform, mission_editor_view_location, true);
        editor->select_component(zone->id);
        editor->set_view(*platform, mission_editor_view_component_selected, true);
        return zone;
    }

    // Returning std::string makes the comparisons below go by content; comparing the raw c_str()
    // pointers with EXPECT_EQ would compare addresses.
    std::string message_title() const { return editor->ui_root->message_box->title.c_str(); }
    std::string message_text() const { return editor->ui_root->message_box->text.c_str(); }
};

// Walks a table of views in one editor, so a row also runs with whatever the row before it left.
// Neighbouring rows name different views, since entering the view already shown does nothing.
TEST_F(mission_editor_views, each_view_shows_its_screen_message_or_popup)
{
    const struct
    {
        uint32_t view;
        // The page is not the view's number, and several views can share one: the upload and
        // update results all land on page 16 and differ only in their title.
        int32_t page;
        // A null title means that only the view and the page are checked for that row.
        const char* title; // the popup's, or the wait screen's text
    } cases[] = {
        {mission_editor_view_load, 3, nullptr},
        {mission_editor_view_save, 4, nullptr},
        {mission_editor_view_save_name, 5, nullptr},
        {mission_editor_view_overwrite_confirm, 6, nullptr},
        {mission_editor_view_delete_addon_confirm, 8, nullptr},
        {mission_editor_view_workshop, 7, nullptr},
        {mission_editor_view_thumbnail_picker, 14, nullptr},
        {mission_editor_view_loading, 15, "Loading. Please wait..."},
        {mission_editor_view_overwrite_workshop_confirm, 12, nullptr},
        {mission_editor_view_upload_confirm, 11, nullptr},
        {mission_editor_view_upload_failed, 16, "WORKSHOP UPLOAD FAILED"},
        {mission_editor_view_update_failed, 16, "WORKSHOP UPLOAD FAILED"},
        {mission_editor_view_upload_complete, 16, "ADDON UPLOAD COMPLETE"},
        {mission_editor_view_update_complete, 16, "ADDON UPDATE COMPLETE"},
        {mission_editor_view_uploading, 15, "Uploading to workshop. Please wait..."},
        {mission_editor_view_upload_errors, 16, "CANNOT UPLOAD TO WORKSHOP"},
        {mission_editor_view_blank, 13, nullptr},
        {mission_editor_view_spawn_errors, 16, "CANNOT SPAWN MISSION"},
        {mission_editor_view_new_addon_confirm, 18, nullptr},
        {mission_editor_view_delete_location_confirm, 19, nullptr},
        {mission_editor_view_delete_env_mod_location_confirm, 20, nullptr},
        {mission_editor_view_choose_location_tile, 9, nullptr},
        {mission_editor_view_choose_env_mod_location_tile, 10, nullptr},
        {mission_editor_view_set_vehicle_parent, 32, nullptr},
        {mission_editor_view_location, 2, nullptr},
        {mission_editor_view_component_selected, 35, nullptr},
        {mission_editor_view_place_component, 34, nullptr},
        {mission_editor_view_choose_vehicle, 36, nullptr},
        {mission_editor_view_script_editor, 37, nullptr},
        {mission_editor_view_link_graph_nodes, 33, nullptr},
        {mission_editor_view_overview, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        editor->set_view(*platform, c.view, true);
        EXPECT_EQ(editor->current_view, c.view);
        EXPECT_EQ(editor->ui_root->page, c.page) << c.view;
        if (c.title == nullptr)
            continue;
        // The wait screen, page 15, keeps its text in an element of its own. The other rows with a
        // title are on page 16, which uses the message box.
        if (c.page == 15)
            EXPECT_STREQ(editor->ui_root->loading_screen->text_element->text.c_str(), c.title) << c.view;
        else
            EXPECT_EQ(message_title(), c.title) << c.view;
    }
    // Holds because the overview is the last row of the table; a row added after it could change
    // the home view that is left here.
    EXPECT_EQ(editor->home_view, uint32_t(mission_editor_view_overview));

    // The popups' colours and texts.
    editor->set_view(*platform, mission_editor_view_upload_failed, true);
    EXPECT_EQ(message_text(), "Your addon has failed to upload to the Steam workshop.");
    EXPECT_EQ(editor->ui_root->message_box->title_text->color.r, 220);
    editor->set_view(*platform, mission_editor_view_update_complete, true);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this prefix. The rest of the message is left open.
    EXPECT_EQ(message_text().rfind("Your addon was updated successfully.\n\nYou can customise", 0), 0u);
    EXPECT_EQ(editor->ui_root->message_box->title_text->color.g, 244);
}

// Tests the target of go_back per view. A target is one of three kinds: the home view, the view
// come from, or a fixed view, as with the save name and overwrite screens, which return to the
// save screen.
TEST_F(mission_editor_views, going_back_reaches_each_views_target)
{
    // The three possible targets are different views, so a row that went to the wrong kind of
    // target would fail. The blank view has no row of its own and is checked after the loop.
    const uint32_t home = mission_editor_view_location;
    const uint32_t came_from = mission_editor_view_blank;
    const uint32_t save = mission_editor_view_save;
    const struct
    {
        uint32_t view;
        uint32_t target;
        // Only the vehicle chooser has a row with a value other than 0: with 0 it goes back to the
        // home view, with 7 to the view it was opened from.
        uint32_t replace_target = 0;
    } cases[] = {
        {mission_editor_view_overview, came_from},
        {mission_editor_view_load, home},
        {mission_editor_view_save, home},
        {mission_editor_view_save_name, save},
        {mission_editor_view_overwrite_confirm, save},
        {mission_editor_view_delete_addon_confirm, came_from},
        {mission_editor_view_workshop, came_from},
        {mission_editor_view_thumbnail_picker, came_from},
        {mission_editor_view_loading, came_from},
        {mission_editor_view_overwrite_workshop_confirm, came_from},
        {mission_editor_view_upload_confirm, came_from},
        {mission_editor_view_upload_failed, home},
        {mission_editor_view_update_failed, home},
        {mission_editor_view_upload_complete, home},
        {mission_editor_view_update_complete, home},
        {mission_editor_view_uploading, came_from},
        {mission_editor_view_upload_errors, came_from},
        {mission_editor_view_spawn_errors, came_from},
        {mission_editor_view_new_addon_confirm, home},
        {mission_editor_view_delete_location_confirm, home},
        {mission_editor_view_delete_env_mod_location_confirm, home},
        {mission_editor_view_choose_location_tile, came_from},
        {mission_editor_view_choose_env_mod_location_tile, came_from},
        {mission_editor_view_set_vehicle_parent, came_from},
        {mission_editor_view_location, came_from},
        {mission_editor_view_component_selected, came_from},
        {mission_editor_view_place_component, home},
        {mission_editor_view_choose_vehicle, home, 0},
        {mission_editor_view_choose_vehicle, came_from, 7},
        {mission_editor_view_script_editor, came_from},
        {mission_editor_view_link_graph_nodes, came_from},
    };
    for (const auto& c : cases)
    {
        // The state is written directly instead of through set_view, which would update the
        // previous view and perhaps the home view itself. It is rewritten for each row,
        // replace_target included, so the 7 of one row does not reach the next.
        editor->current_view = c.view;
        editor->previous_view = came_from;
        editor->home_view = home;
        editor->ui_root->load_vehicle_view->replace_target = c.replace_target;
        editor->go_back(*platform);
        EXPECT_EQ(editor->current_view, c.target) << c.view << " " << c.replace_target;
        // Going back counts as a view change too: the view just left becomes the previous one.
        EXPECT_EQ(editor->previous_view, c.view) << c.view;
    }

    // Back from the blank screen, which is where the rows above came from.
    editor->current_view = mission_editor_view_blank;
    editor->previous_view = mission_editor_view_workshop;
    editor->go_back(*platform);
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_workshop));
}

TEST_F(mission_editor_views, entering_the_current_view_changes_nothing)
{
    editor->set_view(*platform, mission_editor_view_save, true);
    editor->set_view(*platform, mission_editor_view_save_name, true);
    editor->set_view(*platform, mission_editor_view_save_name, true);
    // This is the check that catches a repeated entry being recorded, which would make the save
    // name view its own predecessor. The go_back below would reach the save view regardless, as
    // that target is fixed.
    EXPECT_EQ(editor->previous_view, uint32_t(mission_editor_view_save));
    editor->go_back(*platform);
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_save));
    EXPECT_EQ(editor->previous_view, uint32_t(mission_editor_view_save_name));
}

TEST_F(mission_editor_views, the_error_popups_list_six_errors_and_count_the_rest)
{
    // Eight errors are two above the limit of six, so the popup lists 1 to 6 and ends with a count
    // of 8 - 6 = 2.
    for (uint32_t i = 1; i <= 8; ++i)
        editor->error_list.push_back(mm_string(("error " + std::to_string(i)).c_str()));
    editor->set_view(*platform, mission_editor_view_spawn_errors, true);
    EXPECT_EQ(message_text(), "Your mission has errors that must be fixed before it can be tested:\n\n"
                              "- error 1\n- error 2\n- error 3\n- error 4\n- error 5\n- error 6\n"
                              "Plus 2 more...");

    // Six or fewer: no count line; the upload popup has its own heading.
    editor->error_list.pop_back();
    // Six errors are left, exactly the limit, so the text must end after the sixth line. The
    // popup's text is read again only after another view has been entered.
    editor->error_list.pop_back();
    editor->set_view(*platform, mission_editor_view_upload_errors, true);
    EXPECT_EQ(message_text(), "Your addon has errors that must be fixed in order to upload to the Steam workshop:\n\n"
                              "- error 1\n- error 2\n- error 3\n- error 4\n- error 5\n- error 6\n");
    editor->error_list.clear();
    // With an empty list the text is just the heading and its blank line, with neither bullets nor
    // a count.
    EXPECT_EQ(std::string(editor->error_text(347).c_str()),
              "Your mission has errors that must be fixed before it can be tested:\n\n");
}

// Covers the link between the script page and the addon's script record: set_script binds them,
// and leaving the view stores the text and unbinds.
TEST_F(mission_editor_views, leaving_the_script_editor_either_way_keeps_the_edited_text)
{
    c_ui_playlist_script_editor& script_editor = *editor->ui_root->script_editor;
    for (bool by_going_back : {true, false})
    {
        // Starting from the overview gives go_back a known view to return to in the first pass.
        editor->set_view(*platform, mission_editor_view_overview, true);
        editor->set_view(*platform, mission_editor_view_script_editor, true);
        script_editor.set_script(editor->ui.ctx, &editor->playlist.script);
        // The two passes use different texts, so the text stored by the first cannot satisfy the
        // check of the second.
        const std::string edited = by_going_back ? "-- back\n" : "-- elsewhere\n";
        script_editor.script_page->edit_text()->set_text(editor->ui.ctx, mm_string(edited.c_str()));
        if (by_going_back)
            editor->go_back(*platform);
        else
            editor->set_view(*platform, mission_editor_view_save, true);
        EXPECT_EQ(std::string(editor->playlist.script.script_text.c_str()), edited);
        // Leaving also clears the binding, so a later visit has to call set_script again before
        // its edits can reach the record.
        EXPECT_EQ(script_editor.script_record, nullptr);
    }
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_save));

    // A new addon's empty script becomes the default one on the first close; a script longer
    // than the page shows stays whole when it was not edited.
    std::string long_script;
    // A line is 10 characters, so the loop stops at 20000 lines, exactly 200000 characters.
    while (long_script.size() < 200000)
        long_script += "x = x + 1\n";
    const struct
    {
        std::string before;
        std::string after;
    } kept[] = {{"", script_help_addon_script}, {long_script, long_script}};
    for (const auto& k : kept)
    {
        // The text is put in the record before set_script binds it, and the page is not touched
        // afterwards, so any difference found after go_back comes from opening and closing alone.
        editor->playlist.script.script_text = mm_string(k.before.c_str());
        editor->set_view(*platform, mission_editor_view_script_editor, true);
        script_editor.set_script(editor->ui.ctx, &editor->playlist.script);
        editor->go_back(*platform);
        EXPECT_EQ(std::string(editor->playlist.script.script_text.c_str()), k.after) << k.before.size();
    }
    // Pins the length of the default script; changing that text means changing this number as
    // well.
    EXPECT_EQ(std::string(script_help_addon_script).size(), 597u);
    editor->playlist.script.script_text = mm_string("-- elsewhere\n");

    // An editor not bound to the addon's script leaves the addon's text alone.
    editor->set_view(*platform, mission_editor_view_script_editor, true);
    // There is no set_script call on this visit, and the last close cleared the binding. The typed
    // text therefore has no record to go to, and the close must not write it into the playlist's
    // script.
    script_editor.script_page->edit_text()->set_text(editor->ui.ctx, mm_string("-- stray\n"));
    editor->go_back(*platform);
    EXPECT_EQ(std::string(editor->playlist.script.script_text.c_str()), "-- elsewhere\n");
}

// The delete view acts as a command: entering it removes the component and moves on, so it is
// never the view that remains current.
TEST_F(mission_editor_views, deleting_the_selection_settles_in_the_location_view_with_nothing_selected)
{
    c_playlist_location_component* zone = open_with_selected_zone();
    // These two preconditions stop the test if the zone was not selected or the drawer not open;
    // otherwise the null and 0 checks below could pass without anything having been deleted.
    ASSERT_EQ(editor->selected_component, zone);
    ASSERT_NE(editor->property_panel.drawer->shown, 0);

    editor->set_view(*platform, mission_editor_view_delete_selected_component, false);
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_location));
    EXPECT_EQ(editor->ui_root->page, int32_t(mission_editor_page_location));
    EXPECT_EQ(editor->selected_component, nullptr);
    // The panel has to let go of its subject together with the selection, because the component it
    // referred to is no longer in the location. For the same reason the zone pointer is not used
    // after the deletion.
    EXPECT_EQ(editor->property_panel.subject, nullptr);
    EXPECT_EQ(editor->property_panel.drawer->shown, 0);
    EXPECT_TRUE(editor->current_location->components.empty());

    // With nothing selected the view only goes back.
    editor->set_view(*platform, mission_editor_view_delete_selected_component, false);
    EXPECT_EQ(editor->current_view, uint32_t(mission_editor_view_location));
}

TEST_F(mission_editor_views, leaving_the_location_views_drops_the_selection)
{
    c_playlist_location_component* zone = open_with_selected_zone();
    // Within the group the selection stays, and the drawer goes with the selected-object bar.
    editor->set_view(*platform, mission_editor_view_set_vehicle_parent, false);
    // The drawer's visibility and the panel's subject are separate: choosing a parent hides the
    // drawer, yet the panel still refers to the zone.
    EXPECT_EQ(editor->selected_component, zone);
    EXPECT_EQ(editor->property_panel.drawer->shown, 0);
    EXPECT_EQ(editor->property_panel.subject, zone);

    // The overview lies outside the location views, so this step clears both the selection and the
    // panel's subject, and the overview becomes the home view.
    editor->set_view(*platform, mission_editor_view_overview, false);
    EXPECT_EQ(editor->selected_component, nullptr);
    EXPECT_EQ(editor->property_panel.subject, nullptr);
    EXPECT_EQ(editor->home_view, uint32_t(mission_editor_view_overview));
}

} // namespace
