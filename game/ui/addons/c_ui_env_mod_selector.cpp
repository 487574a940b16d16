#include "game/ui/addons/c_ui_env_mod_selector.h"

#include "engine/platform/mm_platform.h"
#include "game/app/services/c_application_data.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/addons/c_playlist_list.h"

namespace
{

// The row of the path in the tab; null when it has none yet.
c_ui_env_mod_selector::playlist* find_row(mm_queue_owned<c_ui_env_mod_selector::playlist>& rows,
                                          const mm_string& path)
{
    for (c_ui_env_mod_selector::playlist* row : rows)
        if (row->path.equals(path))
            return row;
    return nullptr;
}

bool is_listed(const mm_queue<mm_string>& paths, const mm_string& path)
{
    for (const mm_string& listed : paths)
        if (listed.equals(path))
            return true;
    return false;
}

} // namespace

void c_ui_env_mod_selector::playlist::refresh(mm_ui_context&)
{
    // The row's switch and name come with the screen's own build.
}

mm_string c_ui_env_mod_selector::playlist::resolved_path() const
{
    return addon_folder_resolved(path, location_kind);
}

c_ui_env_mod_selector::c_ui_env_mod_selector(float x_offset, float y_offset, float box_width, float box_height,
                                             uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
}

void c_ui_env_mod_selector::refresh_list(mm_platform& platform, mm_ui_context& ctx)
{
    struct source
    {
        uint32_t tab;
        int32_t store;
        bool on_by_default;
    };
    for (const source& from : {source{tab_saved, addon_store_user, false}, source{tab_official, addon_store_rom, true}})
    {
        c_playlist_list found;
        found.load_every(platform.file_system, from.store);
        mm_queue_owned<playlist>& rows = tabs[from.tab];
        for (const c_playlist* addon : found.playlists)
        {
            playlist* row = find_row(rows, addon->folder_path);
            if (row == nullptr)
            {
                row = new playlist;
                row->path = addon->folder_path;
                row->location_kind = from.store;
                row->enabled = from.on_by_default && !is_listed(disabled_addons, row->resolved_path());
                rows.push_back_owned(row);
            }
            row->name = addon->name;
            row->script_text = addon->script.script_text;
            row->refresh(ctx);
        }
    }
}

void c_ui_env_mod_selector::show_properties(mm_ui_context&, playlist& addon)
{
    addon.properties_shown = true;
}

void c_ui_env_mod_selector::refresh_current_list(mm_ui_context& ctx)
{
    for (playlist* row : tabs[current_tab])
        row->refresh(ctx);
}

c_ui_env_mod_selector::playlist* c_ui_env_mod_selector::selected_playlist()
{
    if (current_tab >= tab_count || selected[current_tab] >= tabs[current_tab].size())
        return nullptr;
    return tabs[current_tab].get(selected[current_tab]);
}

void c_ui_env_mod_selector::apply_selection(mm_ui_context&)
{
    disabled_addons.clear();
    for (const mm_queue_owned<playlist>& rows : tabs)
        for (const playlist* row : rows)
            if (!row->enabled)
                disabled_addons.push_back(row->resolved_path());
}

void c_ui_env_mod_selector::collect_enabled_addons(c_application_data& data)
{
    data.new_game_playlists.clear();
    data.addon_property_values.clear();
    for (const mm_queue_owned<playlist>& rows : tabs)
        for (const playlist* row : rows)
        {
            if (!row->enabled)
                continue;
            c_new_game_playlist chosen;
            chosen.name = row->resolved_path();
            data.new_game_playlists.push_back(chosen);
            // The values of the property panel's controls join them with the panel.
            auto* values = new c_addon_property_values;
            values->path = chosen.name;
            data.addon_property_values.push_back_owned(values);
        }
}
