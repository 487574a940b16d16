/*
 * Shows three pages of microcontroller files behind a row of tab buttons and fills them from user
 * folders and a Workshop query. init builds the children and refresh fills them, so refresh does
 * nothing until init has run. Folders are merged into the grids at once, whereas Workshop answers
 * arrive later: the callback queues them in `workshop_results`, and update turns the queue into
 * tiles. The query holds a bare pointer to this view, which is why release ends it before the
 * pages go.
 */
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_microprocessor_view_tab.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"
#include "game/editors/vehicle/ui/file_views/file_grid_listing_merge.h"
#include "game/editors/vehicle/ui/file_views/file_view_tab_buttons.h"
#include "game/editors/vehicle/ui/file_views/file_view_workshop_query.h"
#include "game/logic/microcontroller_workshop_tags.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

using view_t = c_ui_vehicle_editor_load_microprocessor_view;

constexpr uint32_t top_left = 0;
constexpr uint32_t centre = 4;
constexpr uint32_t bottom_left = 6;
// Taken from the vehicle view, so that both load panels keep one size. The page height works out
// as 1.8 - 0.095 - 0.14 - 0.05 = 1.515.
constexpr float view_width = c_ui_vehicle_editor_load_vehicle_view::view_width;
constexpr float view_height = c_ui_vehicle_editor_load_vehicle_view::view_height;
constexpr float tab_row_height = c_ui_vehicle_editor_load_vehicle_view::tab_row_height;
constexpr float tab_height = c_ui_vehicle_editor_load_vehicle_view::tab_height;

mm_queue<c_file_directory_entry> user_listing(mm_file_system& files, const char16_t* folder)
{
    mm_queue<c_file_directory_entry> listing;
    user_directory_list(files, listing, mm_string("xml"), false, false, folder);
    return listing;
}

} // namespace

// The select command is fixed here, where the vehicle view's tab takes it from its owner. A
// `remove` of 0 leaves the tiles without a delete button.
c_ui_vehicle_editor_load_microprocessor_view::tab::tab(float x_offset, float y_offset, float box_width,
                                                       float box_height, const mm_string& text, mm_file_system* files,
                                                       uint32_t remove)
    : c_ui_vehicle_editor_load_vehicle_view::tab(x_offset, y_offset, box_width, box_height, text, files,
                                                 view_t::select_command, remove)
{
}

c_ui_vehicle_editor_load_microprocessor_view::c_ui_vehicle_editor_load_microprocessor_view(mm_file_system* files)
    : file_system(files)
{
    anchor = centre;
}

void c_ui_vehicle_editor_load_microprocessor_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    width = view_width;
    height = view_height;
    tab_buttons = add_child(ctx, new c_ui_element_tab_button_group(0.0f, 0.0f, view_width, tab_row_height, top_left));
    // The buttons are added in the order of the tab numbers 0, 1 and 2, because select_tab passes
    // the number on unchanged as the button's position.
    file_view_add_tab_button(ctx, *tab_buttons, 608, &on_saved_tab_pressed, this);
    file_view_add_tab_button(ctx, *tab_buttons, 609, &on_workshop_tab_pressed, this);
    file_view_add_tab_button(ctx, *tab_buttons, 794, &on_backups_tab_pressed, this);
    auto make_tab = [&](uint32_t description, uint32_t remove) {
        // The offset of minus one row height puts the page below the tab buttons.
        return add_child(ctx, new tab(0.0f, -tab_row_height, view_width, tab_height,
                                      localisation_get_text(description), file_system, remove));
    };
    tab_saved = make_tab(795, delete_command);
    tab_workshop = make_tab(796, 0);
    tab_backups = make_tab(797, delete_command);
    back_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                  localisation_get_text(555), 0, back_command, 0.42f,
                                                                  0.14f));
    set_shown(false, true);
    // Runs last because select_tab skips pages that are still null; called earlier, it would leave
    // them all as they were made.
    select_tab(tab_saved_index);
}

void c_ui_vehicle_editor_load_microprocessor_view::release(mm_ui_context& ctx)
{
    file_view_end_workshop_query(workshop_query);
    workshop_results.clear();
    c_ui_element_view_container::release(ctx);
    // refresh, select_tab and the query callback test these pointers, so nulling them keeps those
    // methods away from pages that have been released.
    tab_saved = tab_workshop = tab_backups = nullptr;
}

void c_ui_vehicle_editor_load_microprocessor_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // The query callback gets no UI context and so cannot make tiles; it only queues records, and
    // they are shown from here.
    add_workshop_items(ctx);
}

void c_ui_vehicle_editor_load_microprocessor_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Before init there is nothing to fade, and the pages and the back button below are used
    // without a check of their own.
    if (tab_buttons == nullptr)
        return;
    tab_buttons->set_alpha(ctx, value);
    for (tab* page : {tab_saved, tab_workshop, tab_backups})
        page->set_alpha(ctx, value);
    back_button->set_alpha(ctx, value);
}

void c_ui_vehicle_editor_load_microprocessor_view::refresh(mm_ui_context& ctx)
{
    if (file_system == nullptr || tab_saved == nullptr)
        return;
    mm_file_system& files = *file_system;
    // Autosaves and saved designs share the first tab's grid, each with its own path prefix, so a
    // tile still leads to the right folder.
    mm_queue<c_file_directory_entry> autosaves = user_listing(files, u"data/microprocessors/tmp");
    file_grid_merge_listing(ctx, *tab_saved->grid, autosaves,
                            {mm_string("data/microprocessors/tmp/"), file_grid_naming_base, true,
                             mm_file_root_user_data});
    mm_queue<c_file_directory_entry> saved = user_listing(files, u"data/microprocessors");
    file_grid_merge_listing(ctx, *tab_saved->grid, saved,
                            {mm_string("data/microprocessors/"), file_grid_naming_base, true, mm_file_root_user_data});
    // Arranged once, after both listings are in the grid.
    tab_saved->arrange(ctx);
    // Unlike vehicle backups, microcontroller backups may be deleted.
    mm_queue<c_file_directory_entry> backups = user_listing(files, u"data/backups/microprocessors");
    file_grid_merge_listing(ctx, *tab_backups->grid, backups,
                            {mm_string("data/backups/microprocessors/"), file_grid_naming_autosave, true,
                             mm_file_root_user_data});
    tab_backups->arrange(ctx);

    // Items carry one of several spellings of the tag: they are matched here, not sent.
    ugc_query_parameters parameters;
    microcontroller_workshop_tags_fill(parameters.required_tags);
    parameters.subscribed = 1;
    parameters.filter_locally = true;
    // `tab_workshop` needs no check here: init makes it together with `tab_saved`, which was
    // tested at the top, and release nulls them together.
    file_view_send_workshop_query(workshop_query, parameters, tab_workshop->loading, &on_workshop_query_results, this);
}

void c_ui_vehicle_editor_load_microprocessor_view::select_tab(uint32_t index)
{
    current_tab = index;
    if (tab_buttons != nullptr)
        file_view_select_tab_button(*tab_buttons, index);
    // Each page is told its state, so the one that was open hides as the new one appears. For
    // index 1 the pages get false, true, false.
    for (uint32_t i : {tab_saved_index, tab_workshop_index, tab_backups_index})
        if (tab* page = tab_numbered(i))
            page->set_shown(i == index, false);
}

c_ui_vehicle_editor_load_microprocessor_view::tab*
c_ui_vehicle_editor_load_microprocessor_view::tab_numbered(uint32_t index) const
{
    switch (index)
    {
    case tab_saved_index: return tab_saved;
    case tab_workshop_index: return tab_workshop;
    case tab_backups_index: return tab_backups;
    default: return nullptr;
    }
}

// The `view` pointer is the `this` that init gave to the button. The cast from void* is unchecked,
// so nothing but this view type may be passed as user data.
void c_ui_vehicle_editor_load_microprocessor_view::on_saved_tab_pressed(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->select_tab(tab_saved_index);
}

void c_ui_vehicle_editor_load_microprocessor_view::on_workshop_tab_pressed(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->select_tab(tab_workshop_index);
}

void c_ui_vehicle_editor_load_microprocessor_view::on_backups_tab_pressed(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->select_tab(tab_backups_index);
}

void c_ui_vehicle_editor_load_microprocessor_view::on_workshop_query_results(
    const mm_queue<workshop_item_details>& results, void* view)
{
    if (view == nullptr)
        return;
    auto& self = *static_cast<view_t*>(view);
    // With the page gone the answer is dropped. Otherwise it goes into `workshop_results`, and the
    // next update shows it.
    if (self.tab_workshop != nullptr)
        self.tab_workshop->take_workshop_page(self.workshop_query, results, self.workshop_results);
}

void c_ui_vehicle_editor_load_microprocessor_view::add_workshop_items(mm_ui_context& ctx)
{
    // While the file system or the page is absent, queued records simply stay in
    // `workshop_results`.
    if (file_system != nullptr && tab_workshop != nullptr)
        tab_workshop->add_workshop_items(ctx, *file_system, workshop_results);
}
