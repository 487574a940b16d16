/*
 * Fills the selector's tabs with addon entries, from folders in a store and from the results of a
 * Workshop query. Both ways end in add_or_update_entry, which accepts a folder only if it holds a
 * playlist.xml, finds or makes its entry and loads it again when the time stamp differs. The query
 * callback gets neither the file system nor a UI context, so it only queues what it found, and
 * add_pending_workshop_items makes the entries later. Laying out is left to the callers, once
 * after a whole batch.
 */
#include "game/ui/addons/c_ui_env_mod_selector.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/system/mm_log_output.h"
#include "engine/foundation/text/mm_log_text.h"
#include "engine/net/workshop/workshop_item_install.h"
#include "engine/templates/mm_file_directory_list.h"
#include "game/ui/addons/c_ui_env_mod_selector_playlist.h"
#include "game/ui/addons/c_ui_env_mod_selector_tab.h"
#include "game/world/addons/addon_folder_files.h"

#include <string>

namespace
{

// The entry of the tab with the folder under the store; null for none.
c_ui_env_mod_selector::playlist_list::playlist* find_entry(c_ui_env_mod_selector::playlist_list::tab& tab,
                                                           const mm_string& path, uint32_t kind)
{
    for (c_ui_element_composite_ext* item : tab.entries->items)
    {
        auto* entry = static_cast<c_ui_env_mod_selector::playlist_list::playlist*>(item);
        // The same relative path can exist in two stores, so the path alone does not identify an
        // entry.
        if (entry->path.equals(path) && entry->location_kind == kind)
            return entry;
    }
    return nullptr;
}

// The name after the last "/".
mm_string last_component(const std::u16string& path)
{
    // "mods/rain" gives "rain"; a path without a slash is returned whole.
    const std::size_t slash = path.rfind(u'/');
    mm_string name;
    name.assign_wstring(slash == std::u16string::npos ? std::u16string_view(path)
                                                      : std::u16string_view(path).substr(slash + 1));
    return name;
}

// The whole "script.lua" of the folder; empty when missing or too large to be read.
mm_string read_script(mm_file_system& files, const mm_string& folder, uint32_t kind)
{
    mm_string text;
    uint64_t size = 0;
    if (!addon_folder_file_size(files, folder, int32_t(kind), "script.lua", size))
        return text;
    // A file of exactly the limit is still read. A larger one is refused whole instead of being
    // cut, and the entry then has an empty script and so no property controls.
    if (size > c_ui_env_mod_selector::script_max_bytes)
    {
        const std::string line = "Addon script too large to read its properties: " + log_text_escaped(folder);
        log_output_write(log_level_file, line.c_str());
        return text;
    }
    addon_folder_read_text(files, folder, int32_t(kind), "script.lua", text, c_ui_env_mod_selector::script_max_bytes);
    return text;
}

} // namespace

void c_ui_env_mod_selector::scan_folder(mm_file_system& files, mm_ui_context& ctx, const mm_string& folder,
                                        uint32_t kind, uint32_t tab, bool enabled_by_default)
{
    if (list == nullptr || tab >= tab_count)
        return;
    mm_queue<c_file_directory_entry> listing;
    // The user store is listed by its folder name directly, while other stores need a resolved
    // path first. If resolving fails the listing stays empty and no entry is added.
    if (kind == uint32_t(addon_store_user))
        user_directory_list(files, listing, mm_string(""), false, true, folder.to_wstring());
    else
    {
        mm_string resolved;
        if (file_resolve_path(uint8_t(kind), folder, resolved))
            file_directory_list(files, listing, mm_string(""), false, true, resolved.to_wstring());
    }
    for (const c_file_directory_entry& entry : listing)
    {
        if (entry.is_folder == 0)
            continue;
        // Built from the folder as it was passed in, not from the listed path, so a second scan of
        // the same folder produces the same text and find_entry recognises the entry.
        const mm_string path = folder.concat_c_string("/").concat(last_component(entry.path));
        add_or_update_entry(files, ctx, path, kind, entry.time, false, tab, enabled_by_default);
    }
    list->tabs[tab]->lay_out_entries(ctx);
}

// Safe to repeat for the same folder: a known entry is updated in place and keeps its enabled
// state, unless disabled_addons names it.
void c_ui_env_mod_selector::add_or_update_entry(mm_file_system& files, mm_ui_context& ctx, const mm_string& path,
                                                uint32_t kind, uint64_t time_stamp, bool is_workshop, uint32_t tab,
                                                bool enabled_by_default)
{
    if (list == nullptr || tab >= tab_count)
        return;
    uint64_t size = 0;
    if (!addon_folder_file_size(files, path, int32_t(kind), "playlist.xml", size))
        return;
    playlist_list::tab& page = *list->tabs[tab];
    playlist_list::playlist* entry = find_entry(page, path, kind);
    if (entry == nullptr)
    {
        entry = page.entries->add_element(
            ctx, new playlist_list::playlist(page.entries->width, 0.075f, select_command, toggle_command));
        entry->is_workshop = is_workshop;
        entry->time_stamp = time_stamp;
        entry->load(ctx, files, path, kind);
        // Only a new entry takes the default; applying it on each scan would undo a later change
        // of the switch.
        entry->enabled = enabled_by_default;
    }
    else if (entry->time_stamp != time_stamp)
    {
        // Any difference counts, not just a newer stamp, so a folder replaced by an older copy is
        // loaded again too.
        entry->time_stamp = time_stamp;
        entry->is_workshop = is_workshop;
        entry->load(ctx, files, path, kind);
    }
    // Read on every call, outside the time stamp check, so an edited script is picked up even when
    // the folder's stamp stayed the same.
    entry->script_text = read_script(files, path, kind);
    const mm_string resolved = entry->resolved_path();
    // Runs last so that it overrides both the default and the earlier state. The list holds
    // resolved paths, so the entry's store path would not match.
    for (const mm_string& disabled : disabled_addons)
        if (disabled.equals(resolved))
            entry->enabled = false;
    entry->refresh(ctx);
}

void c_ui_env_mod_selector::on_workshop_query_completed(const mm_queue<workshop_item_details>& results,
                                                        void* selector)
{
    if (selector == nullptr)
        return;
    auto& self = *static_cast<c_ui_env_mod_selector*>(selector);
    for (const workshop_item_details& item : results)
    {
        // The query can return items that are not on this machine; they have no folder to load
        // from.
        if (!workshop_item_is_installed(item.published_file_id))
            continue;
        uint64_t size_on_disk = 0;
        uint32_t time_stamp = 0;
        const mm_string folder = workshop_item_get_install_folder(item.published_file_id, size_on_disk, time_stamp);
        env_mod_pending_workshop_item* pending = self.pending_workshop_items.emplace_back();
        pending->install_folder = folder.to_wstring();
        pending->time_stamp = time_stamp;
        pending->title = item.get_title();
        pending->time_stamp_again = time_stamp;
        pending->published_file_id = item.published_file_id;
        pending->description = item.get_description();
        pending->tags = item.get_tags();
    }
    // Stays pending while the handler still holds a query, so one batch of results does not end
    // the wait for the next.
    if (self.workshop_query.query_handle == c_steam_ugc_query_handler::no_query)
        self.query_pending = false;
}

void c_ui_env_mod_selector::add_pending_workshop_items(mm_file_system& files, mm_ui_context& ctx)
{
    for (const env_mod_pending_workshop_item& pending : pending_workshop_items)
    {
        mm_string path;
        path.assign_wstring(pending.install_folder);
        // The addon lies in a subfolder of the install folder: an item installed in "items/7" is
        // looked up as "items/7/playlist/playlist.xml".
        path.append(mm_string("/playlist"));
        // The install folder is already a full path, hence the absolute store. Workshop entries
        // start disabled.
        add_or_update_entry(files, ctx, path, uint32_t(addon_store_absolute), pending.time_stamp, true, tab_workshop,
                            false);
    }
    // Emptied so that the next update does not go through the same items again.
    pending_workshop_items.clear();
    if (list != nullptr)
        list->tabs[tab_workshop]->lay_out_entries(ctx);
}
