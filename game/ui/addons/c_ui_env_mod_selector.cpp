/*
 * Runs the addon chooser: init lays out the heading, the tabbed list, the row of buttons and the
 * search box, and update then drives the search and takes in Workshop items. refresh_list starts a
 * Workshop query and can rescan the folders, while toggle_all, the collectors and write_selection
 * work on the enabled flags kept in the entries. Sorting, toggling and clicked_entry act on
 * list->current_tab, so that index is state shared by nearly every operation. The typed text,
 * sort_mode and previous_sort_mode together decide how a tab is ordered and which mode returns
 * when a search ends.
 */
#include "game/ui/addons/c_ui_env_mod_selector.h"

#include "engine/platform/mm_platform.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_list_container.h"
#include "engine/ui/widgets/containers/c_ui_element_scroll_container.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox_content.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_loading_icon.h"
#include "game/services/c_application_data.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"

namespace
{

// The list's height in init leaves out the same 0.14, so the two have to change together.
constexpr float button_diameter = 0.14f;
constexpr float tooltip_width = 0.42f;
// These ids are looked up in the localisation table for the button tooltips.
constexpr uint32_t text_back = 555;
constexpr uint32_t text_toggle_all = 623;
constexpr uint32_t text_group_active = 2036;
constexpr uint32_t text_group_a_to_z = 793;
constexpr uint32_t text_group_date = 2037;

c_ui_element_point_button* make_button(mm_ui_context& ctx, c_ui_env_mod_selector& selector, float x,
                                       const char* sprite, uint32_t text_id, uint32_t command)
{
    return selector.add_child(ctx, ui_make_icon_button_with_tooltip(ctx, 6, x, 0.0f, mm_string(sprite),
                                                                    localisation_get_text(text_id), 0, command,
                                                                    tooltip_width, button_diameter));
}

} // namespace

c_ui_env_mod_selector::c_ui_env_mod_selector(float x_offset, float y_offset, float box_width, float box_height,
                                             uint32_t anchor_kind, uint32_t back, uint32_t select, uint32_t toggle,
                                             uint32_t toggle_all)
    : back_command(back), select_command(select), toggle_command(toggle), toggle_all_command(toggle_all)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = anchor_kind;
}

void c_ui_env_mod_selector::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    const float w = width;
    const float h = height;
    heading = add_child(ctx, new c_ui_element_heading(w, mm_string("Addons"), 0.0006f, 0.1f));
    const float heading_height = heading->height;
    loading_icon = add_child(ctx, new c_ui_element_loading_icon(0.0f, 0.15f - heading_height, 0.075f, 2));
    // The list takes what is left between the heading and the button row. With a height of 1.0 and
    // a heading of 0.1 it gets 1.0 - 0.1 - 0.14 - 0.025 = 0.735.
    list = add_child(ctx, new playlist_list(0.0f, -heading_height, 0.5f * w, h - heading_height - 0.14f - 0.025f, 0,
                                            toggle_all_command));
    back_button = make_button(ctx, *this, 0.0f, "arrow_left", text_back, back_command);
    toggle_all_button = make_button(ctx, *this, 0.2f, "activate", text_toggle_all, toggle_all_command);
    // The three grouping buttons carry command 0, because on_child_click tells them apart by
    // pointer and the owner has nothing to handle.
    group_enabled_button = make_button(ctx, *this, 0.4f, "group_none", text_group_active, 0);
    group_name_button = make_button(ctx, *this, 0.6f, "group_atoz", text_group_a_to_z, 0);
    if (c_ui_element_icon* icon = group_name_button->icon)
    {
        icon->set_size(ctx, icon->width * 1.5f, icon->height * 1.5f);
        icon->anchor = 4;
        icon->x = 0.0f;
        icon->y = 0.0f;
    }
    group_date_button = make_button(ctx, *this, 0.8f, "group_category", text_group_date, 0);
    search_box = add_child(ctx, new c_ui_element_editbox(1.0f, 0.0375f, 0.5f * w, 0.075f, 6, mm_string(), 0));
}

void c_ui_env_mod_selector::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_view_container::update(platform, ctx);
    // A query that failed answers nothing: once the handler holds no query, none is pending.
    if (query_pending && workshop_query.query_handle == c_steam_ugc_query_handler::no_query)
        query_pending = false;
    if (list != nullptr && search_box != nullptr)
    {
        // The box is compared in its search form, so a text of punctuation alone counts as empty
        // and starts no search.
        const mm_string typed = env_mod_search_form(search_box->get_text());
        // The step also runs with an empty box while still in search mode; otherwise clearing the
        // box would never end the search.
        if (!typed.empty() || sort_mode == sort_by_search)
        {
            if (sort_mode != sort_by_search)
            {
                // Remembered so that clearing the box can bring this mode back.
                previous_sort_mode = sort_mode;
                sort_mode = sort_by_search;
                // This sort is needed even though a changed text sorts again below. After a
                // grouping button emptied the box, search_text still holds the old search, and
                // typing that same text again gives no change to react to.
                sort_current_tab(ctx);
            }
            if (!typed.equals(search_text))
            {
                search_text = typed;
                if (!search_text.empty())
                    sort_current_tab(ctx);
                else if (sort_mode != previous_sort_mode || sort_mode == sort_by_enabled)
                {
                    // The two modes are swapped. A search begun from sort_by_name has mode 2 and
                    // previous 0; clearing the box leaves mode 0 and previous 2, and the tab is
                    // sorted by name again.
                    const uint32_t before = previous_sort_mode;
                    previous_sort_mode = sort_mode;
                    sort_mode = before;
                    sort_current_tab(ctx);
                }
            }
        }
    }
    // The query's answer is handed neither the file system nor the UI context, so its items wait
    // in the queue until this point, where both are at hand.
    if (!pending_workshop_items.empty())
        add_pending_workshop_items(platform.file_system, ctx);
    if (loading_icon != nullptr)
        loading_icon->set_alpha(ctx, query_pending ? effective_alpha() : 0);
}

void c_ui_env_mod_selector::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender, uint32_t)
{
    if (sender == nullptr || (sender != group_enabled_button && sender != group_name_button &&
                              sender != group_date_button))
        return;
    // The box is emptied before the mode changes; with text left in it, the next update would
    // switch straight back to the search.
    if (search_box != nullptr && search_box->content != nullptr)
        search_box->content->set_text(ctx, mm_string());
    if (sender == group_enabled_button)
    {
        // Set here and not through set_sort_mode, which does nothing for an unchanged mode.
        // Entries may have been switched since the last sort, so a second click has to sort again.
        previous_sort_mode = sort_mode;
        sort_mode = sort_by_enabled;
        sort_current_tab(ctx);
    }
    else
        set_sort_mode(ctx, sender == group_name_button ? sort_by_name : sort_by_date);
}

void c_ui_env_mod_selector::set_sort_mode(mm_ui_context& ctx, uint32_t mode)
{
    if (sort_mode == mode)
        return;
    previous_sort_mode = sort_mode;
    sort_mode = mode;
    sort_current_tab(ctx);
}

void c_ui_env_mod_selector::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    // Before init these are all null, and the two panel pointers are also null while no property
    // panel is shown, hence the test in the loop.
    c_ui_element_composite_ext* parts[] = {heading,           back_button,         toggle_all_button,
                                           search_box,        group_enabled_button, group_name_button,
                                           group_date_button, list,                 shown_panel_scroll,
                                           shown_panel_list};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
    if (loading_icon != nullptr)
        loading_icon->set_alpha(ctx, query_pending ? value : 0);
}

void c_ui_env_mod_selector::refresh_list(mm_platform& platform, mm_ui_context& ctx, bool rescan)
{
    if (list == nullptr)
        return;
    list->set_shown(true, true);
    // An earlier query is given up before the new one is sent through the same handler.
    workshop_query.release_query();
    ugc_query_parameters parameters;
    parameters.subscribed = 1;
    parameters.required_tags.push_back(mm_string("Mission"));
    parameters.required_tags.push_back(mm_string("Environment Mod"));
    query_pending = true;
    workshop_query.send_query(parameters, &c_ui_env_mod_selector::on_workshop_query_completed, this, 1);
    if (rescan)
    {
        // Saved addons come from the user data store (4) and start disabled; official ones come
        // from the game's data (1) and start enabled. Without a rescan the entries of both tabs
        // stay as they are and are only sorted.
        const mm_string folder("data/missions");
        scan_folder(platform.file_system, ctx, folder, 4, tab_saved, false);
        scan_folder(platform.file_system, ctx, folder, 1, tab_official, true);
    }
    // sort_current_tab knows only the current tab, so each tab is made current in turn and the
    // player's tab is put back afterwards. The index is written directly because show_tab would
    // also animate the pages.
    const uint32_t current = list->current_tab;
    for (uint32_t tab : {tab_saved, tab_official, tab_workshop})
    {
        list->current_tab = tab;
        sort_current_tab(ctx);
    }
    list->current_tab = current;
}

void c_ui_env_mod_selector::toggle_all(mm_ui_context& ctx)
{
    if (list == nullptr)
        return;
    mm_queue<env_mod_addon_choice> enabled;
    // True when the current tab has no enabled, loaded entry. With one of three entries on it is
    // false and all three go off; the next call finds none on and enables all three.
    const bool none_enabled = collect_enabled_addons(enabled, false);
    for (c_ui_element_composite_ext* item : list->tabs[list->current_tab]->entries->items)
    {
        // The cast relies on the tab's list holding nothing but playlist entries, as do the casts
        // in the collectors. Entries hidden by a search are switched too.
        auto* entry = static_cast<playlist_list::playlist*>(item);
        entry->enabled = none_enabled;
        entry->refresh(ctx);
    }
}

bool c_ui_env_mod_selector::collect_enabled_addons(mm_queue<env_mod_addon_choice>& out, bool all_tabs)
{
    out.clear();
    if (list == nullptr)
        return true;
    // This order is the order of the result. It differs from the numeric order of the tab
    // constants, so a loop over the indices would change it.
    for (uint32_t tab : {tab_official, tab_saved, tab_workshop})
    {
        if (!all_tabs && tab != list->current_tab)
            continue;
        for (c_ui_element_composite_ext* item : list->tabs[tab]->entries->items)
            append_enabled_addon(out, *static_cast<playlist_list::playlist*>(item));
    }
    return out.empty();
}

bool c_ui_env_mod_selector::collect_disabled_addons(mm_queue<mm_string>& out)
{
    out.clear();
    if (list == nullptr)
        return true;
    for (uint32_t tab : {tab_official, tab_saved, tab_workshop})
        for (c_ui_element_composite_ext* item : list->tabs[tab]->entries->items)
        {
            // Entries whose playlist could not be read are left out, whatever their switch says.
            const auto* entry = static_cast<const playlist_list::playlist*>(item);
            if (!entry->enabled && entry->is_known())
                out.push_back(entry->resolved_path());
        }
    return out.empty();
}

void c_ui_env_mod_selector::write_selection(c_application_data& data)
{
    // Collected from all tabs, not just the current one. The playlists are then built from this
    // queue, so both hold the same addons in the same order, and both end empty when nothing is
    // enabled.
    collect_enabled_addons(data.addon_property_values, true);
    data.new_game_playlists.clear();
    for (const env_mod_addon_choice& choice : data.addon_property_values)
    {
        c_new_game_playlist chosen;
        // The playlist's name carries the addon's folder path, not the name shown in the list.
        chosen.name = choice.path;
        data.new_game_playlists.push_back(chosen);
    }
}

c_ui_env_mod_selector::playlist_list::playlist* c_ui_env_mod_selector::clicked_entry() const
{
    if (list == nullptr)
        return nullptr;
    // Each tab's list remembers its own clicked entry, so the answer changes with the current tab.
    return list->tabs[list->current_tab]->entries->clicked_entry;
}

mm_string env_mod_search_form(const mm_string& text)
{
    // Lowering comes first, because the kept set has no capitals and would drop them. "Co-op
    // Map_2" becomes "coop map2".
    return text.to_lower().keep_chars("abcdefghijklmnopqrstuvwxyz0123456789 ");
}
