/*
 * Switches the mission editor between its views and puts the matching screen, wait text or popup
 * on the interface. set_view is the single way in: it tidies up after the old view, records the
 * new one and then shows what view_table holds for it. go_back picks a target from the previous or
 * home view and passes it to set_view. Entering the deletion view acts at once and changes the
 * view again from inside set_view, so the order of steps there matters.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/editors/mission_ui/file_views/c_ui_mission_editor_load_vehicle_view.h"
#include "game/editors/mission_ui/script_editor/c_ui_playlist_script_editor.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cstdio>

namespace
{

// What entering a view shows: a screen of the interface, the wait screen with a text, or a
// popup with a title and a text (an error popup lists `error_list` under its heading).
enum e_view_shows : uint8_t
{
    shows_screen,
    shows_wait,
    shows_popup,
    shows_error_popup,
    shows_vehicle_chooser,
    // Shows nothing: entering the view deletes the selected component and moves on.
    shows_deletion,
};

// `shows` decides how the other fields are read: the same number is a page for a screen and a text
// id for a wait or popup. The rows of view_table stand in the order of the enum's values, so a new
// view needs its row at the matching position.
struct view_entry
{
    e_view_shows shows;
    // The screen, or the wait text; the popup's title.
    int32_t screen_or_text;
    // The popup's text, or the error popup's heading.
    uint32_t popup_text;
    // 1 green, 2 red.
    int32_t popup_kind;
};

constexpr int32_t popup_green = 1;
constexpr int32_t popup_red = 2;

// By view value.
constexpr view_entry view_table[mission_editor_view_count] = {
    {shows_screen, mission_editor_page_playlist, 0, 0},
    {shows_screen, mission_editor_page_load, 0, 0},
    {shows_screen, mission_editor_page_save, 0, 0},
    {shows_screen, mission_editor_page_save_name, 0, 0},
    {shows_screen, mission_editor_page_overwrite, 0, 0},
    {shows_screen, mission_editor_page_delete_addon, 0, 0},
    {shows_screen, mission_editor_page_workshop, 0, 0},
    {shows_screen, mission_editor_page_thumbnail_picker, 0, 0},
    {shows_wait, 344, 0, 0},
    {shows_screen, mission_editor_page_overwrite_workshop, 0, 0},
    {shows_screen, mission_editor_page_upload, 0, 0},
    {shows_popup, 349, 351, popup_red},
    {shows_popup, 349, 352, popup_red},
    {shows_popup, 353, 354, popup_green},
    {shows_popup, 355, 356, popup_green},
    {shows_wait, 343, 0, 0},
    {shows_error_popup, 346, 345, popup_red},
    {shows_screen, mission_editor_page_busy, 0, 0},
    {shows_error_popup, 348, 347, popup_red},
    {shows_screen, mission_editor_page_new_addon, 0, 0},
    {shows_screen, mission_editor_page_delete_location, 0, 0},
    {shows_screen, mission_editor_page_delete_env_mod_location, 0, 0},
    {shows_deletion, 0, 0, 0},
    {shows_screen, mission_editor_page_location_selector, 0, 0},
    {shows_screen, mission_editor_page_env_mod_location_selector, 0, 0},
    {shows_screen, mission_editor_page_set_vehicle_parent, 0, 0},
    {shows_screen, mission_editor_page_location, 0, 0},
    {shows_screen, mission_editor_page_selected_object, 0, 0},
    {shows_screen, mission_editor_page_placing_object, 0, 0},
    {shows_vehicle_chooser, mission_editor_page_load_vehicle, 0, 0},
    {shows_screen, mission_editor_page_script, 0, 0},
    {shows_screen, mission_editor_page_link_node, 0, 0},
};

// The error popups list this many errors, then count the rest.
constexpr uint32_t listed_errors = 6;
constexpr uint32_t more_errors_text = 960;

} // namespace

// Builds the popup's text: the heading, one "- " line per error, and a closing count. With 8
// errors it lists 6 and passes "2" to the closing text; with 6 or fewer there is no count. No line
// break is added after the heading.
mm_string c_game_state_mission_editor::error_text(uint32_t heading_text) const
{
    mm_string text = localisation_get_text(heading_text);
    for (uint32_t i = 0; i < error_list.size() && i < listed_errors; ++i)
    {
        text.append(mm_string("- "));
        text.append(error_list.get(i));
        text.push_back('\n');
    }
    if (error_list.size() > listed_errors)
    {
        // Room enough: the largest 32-bit count has 10 digits and a terminator.
        char count[16];
        std::snprintf(count, sizeof count, "%u", unsigned(error_list.size() - listed_errors));
        text.append(localisation_get_text_insert(more_errors_text, mm_string(count)));
    }
    return text;
}

// Entering the current view again, or a value outside the table, does nothing, so the lookup below
// stays within bounds.
void c_game_state_mission_editor::set_view(mm_platform& platform, uint32_t view, bool instant)
{
    if (view == current_view || view >= mission_editor_view_count)
        return;
    mm_ui_context& ctx = ui.ctx;
    const uint32_t old_view = current_view;

    if (old_view == mission_editor_view_component_selected && property_panel.drawer != nullptr)
        property_panel.show_drawer(false);
    // Saves the script's text while the old view is still the current one.
    if (old_view == mission_editor_view_script_editor)
        leave_script_editor();

    // Both members are updated before anything is shown, because a deletion calls set_view again
    // from within this call; writing them afterwards would overwrite the view it entered.
    previous_view = old_view;
    current_view = view;
    if (view == mission_editor_view_overview || view == mission_editor_view_location)
        home_view = view;

    // Going from the selected component (27) to the location (26) keeps the selection; going to
    // the overview (0) or the script editor (30) clears it.
    if (mission_editor_view_in_location_group(old_view) && !mission_editor_view_in_location_group(view))
        select_component(0);

    const view_entry& entry = view_table[view];
    switch (entry.shows)
    {
    case shows_screen:
        if (ui_root != nullptr)
            ui_root->show_page(ctx, entry.screen_or_text, instant);
        break;
    case shows_wait:
        if (ui_root != nullptr)
            ui_root->show_loading(ctx, localisation_get_text(uint32_t(entry.screen_or_text)));
        break;
    case shows_popup:
        if (ui_root != nullptr)
            ui_root->show_message(ctx, localisation_get_text(uint32_t(entry.screen_or_text)),
                                  localisation_get_text(entry.popup_text), entry.popup_kind);
        break;
    case shows_error_popup:
        if (ui_root != nullptr)
            ui_root->show_message(ctx, localisation_get_text(uint32_t(entry.screen_or_text)),
                                  error_text(entry.popup_text), entry.popup_kind);
        break;
    case shows_vehicle_chooser:
        // The vehicle list is refreshed before its page appears, so the page opens with current
        // entries.
        if (ui_root != nullptr && ui_root->load_vehicle_view != nullptr)
            ui_root->load_vehicle_view->refresh(ctx);
        if (ui_root != nullptr)
            ui_root->show_page(ctx, entry.screen_or_text, instant);
        break;
    case shows_deletion:
        // The deletion enters the location view itself; only a view with nothing selected
        // still has to be left.
        if (selected_component != nullptr)
            delete_component(platform, selected_component->id);
        if (current_view == mission_editor_view_delete_selected_component)
            go_back(platform);
        break;
    }
}

// By default returns to the view before this one. If the target is already the current view,
// set_view ignores the call.
void c_game_state_mission_editor::go_back(mm_platform& platform)
{
    uint32_t target = previous_view;
    switch (current_view)
    {
    case mission_editor_view_load:
    case mission_editor_view_save:
    case mission_editor_view_upload_failed:
    case mission_editor_view_update_failed:
    case mission_editor_view_upload_complete:
    case mission_editor_view_update_complete:
    case mission_editor_view_new_addon_confirm:
    case mission_editor_view_delete_location_confirm:
    case mission_editor_view_delete_env_mod_location_confirm:
    case mission_editor_view_place_component:
        // These return to the overview or the location, whichever was entered last. An upload
        // popup that came after the uploading view would otherwise lead back to the wait screen.
        target = home_view;
        break;
    case mission_editor_view_save_name:
    case mission_editor_view_overwrite_confirm:
        // Fixed to the save screen, so stepping from the name to the overwrite question and back
        // cannot bounce between the two.
        target = mission_editor_view_save;
        break;
    case mission_editor_view_choose_vehicle:
        // With no replace_target the chooser returns home; otherwise the previous view stays the
        // target.
        if (ui_root == nullptr || ui_root->load_vehicle_view == nullptr || ui_root->load_vehicle_view->replace_target == 0)
            target = home_view;
        break;
    case mission_editor_view_script_editor:
        // set_view makes this call again for the same view; by then the editor holds no script,
        // and write_back copies only while one is shown.
        leave_script_editor();
        break;
    default:
        break;
    }
    set_view(platform, target, false);
}

// Copies the text into the playlist first and detaches the script second; the other way round the
// edits would be lost. Without an interface or script editor there is nothing to copy.
void c_game_state_mission_editor::leave_script_editor()
{
    if (ui_root == nullptr || ui_root->script_editor == nullptr)
        return;
    // Copies only while the editor shows this addon's script.
    ui_root->script_editor->write_back(&playlist.script);
    ui_root->script_editor->set_script(ui.ctx, nullptr);
}
