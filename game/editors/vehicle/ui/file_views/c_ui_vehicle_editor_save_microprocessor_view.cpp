/*
 * Runs a panel of two tabs that share one rectangle, with one of them shown at a time. refresh
 * fills the saved tab at once from the user's files, while the Workshop tab fills later: the
 * query's callback queues published records in workshop_results, and update turns them into rows.
 * The queue is there because the callback gets no UI context to build widgets with. The query
 * keeps a raw pointer to this view, so release ends it before anything it writes to is cleared.
 */
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_save_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/file_views/file_grid_listing_merge.h"
#include "game/editors/vehicle/ui/file_views/file_view_tab_buttons.h"
#include "game/editors/vehicle/ui/file_views/file_view_workshop_query.h"
#include "game/logic/microcontroller_workshop_tags.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

using view_t = c_ui_vehicle_editor_save_microprocessor_view;

constexpr uint32_t top_left = 0;
constexpr uint32_t centre = 4;
constexpr uint32_t bottom_left = 6;
// Taken from the load view, so a change of its sizes changes this panel as well.
constexpr float view_width = c_ui_vehicle_editor_load_vehicle_view::view_width;
constexpr float view_height = c_ui_vehicle_editor_load_vehicle_view::view_height;
constexpr float tab_row_height = c_ui_vehicle_editor_load_vehicle_view::tab_row_height;
constexpr float tab_height = c_ui_vehicle_editor_load_vehicle_view::tab_height;

} // namespace

c_ui_vehicle_editor_save_microprocessor_view::c_ui_vehicle_editor_save_microprocessor_view(mm_file_system* files)
    : file_system(files)
{
    anchor = centre;
}

void c_ui_vehicle_editor_save_microprocessor_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    width = view_width;
    height = view_height;
    set_shown(false, true);
    tab_buttons = add_child(ctx, new c_ui_element_tab_button_group(0.0f, 0.0f, view_width, tab_row_height, top_left));
    // Added in the order of tab_saved_index and tab_workshop_index, since show_tab selects a
    // button by that same index. The view itself goes along as the callbacks' user data.
    file_view_add_tab_button(ctx, *tab_buttons, 608, &on_saved_tab_pressed, this);
    file_view_add_tab_button(ctx, *tab_buttons, 609, &on_workshop_tab_pressed, this);
    tab_saved = add_child(ctx, new tab(0.0f, -tab_row_height, view_width, tab_height, localisation_get_text(795),
                                       file_system));
    tab_workshop = add_child(ctx, new list_tab(0.0f, -tab_row_height, view_width, tab_height,
                                               localisation_get_text(798), file_system));
    // Made last, so apply_alpha can take a non-null back_button as the sign that the other parts
    // exist too.
    back_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                  localisation_get_text(555), 0, back_command, 0.42f,
                                                                  0.14f));
    // Comes after the buttons and tabs are made: before that, show_tab would do no more than store
    // the index.
    show_tab(tab_saved_index);
}

void c_ui_vehicle_editor_save_microprocessor_view::release(mm_ui_context& ctx)
{
    // An answer that arrived later would append to workshop_results and write to the Workshop
    // tab's loading flag, so the query ends before both go.
    file_view_end_workshop_query(workshop_query);
    workshop_results.clear();
    c_ui_element_view_container::release(ctx);
    // The query callback, refresh and add_workshop_items test these pointers before they use a
    // tab.
    tab_saved = nullptr;
    tab_workshop = nullptr;
}

void c_ui_vehicle_editor_save_microprocessor_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // Rows for pages that came in since the last update are made here, where a UI context is at
    // hand.
    add_workshop_items(ctx);
}

void c_ui_vehicle_editor_save_microprocessor_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    if (back_button == nullptr || value == applied_alpha)
        return;
    applied_alpha = value;
    tab_buttons->set_alpha(ctx, value);
    tab_saved->set_alpha(ctx, value);
    tab_workshop->set_alpha(ctx, value);
    back_button->set_alpha(ctx, value);
}

void c_ui_vehicle_editor_save_microprocessor_view::refresh(mm_ui_context& ctx)
{
    // With either one null nothing happens at all: the Workshop list keeps its rows and no query
    // is sent.
    if (file_system == nullptr || tab_saved == nullptr)
        return;
    mm_queue<c_file_directory_entry> saved;
    // The folder is named without a trailing slash for the listing and with one for the merge
    // below.
    user_directory_list(*file_system, saved, mm_string("xml"), false, false, u"data/microprocessors");
    file_grid_merge_listing(ctx, *tab_saved->grid, saved,
                            {mm_string("data/microprocessors/"), file_grid_naming_base, true, mm_file_root_user_data});
    tab_saved->arrange(ctx);

    tab_workshop->clear_rows(ctx);
    // The answers of an earlier query belong to the rows just dropped.
    workshop_results.clear();
    ugc_query_parameters parameters;
    microcontroller_workshop_tags_fill(parameters.required_tags);
    parameters.subscribed = 0;
    parameters.filter_locally = true;
    // Sent after the rows and the queue are emptied, because its answers go into that same queue
    // and clearing it afterwards could drop them.
    file_view_send_workshop_query(workshop_query, parameters, tab_workshop->loading, &on_workshop_query_results, this);
}

// Index 1 selects the second button, hides the saved tab and shows the Workshop tab. An index that
// is neither constant would hide both. The null tests let the index be stored before init has made
// the children.
void c_ui_vehicle_editor_save_microprocessor_view::show_tab(uint32_t index)
{
    current_tab = index;
    if (tab_buttons != nullptr)
        file_view_select_tab_button(*tab_buttons, index);
    if (tab_saved != nullptr)
        tab_saved->set_shown(index == tab_saved_index, false);
    if (tab_workshop != nullptr)
        tab_workshop->set_shown(index == tab_workshop_index, false);
}

void c_ui_vehicle_editor_save_microprocessor_view::on_saved_tab_pressed(mm_ui_context&, void* view)
{
    // The cast relies on init having registered the button with a pointer to this view class.
    static_cast<view_t*>(view)->show_tab(tab_saved_index);
}

void c_ui_vehicle_editor_save_microprocessor_view::on_workshop_tab_pressed(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->show_tab(tab_workshop_index);
}

void c_ui_vehicle_editor_save_microprocessor_view::on_workshop_query_results(
    const mm_queue<workshop_item_details>& results, void* view)
{
    if (view == nullptr)
        return;
    auto& self = *static_cast<view_t*>(view);
    // Records are queued even when the Workshop tab is null; the tab is needed just for its
    // loading flag.
    workshop_published_records_append(results, self.workshop_results);
    if (self.tab_workshop != nullptr)
        file_view_workshop_page_taken(self.workshop_query, self.tab_workshop->loading);
}

void c_ui_vehicle_editor_save_microprocessor_view::add_workshop_items(mm_ui_context& ctx)
{
    // The tab empties the queue once its list exists; without a tab the records stay where they
    // are.
    if (tab_workshop != nullptr)
        tab_workshop->add_published_rows(ctx, workshop_results);
}
