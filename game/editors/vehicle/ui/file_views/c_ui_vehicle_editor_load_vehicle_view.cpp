/*
 * Fills four pages of vehicle files, three from folders and one from the Workshop, and keeps the
 * buttons, the pages and `current_tab` in step. One table drives init, giving each tab its texts,
 * click handler and delete rule. refresh reads the folders and merges them at once, while Workshop
 * answers come through a callback, wait in `workshop_results` and become tiles in update. Tab
 * numbers are not button positions, since the number 3 is skipped, so select_tab translates
 * between them.
 */
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_tab_button_group.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "game/editors/vehicle/ui/file_views/c_ui_vehicle_editor_load_vehicle_view_tab.h"
#include "game/editors/vehicle/ui/file_views/file_grid_listing_merge.h"
#include "game/editors/vehicle/ui/file_views/file_view_tab_buttons.h"
#include "game/editors/vehicle/ui/file_views/file_view_workshop_query.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

using view_t = c_ui_vehicle_editor_load_vehicle_view;

constexpr uint32_t top_left = 0;
constexpr uint32_t centre = 4;
constexpr uint32_t bottom_left = 6;

// A tab's button label and description, and whether its tiles may be deleted.
struct tab_layout
{
    // One of the view's tab numbers, not the row's place in the table; init uses it to choose the
    // member that keeps the page.
    uint32_t index;
    uint32_t label_text;
    uint32_t description_text;
    bool deletable;
    c_ui_element_button_base::click_callback_function on_press;
};

// The order of the rows is the order in which the buttons are added. Backups is tab number 4 but
// stands at button position 3, which select_tab counts on, so a row added or moved here needs a
// matching change there.
constexpr tab_layout tab_layouts[] = {
    {view_t::tab_saved_index, 608, 1377, true, &view_t::on_saved_tab_pressed},
    {view_t::tab_workshop_index, 541, 1378, true, &view_t::on_workshop_tab_pressed},
    {view_t::tab_presets_index, 1376, 1379, true, &view_t::on_presets_tab_pressed},
    {view_t::tab_backups_index, 794, 797, false, &view_t::on_backups_tab_pressed},
};

mm_queue<c_file_directory_entry> user_listing(mm_file_system& files, const char16_t* folder)
{
    mm_queue<c_file_directory_entry> listing;
    user_directory_list(files, listing, mm_string("xml"), false, false, folder);
    return listing;
}

} // namespace

// The owner supplies the commands, so the same panel can serve owners with different command
// numbers. init passes each page either `remove` or 0, so a `remove` of 0 turns deletion off on
// every tab.
c_ui_vehicle_editor_load_vehicle_view::c_ui_vehicle_editor_load_vehicle_view(mm_file_system* files, uint32_t select,
                                                                             uint32_t remove, uint32_t back)
    : file_system(files), select_command(select), delete_command(remove), back_command(back)
{
    anchor = centre;
}

void c_ui_vehicle_editor_load_vehicle_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    width = view_width;
    height = view_height;
    tab_buttons = add_child(ctx, new c_ui_element_tab_button_group(0.0f, 0.0f, view_width, tab_row_height, top_left));
    for (const tab_layout& layout : tab_layouts)
        file_view_add_tab_button(ctx, *tab_buttons, layout.label_text, layout.on_press, this);
    for (const tab_layout& layout : tab_layouts)
    {
        // The page's delete command is one part of the rule; refresh also gives each listing its
        // own flag, which is false for presets and backups.
        tab* page = add_child(ctx, new tab(0.0f, -tab_row_height, view_width, tab_height,
                                           localisation_get_text(layout.description_text), file_system,
                                           select_command, layout.deletable ? delete_command : 0));
        switch (layout.index)
        {
        case tab_saved_index: tab_saved = page; break;
        case tab_workshop_index: tab_workshop = page; break;
        case tab_presets_index: tab_presets = page; break;
        // Only the backups row gets here. A new row without a case of its own would overwrite this
        // pointer, and the real backups page would no longer be reachable through it.
        default: tab_backups = page; break;
        }
    }
    back_button = add_child(ctx, ui_make_icon_button_with_tooltip(ctx, bottom_left, 0.0f, 0.0f, mm_string("arrow_left"),
                                                                  localisation_get_text(555), 0, back_command, 0.42f,
                                                                  0.14f));
    set_shown(false, true);
    // Needs the buttons and pages made above, since select_tab passes over whatever is still null.
    select_tab(tab_saved_index);
}

void c_ui_vehicle_editor_load_vehicle_view::release(mm_ui_context& ctx)
{
    file_view_end_workshop_query(workshop_query);
    workshop_results.clear();
    c_ui_element_view_container::release(ctx);
    // Code that may run later, such as refresh or a tab change, takes null to mean that there is
    // no page.
    tab_saved = tab_workshop = tab_presets = tab_backups = nullptr;
}

void c_ui_vehicle_editor_load_vehicle_view::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // Tiles need the UI context, which the query callback does not receive, so the records it
    // queued are turned into tiles here.
    add_workshop_items(ctx);
}

void c_ui_vehicle_editor_load_vehicle_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Stands for all the children: the loops below use the pages and the back button unchecked.
    if (tab_buttons == nullptr)
        return;
    tab_buttons->set_alpha(ctx, value);
    for (tab* page : {tab_saved, tab_workshop, tab_presets, tab_backups})
        page->set_alpha(ctx, value);
    back_button->set_alpha(ctx, value);
}

void c_ui_vehicle_editor_load_vehicle_view::refresh(mm_ui_context& ctx)
{
    // Makes a call before init or after release harmless, and covers a view built without a file
    // system.
    if (file_system == nullptr || tab_saved == nullptr)
        return;
    mm_file_system& files = *file_system;
    mm_queue<c_file_directory_entry> autosaves = user_listing(files, u"data/vehicles/tmp");
    file_grid_merge_listing(ctx, *tab_saved->grid, autosaves,
                            {mm_string("data/vehicles/tmp/"), file_grid_naming_base, true, mm_file_root_user_data});

    send_workshop_query();

    mm_queue<c_file_directory_entry> presets;
    mm_string preset_folder;
    // Presets belong to the game's own data, so their folder is resolved against the rom root
    // instead of being listed as user data.
    file_resolve_path(mm_file_root_rom, mm_string("data/preset_vehicles_advanced"), preset_folder);
    file_directory_list(files, presets, mm_string("xml"), false, false, preset_folder.to_wstring());
    mm_queue<c_file_directory_entry> saved = user_listing(files, u"data/vehicles");
    mm_queue<c_file_directory_entry> backups = user_listing(files, u"data/backups/vehicles");

    // This grid already holds the autosaves merged above; the saved vehicles join them under a
    // different path prefix.
    file_grid_merge_listing(ctx, *tab_saved->grid, saved,
                            {mm_string("data/vehicles/"), file_grid_naming_base, true, mm_file_root_user_data});
    // The grid gets the unresolved path together with its root; the resolved folder serves the
    // listing only.
    file_grid_merge_listing(ctx, *tab_presets->grid, presets,
                            {mm_string("data/preset_vehicles_advanced/"), file_grid_naming_words, false,
                             mm_file_root_rom});
    file_grid_merge_listing(ctx, *tab_backups->grid, backups,
                            {mm_string("data/backups/vehicles/"), file_grid_naming_autosave, false,
                             mm_file_root_user_data});
    // The Workshop page is left out because no folder was merged into it here; its tiles come
    // later through add_workshop_items.
    for (tab* page : {tab_saved, tab_presets, tab_backups})
        page->arrange(ctx);
}

// Uses `tab_workshop` unchecked, so it may be called only while the pages exist, as refresh makes
// sure.
void c_ui_vehicle_editor_load_vehicle_view::send_workshop_query()
{
    ugc_query_parameters parameters;
    *parameters.required_tags.emplace_back() = mm_string("vehicle");
    parameters.subscribed = 1;
    // A single tag spelling is enough for vehicles, so the tag goes with the query, unlike in the
    // microcontroller view, which matches several spellings locally.
    parameters.filter_locally = false;
    file_view_send_workshop_query(workshop_query, parameters, tab_workshop->loading, &on_workshop_query_results, this);
}

void c_ui_vehicle_editor_load_vehicle_view::select_tab(uint32_t index)
{
    current_tab = index;
    // The editor selects tabs too: the highlighted button follows, so it never names
    // another tab than the one shown. Buttons stand in the order of the tab numbers.
    if (tab_buttons != nullptr)
        file_view_select_tab_button(*tab_buttons, index == tab_backups_index ? 3u : index);
    // Each page is set, so exactly one is left showing for a valid number. Index 4 selects button
    // 3 and gives the pages false, false, false, true.
    for (uint32_t i : {tab_saved_index, tab_workshop_index, tab_presets_index, tab_backups_index})
        if (tab* page = tab_numbered(i))
            page->set_shown(i == index, false);
}

c_ui_vehicle_editor_load_vehicle_view::tab* c_ui_vehicle_editor_load_vehicle_view::tab_numbered(uint32_t index) const
{
    switch (index)
    {
    case tab_saved_index: return tab_saved;
    case tab_workshop_index: return tab_workshop;
    case tab_presets_index: return tab_presets;
    case tab_backups_index: return tab_backups;
    default: return nullptr;
    }
}

// As in the other tab handlers, `view` is the `this` that init registered with the button, and the
// cast relies on that.
void c_ui_vehicle_editor_load_vehicle_view::on_saved_tab_pressed(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->select_tab(tab_saved_index);
}

void c_ui_vehicle_editor_load_vehicle_view::on_workshop_tab_pressed(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->select_tab(tab_workshop_index);
}

void c_ui_vehicle_editor_load_vehicle_view::on_presets_tab_pressed(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->select_tab(tab_presets_index);
}

void c_ui_vehicle_editor_load_vehicle_view::on_backups_tab_pressed(mm_ui_context&, void* view)
{
    static_cast<view_t*>(view)->select_tab(tab_backups_index);
}

void c_ui_vehicle_editor_load_vehicle_view::on_workshop_query_results(const mm_queue<workshop_item_details>& results,
                                                                      void* view)
{
    if (view == nullptr)
        return;
    auto& self = *static_cast<view_t*>(view);
    // A page of results has nowhere to go without the tab and is dropped; otherwise the tab adds
    // its installed items to the queue.
    if (self.tab_workshop != nullptr)
        self.tab_workshop->take_workshop_page(self.workshop_query, results, self.workshop_results);
}

void c_ui_vehicle_editor_load_vehicle_view::add_workshop_items(mm_ui_context& ctx)
{
    // Both are needed to build tiles; until then the queue is left untouched and a later update
    // tries again.
    if (file_system != nullptr && tab_workshop != nullptr)
        tab_workshop->add_workshop_items(ctx, *file_system, workshop_results);
}
