/*
 * Builds the vehicle editor's panels and dialogs and decides from one view number which of them
 * are on screen. init creates them once; show_view then shows, hides or relabels them. The members
 * view and previous_view are shared state: file_of_previous_view and show_previous_view use them
 * to find where a dialog was raised. Message and success wording comes from the two tables by view
 * number, and message_text also uses up the lists of missing and overlapping components as it
 * prints them.
 */
#include "game/editors/vehicle/ui/c_ui_vehicle_editor_interface.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/ui_give_keyboard.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog.h"
#include "engine/ui/widgets/popups/c_ui_element_confirm_cancel_dialog_basic.h"
#include "engine/ui/widgets/popups/c_ui_help_popup_container.h"
#include "engine/ui/widgets/visuals/c_ui_element_background.h"
#include "engine/ui/widgets/visuals/c_ui_element_rounded_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_chooser.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_dragged.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_element_save_new_file_dialog.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_loading_screen.h"
#include "game/editors/vehicle/ui/dialogs/c_ui_vehicle_editor_measurements.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_vehicle_view.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_bottom_toolbar.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_paint_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_make_selection.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_settings_box.h"
#include "game/editors/vehicle/ui/toolshelves/c_ui_vehicle_editor_toolshelf_logic_mode.h"
#include "game/editors/vehicle/ui/workshop/c_ui_custom_thumbnail_picker_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_chooser_view.h"
#include "game/editors/vehicle/ui/workshop/c_ui_vehicle_editor_workshop_view.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"

#include <cstdio>

namespace
{
constexpr uint32_t anchor_middle_left = 3;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t anchor_middle_right = 5;
constexpr uint32_t anchor_bottom_left = 6;
constexpr uint32_t anchor_bottom_right = 8;
constexpr mm_color8 panel_color{22, 22, 20, 235};
constexpr mm_color8 title_red{220, 0, 0, 255};
constexpr mm_color8 title_orange{192, 120, 86, 255};
constexpr mm_color8 title_green{60, 244, 130, 255};
constexpr mm_color8 light_text{230, 230, 230, 255};
// The editor's UI commands the root's dialogs and views raise.
constexpr uint32_t command_new_file = 4;
constexpr uint32_t command_name_confirmed = 5;
constexpr uint32_t command_select_save_file = 6;
constexpr uint32_t command_export_confirmed = 7;
constexpr uint32_t command_confirm_overwrite = 8;
constexpr uint32_t command_ask_delete_file = 9;
constexpr uint32_t command_confirm_delete_file = 10;
constexpr uint32_t command_load_selected_vehicle = 11;
constexpr uint32_t command_close_dialog = 12;
constexpr uint32_t command_close_message = 13;
constexpr uint32_t command_ask_overwrite_workshop_item = 15;
constexpr uint32_t command_workshop_update_item = 17;
constexpr uint32_t command_back_to_workshop_chooser = 20;
constexpr uint32_t command_workshop_upload = 21;
constexpr uint32_t command_back_to_workshop_view = 22;
constexpr uint32_t command_choose_thumbnail = 24;
constexpr uint32_t command_clear_vehicle = 26;
constexpr uint32_t command_open_microcontroller_editor = 99;
constexpr uint32_t command_cancel_open_microcontroller = 100;
constexpr uint32_t command_spawn_vehicle_confirmed = 139;
// A model export is named with these only.
constexpr const char* export_name_characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _";
constexpr uint32_t built_in_colour_columns = 2;

// One row for each message view, with the localisation ids of its title and body. A view accepted
// by is_message_view needs a row here, or its dialog comes up with empty texts.
struct message_texts
{
    int32_t view;
    uint32_t title;
    uint32_t text;
};
// View 20's text depends on the islands setting; 25 and 26 append their list.
constexpr message_texts message_table[] = {
    {10, 349, 753}, {12, 349, 755}, {20, 746, 750}, {21, 746, 752}, {22, 757, 758}, {23, 757, 759},
    {24, 757, 760}, {25, 711, 766}, {26, 350, 767}, {27, 349, 761}, {28, 349, 762}, {29, 349, 764},
    {30, 349, 763}, {33, 349, 765},
};
// Used by message_text in place of the table's text when the game mode unlocks all islands.
constexpr uint32_t text_too_large_any_island = 751;

// The same layout for the views that dialog_success shows. These are not message views, so
// is_modal_view has to list them itself, as it does with 11, 13 and 18.
struct success_texts
{
    int32_t view;
    uint32_t title;
    uint32_t text;
};
constexpr success_texts success_table[] = {{11, 776, 777}, {13, 780, 781}, {18, 784, 786}};

// Null for a view without a row, which message_title and message_text turn into an empty string.
const message_texts* find_message(int32_t view)
{
    for (const message_texts& entry : message_table)
        if (entry.view == view)
            return &entry;
    return nullptr;
}
}

// Only the platform pointer is stored here. The child panels need a UI context, so they are made
// in init.
c_ui_vehicle_editor_interface::c_ui_vehicle_editor_interface(mm_platform* platform)
    : c_ui_element_composite_ext(0.0f, 0.0f, -1.0f, -1.0f, anchor_centre, mm_color8{0, 0, 0, 0}), context(platform)
{
}

void c_ui_vehicle_editor_interface::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    // Stays null without a platform, and the file views are then built with a null file system.
    mm_file_system* files = context != nullptr ? &context->file_system : nullptr;
    // Adds a plain confirm dialog from two localisation ids. `cancel` chooses whether it offers a
    // cancel button, and the two commands are the ones for confirming and cancelling.
    auto basic = [&](uint32_t title, uint32_t text, bool cancel, uint32_t confirm_command, uint32_t cancel_command) {
        return add_child(ctx, new c_ui_element_confirm_cancel_dialog_basic(localisation_get_text(title),
                                                                           localisation_get_text(text), cancel, true,
                                                                           confirm_command, cancel_command));
    };

    help_popup_container = add_child(ctx, new c_ui_help_popup_container(0.01f, 0.14f, 0.8f, 0.4f));
    help_popup_container->anchor = anchor_bottom_left;
    // Drawn under every other panel.
    paint_box = add_child_ordered(
        ctx, new c_ui_vehicle_editor_paint_box(0.0f, 0.0f, anchor_middle_left, built_in_colour_columns), true);
    marker_layer = add_child_ordered(
        ctx, new c_ui_element_composite_ext(0.0f, 0.0f, 0.0f, 0.0f, anchor_centre, mm_color8{0, 0, 0, 0}), true);
    logic_toolshelf = add_child(ctx, new c_ui_vehicle_editor_toolshelf_logic_mode);
    selection_toolshelf = add_child(ctx, new c_ui_vehicle_editor_selection_grid_toolshelf_make_selection);
    clipboard_toolshelf = add_child(ctx, new c_ui_vehicle_editor_selection_grid_toolshelf_on_clipboard);
    settings_box = add_child(ctx, new c_ui_vehicle_editor_settings_box(0.0f, 0.0f, anchor_middle_right));
    top_toolbar = add_child(ctx, new c_ui_vehicle_editor_top_toolbar);
    // This constructor takes no placement, so the position, size and anchor are written to the
    // fields before the element is added.
    auto* made_measurements = new c_ui_vehicle_editor_measurements;
    made_measurements->x = -0.01f;
    made_measurements->y = 0.15f;
    made_measurements->width = 0.7f;
    made_measurements->height = 0.075f;
    made_measurements->anchor = anchor_bottom_right;
    measurements = add_child(ctx, made_measurements);
    bottom_toolbar = add_child(ctx, new c_ui_vehicle_editor_bottom_toolbar);
    // The same hotbar the toolbar holds, not a second one. The pointer lets show_view and
    // set_chooser_shown reach it directly, and it can be read only once the toolbar exists.
    hotbar = bottom_toolbar->hotbar;
    component_chooser = add_child(ctx, new c_ui_component_chooser);

    auto* backdrop = new c_ui_element_background(0.0f, 0.0f, 1000.0f, 1000.0f, anchor_centre, panel_color, false);
    backdrop->steps = 15;
    background = add_child(ctx, backdrop);
    dialog_edit_microcontroller =
        basic(730, 731, true, command_open_microcontroller_editor, command_cancel_open_microcontroller);
    load_vehicle_view = add_child(ctx, new c_ui_vehicle_editor_load_vehicle_view(
                                           files, command_load_selected_vehicle, command_ask_delete_file,
                                           command_close_dialog));
    save_vehicle_view = add_child(ctx, new c_ui_vehicle_editor_save_vehicle_view(
                                           files, command_select_save_file, command_new_file,
                                           command_ask_delete_file, command_close_dialog));
    dialog_vehicle_name = add_child(
        ctx, new c_ui_element_save_new_file_dialog(localisation_get_text(734).concat_c_string(":"),
                                                   command_name_confirmed, command_close_dialog));
    dialog_export_model = add_child(
        ctx, new c_ui_element_save_new_file_dialog(localisation_get_text(735).concat_c_string(": "),
                                                   command_export_confirmed, command_close_dialog));
    // The export dialog is the same class as the vehicle name dialog, so its title is replaced
    // after it has been added; the title's present colour is passed back in to keep it.
    c_ui_element_confirm_cancel_dialog_basic::change_text(ctx, *dialog_export_model->title_text,
                                                          localisation_get_text(736),
                                                          dialog_export_model->title_text->color);
    dialog_export_model->name_editbox->content->allowed_chars = mm_string(export_name_characters);
    dialog_delete_vehicle = add_child(
        ctx, new c_ui_element_confirm_cancel_dialog(localisation_get_text(737), localisation_get_text(738),
                                                    command_confirm_delete_file, command_close_dialog));
    dialog_overwrite_vehicle = add_child(
        ctx, new c_ui_element_confirm_cancel_dialog(localisation_get_text(739), localisation_get_text(740),
                                                    command_confirm_overwrite, command_close_dialog));
    dialog_overwrite_vehicle->body_text->color = title_red;
    // update_color is given no colour, so the field has to be set before the call.
    dialog_overwrite_vehicle->body_text->update_color(ctx);
    dialog_clear_vehicle = basic(741, 742, true, command_clear_vehicle, command_close_dialog);
    workshop_chooser_view = add_child(
        ctx, new c_ui_vehicle_editor_workshop_chooser_view(command_ask_overwrite_workshop_item, command_close_dialog));
    // The view keeps the address of the context, so `ctx` must outlive its use there.
    workshop_chooser_view->ui_context = &ctx;
    dialog_overwrite_workshop = basic(739, 743, true, command_workshop_update_item, command_back_to_workshop_chooser);
    spawn_backdrop = add_child(ctx, new c_ui_element_rounded_rectangle(0.0f, 0.0f, 0.85f, 0.65f, anchor_centre,
                                                                       panel_color, mm_string("main_ui_circle")));
    dialog_spawn_vehicle = basic(1915, 1916, true, command_spawn_vehicle_confirmed, command_close_message);
    dialog_upload_vehicle = basic(744, 745, true, command_workshop_upload, command_back_to_workshop_view);
    // Texts 746 and 747 are only a start: show_view sets the title and body each time a message is
    // shown. There is nothing to cancel, hence false and command 0.
    dialog_message = basic(746, 747, false, command_close_message, 0);
    dialog_success = basic(748, 749, false, command_close_message, 0);
    workshop_view = add_child(ctx, new c_ui_vehicle_editor_workshop_view(files));
    loading_screen = add_child(ctx, new c_ui_vehicle_editor_loading_screen);
    component_dragged = add_child(ctx, new c_ui_component_dragged);
    thumbnail_picker = add_child(
        ctx, new c_ui_custom_thumbnail_picker_view(files, command_choose_thumbnail, command_close_dialog));
    // Comes last because show_view works on the members set above. It brings each panel into line
    // with the editing view even if `view` already holds that value.
    show_view(ctx, view_editing);
}

void c_ui_vehicle_editor_interface::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // Written on every update, so the 0.14 passed in init holds only until the first one.
    if (help_popup_container != nullptr)
        help_popup_container->y = 0.15f;
}

bool c_ui_vehicle_editor_interface::is_message_view() const
{
    // Reads the current `view` and takes no argument, so the answer changes as soon as show_view
    // stores a new one.
    return view == 10 || view == 12 || (view >= 20 && view <= 30) || view == 33;
}

bool c_ui_vehicle_editor_interface::is_modal_view(int32_t of_view) const
{
    // With the message views, the ranges cover 2 to 30 without a gap, plus 33 and 35; 31, 32 and
    // 34 are not modal.
    return is_message_view() || (of_view >= 2 && of_view <= 9) || of_view == 11 || (of_view >= 13 && of_view <= 19) ||
           of_view == 35;
}

void c_ui_vehicle_editor_interface::show_view(mm_ui_context& ctx, int32_t new_view)
{
    // Showing the same view again refreshes the panels but keeps previous_view. Going from 2 to 4
    // and then to 4 again still leaves 2 as the view to return to.
    if (new_view != view)
    {
        previous_view = view;
        view = new_view;
    }
    // Asked only after `view` is stored, because the message part of the test reads that member.
    const bool modal = is_modal_view(new_view);
    // The toolbars are hidden in view_none as well as behind a modal view.
    const bool bars = new_view != view_none && !modal;
    if (top_toolbar != nullptr)
        top_toolbar->set_shown(bars, false);
    if (bottom_toolbar != nullptr)
        bottom_toolbar->set_shown(bars, false);
    if (settings_box != nullptr)
        settings_box->set_expanded(bars);

    struct view_panel
    {
        c_ui_element_view_container* panel;
        int32_t shown_in;
    };
    // Each panel belongs to a single view and is hidden in the others, so one pass both closes the
    // old panel and opens the new one. Panels that need more than a plain show or hide are handled
    // below.
    const view_panel panels[] = {
        {dialog_edit_microcontroller, 19}, {load_vehicle_view, 2}, {save_vehicle_view, 3},
        {dialog_export_model, 17},         {dialog_vehicle_name, 5}, {workshop_view, 9},
        {loading_screen, 16},              {workshop_chooser_view, 8}, {dialog_overwrite_workshop, 14},
        {dialog_upload_vehicle, 15},       {dialog_clear_vehicle, 7},
    };
    for (const view_panel& entry : panels)
        if (entry.panel != nullptr)
            entry.panel->set_shown(view == entry.shown_in, false);
    if (thumbnail_picker != nullptr)
        thumbnail_picker->set_shown(view == 35, true);

    // Leaving the editing view closes the component chooser. Entering it does not open the chooser
    // again, which is up to set_chooser_shown.
    if (new_view != view_editing)
    {
        if (component_chooser != nullptr)
        {
            // Focus is released only when the chooser was open, so a change of view does not touch
            // the search box otherwise.
            if (component_chooser->shown != 0)
            {
                component_chooser->shown = 0;
                component_chooser->panel->search->release_focus(ctx);
            }
            component_chooser->set_alpha(ctx, 0);
        }
        if (hotbar != nullptr)
            hotbar->set_marked_slot(nullptr);
    }

    // Must follow the update of previous_view above, since the file is looked up in the view the
    // dialog was raised from.
    c_ui_element_file_thumbnail* file = file_of_previous_view();
    for (c_ui_element_confirm_cancel_dialog* dialog : {dialog_delete_vehicle, dialog_overwrite_vehicle})
    {
        if (dialog == nullptr)
            continue;
        // The delete dialog belongs to view 4 and the overwrite dialog to view 6; in any other
        // view both are hidden.
        const bool shown_here = view == (dialog == dialog_delete_vehicle ? 4 : 6);
        dialog->set_shown(shown_here, false);
        // Without a file the dialog keeps the picture it showed last.
        if (shown_here && file != nullptr)
            dialog->set_preview(ctx, file);
    }
    if (spawn_backdrop != nullptr)
        spawn_backdrop->set_visible(view == view_spawn_occupied);
    if (dialog_spawn_vehicle != nullptr)
        dialog_spawn_vehicle->set_shown(view == view_spawn_occupied, true);

    if (dialog_message != nullptr)
    {
        if (is_message_view())
        {
            // The two views that list components get an orange title, the other messages a red
            // one.
            const mm_color8 title_color =
                view == view_missing_components || view == view_overlapping_components ? title_orange : title_red;
            dialog_message->set_title(ctx, message_title(view), title_color);
            // message_text empties the component list it prints, so it is called just once for
            // each showing and its result goes straight into the dialog.
            dialog_message->set_text(ctx, message_text(view), light_text);
            dialog_message->set_shown(true, false);
        }
        else
            dialog_message->set_shown(false, false);
    }
    if (dialog_success != nullptr)
    {
        const success_texts* found = nullptr;
        for (const success_texts& entry : success_table)
            if (entry.view == view)
                found = &entry;
        // The texts are changed only for a success view, so the dialog keeps its last wording
        // while it is being hidden.
        if (found != nullptr)
        {
            dialog_success->set_title(ctx, localisation_get_text(found->title), title_green);
            dialog_success->set_text(ctx, localisation_get_text(found->text), light_text);
        }
        dialog_success->set_shown(found != nullptr, false);
    }
    // Entering a modal view sets both the visibility and `shown`; leaving one clears only `shown`
    // and does not touch the visibility here.
    if (background != nullptr)
    {
        if (modal)
        {
            background->set_visible(true);
            background->shown = 1;
        }
        else
            background->shown = 0;
    }
}

void c_ui_vehicle_editor_interface::show_previous_view(mm_ui_context& ctx)
{
    // Goes back a single step, not through a history: after 2, 4 and back to 2, previous_view
    // holds 4.
    switch (view)
    {
    case 4:
    // These two dialogs can be raised from more than one view, so they return to the recorded one.
    // The overwrite dialog, for instance, may follow the save list (3) or the name dialog (5).
    case 6:
        show_view(ctx, previous_view);
        return;
    case 5:
        show_view(ctx, 3);
        return;
    case view_overlapping_components:
        // The overlap message comes before the missing one. Missing components still waiting in
        // their list get their own message next, and as showing it empties the list, it does not
        // come up twice.
        show_view(ctx, missing_components.empty() ? view_editing : view_missing_components);
        return;
    case 35:
        show_view(ctx, 9);
        return;
    default:
        show_view(ctx, view_editing);
        return;
    }
}

// Finds the file that a delete or overwrite dialog is about. It returns null when the previous
// view offers no file, and show_view then leaves the dialog's picture alone.
c_ui_element_file_thumbnail* c_ui_vehicle_editor_interface::file_of_previous_view() const
{
    c_ui_element_file_grid* grid = nullptr;
    if (previous_view == 2 && load_vehicle_view != nullptr)
    {
        // The load view has a grid on each tab, so the current tab decides which one is searched.
        const auto* page = load_vehicle_view->tab_numbered(load_vehicle_view->current_tab);
        grid = page != nullptr ? page->grid : nullptr;
    }
    else if ((previous_view == 3 || previous_view == 5) && save_vehicle_view != nullptr)
        grid = save_vehicle_view->grid;
    if (grid == nullptr)
        return nullptr;
    // In views 2 and 3 the file is the clicked entry; the cast gives null when nothing is clicked
    // or the entry is not a file thumbnail.
    if (previous_view != 5)
        return dynamic_cast<c_ui_element_file_thumbnail*>(grid->clicked);
    if (dialog_vehicle_name == nullptr || dialog_vehicle_name->name_editbox == nullptr)
        return nullptr;
    // In view 5 the file is named by typing and not by a click, so it is searched by path: "rover"
    // becomes "data/vehicles/rover.xml".
    return grid->find_by_path(
        mm_string("data/vehicles/").concat(dialog_vehicle_name->name_editbox->get_text()).concat_c_string(".xml"));
}

void c_ui_vehicle_editor_interface::set_chooser_shown(mm_ui_context& ctx, bool shown)
{
    if (component_chooser == nullptr)
        return;
    // The keyboard moves only on a real change, so showing an open chooser again does not grab it
    // a second time.
    if (shown != (component_chooser->shown != 0))
    {
        component_chooser->shown = shown ? 1 : 0;
        c_ui_element_editbox* search = component_chooser->panel->search;
        if (shown)
            ui_give_keyboard(ctx, *search->content);
        else
            search->release_focus(ctx);
    }
    // The alpha and the hotbar mark are set even without a change, which brings them into line
    // with `shown` on each call.
    component_chooser->set_alpha(ctx, shown ? 255 : 0);
    if (hotbar != nullptr)
        hotbar->set_marked_slot(nullptr);
}

bool c_ui_vehicle_editor_interface::is_chooser_shown() const
{
    return component_chooser != nullptr && component_chooser->shown != 0;
}

// Enables the top toolbar's buttons, the listed settings toggles and the inventory button. Each
// level is tested for null, so it also works while parts of the interface are absent.
void c_ui_vehicle_editor_interface::enable_all_tools(mm_ui_context& ctx)
{
    if (top_toolbar != nullptr)
        for (c_ui_element_point_button* button : top_toolbar->buttons)
            if (button != nullptr)
                button->set_enabled(ctx, true);
    if (settings_box != nullptr && settings_box->settings_panel != nullptr)
    {
        auto* panel = settings_box->settings_panel;
        for (c_ui_element_point_button_toggle* toggle :
             {panel->symmetry_button, panel->section_plane_button, panel->camera_button, panel->centre_of_mass_button,
              panel->direction_arrows_button, panel->rotation_labels_button, panel->grid_lines_button,
              panel->world_view_button, panel->measurements_button, panel->editor_warnings_button})
            if (toggle != nullptr)
                toggle->set_enabled(ctx, true);
    }
    if (bottom_toolbar != nullptr)
    {
        if (bottom_toolbar->inventory_button != nullptr)
            bottom_toolbar->inventory_button->set_enabled(ctx, true);
        // The money display is refreshed along with the buttons, whether or not there is an
        // inventory button.
        bottom_toolbar->refresh_money_display(ctx);
    }
}

mm_string c_ui_vehicle_editor_interface::message_title(int32_t of_view) const
{
    const message_texts* found = find_message(of_view);
    return found != nullptr ? localisation_get_text(found->title) : mm_string();
}

// Not const, unlike message_title: for the two component views it takes the entries out of their
// list, so a second call gives the text without them.
mm_string c_ui_vehicle_editor_interface::message_text(int32_t of_view)
{
    const message_texts* found = find_message(of_view);
    if (found == nullptr)
        return mm_string();
    // Returns before the table's text is used, because this setting replaces the whole sentence
    // and appends nothing.
    if (of_view == view_too_large && game_settings_get_game_mode_settings().unlock_all_islands)
        return localisation_get_text(text_too_large_any_island);
    mm_string text = localisation_get_text(found->text);
    if (of_view == view_missing_components)
        text = text.concat(take_list_text(missing_components));
    else if (of_view == view_overlapping_components)
        text = text.concat(take_list_text(overlapping_components));
    return text;
}

// Turns a list into indented lines and empties it. An empty list gives an empty string, so the
// message then ends after its fixed text.
mm_string c_ui_vehicle_editor_interface::take_list_text(mm_queue<name_count>& list)
{
    list.sort([](const name_count& a, const name_count& b) {
        // Highest count first. Equal counts are reported as equal, so the comparison stays
        // consistent whichever way round a pair is passed.
        if (a.count == b.count)
            return sort_compare_equal;
        return a.count > b.count ? sort_compare_before : sort_compare_after;
    });
    // One entry over the limit is still printed, as an "others" line would take just as much room.
    // With a limit of N, N + 1 entries are all listed, while N + 2 give N lines and "and 2
    // others".
    const uint32_t shown = list.size() > listed_entries + 1 ? listed_entries : list.size();
    mm_string text;
    // Holds only the fixed words and one number of at most ten digits, well within 48 characters.
    // The name can be of any length and is therefore joined to the string separately.
    char line[48];
    for (uint32_t i = 0; i < shown; ++i)
    {
        std::snprintf(line, sizeof(line), "\n\t- %u x ", uint32_t(list.get(i).count));
        text = text.concat_c_string(line).concat(list.get(i).name);
    }
    if (shown < list.size())
    {
        std::snprintf(line, sizeof(line), "\n\tand %u others", list.size() - shown);
        text = text.concat_c_string(line);
    }
    // Cleared only after the remaining count has been taken from its size. The empty list also
    // tells show_previous_view that the missing components have been shown.
    list.clear();
    return text;
}
