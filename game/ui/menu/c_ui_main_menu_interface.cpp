/*
 * Holds the main menu's views side by side and switches between them. init builds them all once;
 * show_view then records the current view and gives every panel its shown state, so no caller
 * needs to know which view was open before. update works from current_view alone: it slides five
 * of the panels between their place and a slightly lower one, then updates the children. Both use
 * the children unchecked, so init must run first.
 */
#include "game/ui/menu/c_ui_main_menu_interface.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/popups/c_ui_main_menu_loading_screen.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "game/editors/mission_ui/locations/c_ui_mission_editor_location_selector.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/addons/c_ui_env_mod_selector.h"
#include "game/ui/menu/c_ui_main_menu_community_links.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"
#include "game/ui/menu/c_ui_main_menu_load_game_view.h"
#include "game/ui/menu/c_ui_main_menu_multiplayer_view.h"
#include "game/ui/menu/c_ui_main_menu_new_game_view.h"
#include "game/ui/menu/c_ui_main_menu_views.h"
#include "game/ui/settings/c_ui_main_menu_settings_view.h"
#include "game/ui/settings/c_ui_main_menu_settings_view_audio_tab.h"

namespace
{

constexpr float panel_width = 2.4f;
constexpr float panel_height = 1.8f;
constexpr uint32_t centred = 4;
constexpr uint32_t top_right = 2;
constexpr mm_color8 backdrop{0x16, 0x16, 0x14, 0xeb};
// Far larger than the 2.4 by 1.8 panels, so that the centred backdrop reaches well past them.
constexpr float backdrop_size = 1000.0f;
constexpr float links_width = 0.77f;
constexpr float links_margin = 0.05f;
// How far a panel rests below its place while its view is not current.
constexpr float sunk_offset = -0.1f;

// A panel that fades itself is told to show or hide with its animation; the others are
// shown or hidden at once.
void show_panel(mm_ui_element* panel, bool shown)
{
    // A panel that has not been made is skipped.
    if (panel == nullptr)
        return;
    // The type decides at run time, so a panel that becomes a view container later needs no change
    // in show_view. init makes the same test when it hides the views.
    if (auto* container = dynamic_cast<c_ui_element_view_container*>(panel))
        container->set_shown(shown, false);
    else
        panel->set_visible(shown);
}

// Without a confirm button the confirm command is of no use, so the notice passes 0 for it and
// only its cancel command counts.
c_ui_element_confirm_cancel_dialog_basic* make_dialog(uint32_t title_text, uint32_t message_text, bool with_confirm,
                                                      uint32_t confirm_command, uint32_t cancel_command)
{
    return new c_ui_element_confirm_cancel_dialog_basic(localisation_get_text(title_text),
                                                        localisation_get_text(message_text), true, with_confirm,
                                                        confirm_command, cancel_command);
}

} // namespace

// Only the platform's address is kept, so the platform must outlive the menu; init and show_view
// use it later.
c_ui_main_menu_interface::c_ui_main_menu_interface(float x_offset, float y_offset, float box_width,
                                                   float box_height, uint32_t anchor_kind,
                                                   mm_platform& owner_platform)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {}),
      platform(&owner_platform)
{
}

void c_ui_main_menu_interface::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    // Added first so that it is drawn behind every view, as the loading screen is added last to be
    // drawn over them.
    background = add_child(ctx, new c_ui_element_background(0.0f, 0.0f, backdrop_size, backdrop_size, centred,
                                                             backdrop, false));
    // Stays hidden over the title screen until show_view first opens another view.
    background->set_visible(false);
    default_view = add_child(ctx, new c_ui_main_menu_default_view);
    settings_view =
        add_child(ctx, new c_ui_main_menu_settings_view(0.0f, 0.0f, panel_width, panel_height, centred, {}));
    new_game_view = add_child(ctx, new c_ui_main_menu_new_game_view);
    base_chooser = add_child(ctx, new c_ui_mission_editor_location_selector(30, 32));
    base_chooser->set_title(ctx, localisation_get_text(594));
    addon_selector = add_child(ctx, new c_ui_env_mod_selector(0.0f, 0.0f, panel_width, panel_height, centred));
    // The view gets a pointer to the platform's file system, not to this interface.
    load_game_view = add_child(ctx, new c_ui_main_menu_load_game_view(&platform->file_system, 5, 6, 30));
    multiplayer_view = add_child(ctx, new c_ui_main_menu_multiplayer_view);
    joining_view = add_child(ctx, new c_ui_main_menu_multiplayer_joining_view);
    password_view = add_child(ctx, new c_ui_main_menu_multiplayer_password_view);
    community_links = add_child(ctx, new c_ui_main_menu_community_links(-links_margin, -links_margin, links_width,
                                                                        top_right));
    delete_save_dialog = add_child(ctx, new c_ui_element_confirm_cancel_dialog(localisation_get_text(595),
                                                                              localisation_get_text(596), 7, 30));
    // This dialog and the next push the same commands, 64 and 65, so a command alone does not tell
    // which of them was answered; current_view does.
    upload_dialog = add_child(ctx, make_dialog(543, 547, true, 64, 65));
    update_dialog = add_child(ctx, make_dialog(544, 548, true, 64, 65));
    cannot_upload_notice = add_child(ctx, make_dialog(346, 549, false, 0, 65));
    loading_screen = add_child(ctx, new c_ui_main_menu_loading_screen);
    upload_dialog->set_shown(false, true);
    update_dialog->set_shown(false, true);

    // Every view but the title screen starts hidden.
    for (mm_ui_element* view : {static_cast<mm_ui_element*>(settings_view), static_cast<mm_ui_element*>(base_chooser),
                                static_cast<mm_ui_element*>(addon_selector),
                                static_cast<mm_ui_element*>(multiplayer_view),
                                static_cast<mm_ui_element*>(joining_view), static_cast<mm_ui_element*>(password_view)})
        if (dynamic_cast<c_ui_element_view_container*>(view) == nullptr)
            view->set_visible(false);
    // Agrees with the shown flags of the title screen and the community links, which start true,
    // so the menu is consistent before the first show_view.
    current_view = view_default;
}

void c_ui_main_menu_interface::update(mm_platform& owner_platform, mm_ui_context& ctx)
{
    // The order is that of e_slide and not of the view numbers: settings comes before default
    // here. A new sliding panel needs an entry in both places and a line below that writes its y.
    const float targets[slide_count] = {
        current_view == view_settings ? 0.0f : sunk_offset,
        current_view == view_default ? 0.0f : sunk_offset,
        current_view == view_new_game ? 0.0f : sunk_offset,
        current_view == view_load_game ? 0.0f : sunk_offset,
        current_view == view_delete_confirmation ? 0.0f : sunk_offset,
    };
    // Each update covers a fifth of the remaining way: a panel leaving its place goes to -0.02,
    // then -0.036, toward -0.1. The offsets start at 0, so panels that are not current sink during
    // the first updates.
    for (uint32_t i = 0; i < slide_count; ++i)
        slide_offsets[i] += (targets[i] - slide_offsets[i]) * 0.2f;
    settings_view->y = slide_offsets[slide_settings];
    default_view->y = slide_offsets[slide_default];
    // The links move with the title screen but keep their margin to the top edge: -0.05 in place
    // and -0.15 when sunk.
    community_links->y = slide_offsets[slide_default] - links_margin;
    new_game_view->y = slide_offsets[slide_new_game];
    load_game_view->y = slide_offsets[slide_load_game];
    delete_save_dialog->y = slide_offsets[slide_delete_confirmation];
    // Comes last so that the children update with the places just written.
    c_ui_element_composite_ext::update(owner_platform, ctx);
}

void c_ui_main_menu_interface::show_view(mm_ui_context& ctx, c_application_data& data, uint32_t view,
                                         mm_platform* addon_platform)
{
    // Rejected before anything is written, so the current view and its panels stay as they were.
    if (view >= view_count)
        return;
    current_view = view;

    // The title screen and the links fade themselves: their own update reads this flag, so setting
    // it is enough.
    default_view->shown = view == view_default;
    community_links->shown = view == view_default;

    // settings_shown still holds the state from the previous call here, so the refresh runs only
    // on entering the settings and not when the view is shown again while open. It must stay above
    // the assignment that follows.
    if (view == view_settings && !settings_shown)
        refresh_settings_tabs(ctx, data);
    settings_shown = view == view_settings;
    show_panel(settings_view, settings_shown);

    // Each panel compares the view with its own number, so at most one of them is told to show and
    // all the others to hide. A new view needs its line here, or it would never open or close.
    show_panel(new_game_view, view == view_new_game);
    show_panel(base_chooser, view == view_base_chooser);
    show_panel(addon_selector, view == view_addons);
    // Set through its own flag, as with the title screen, and not through show_panel.
    load_game_view->shown = view == view_load_game;
    show_panel(multiplayer_view, view == view_multiplayer);
    show_panel(joining_view, view == view_joining);
    show_panel(delete_save_dialog, view == view_delete_confirmation);
    show_panel(password_view, view == view_password);
    show_panel(upload_dialog, view == view_upload_confirmation);
    show_panel(update_dialog, view == view_update_confirmation);
    show_panel(cannot_upload_notice, view == view_message);
    show_panel(loading_screen, view == view_loading);

    if (view == view_addons)
    {
        // Without a platform from the caller, the one given to the constructor is used.
        mm_platform* addons_from = addon_platform != nullptr ? addon_platform : platform;
        addon_selector->refresh_list(*addons_from, ctx, false);
    }
    // The multiplayer screen's lists start with their search texts cleared.
    if (view == view_multiplayer)
        multiplayer_view->clear_filters(ctx);
    // The preview is taken from the save selected at this moment, so the selection must be made
    // before the confirmation opens.
    if (view == view_delete_confirmation)
        delete_save_dialog->set_preview(ctx, load_game_view->selected_save());

    if (view != view_default)
    {
        // Undoes the hiding done by init. Going back to the title screen clears only the shown
        // flag and leaves the backdrop visible.
        background->set_visible(true);
        background->shown = 1;
    }
    else
        background->shown = 0;
}

// Called by show_view on entering the settings; a settings view without an audio tab is left
// alone.
void c_ui_main_menu_interface::refresh_settings_tabs(mm_ui_context&, c_application_data& data)
{
    // The graphics, controls and general tabs join this refresh with the settings view's
    // own build; the audio tab writes its sliders into the settings.
    if (settings_view->audio != nullptr)
        settings_view->audio->store_to_settings(data);
}
