/*
 * Merges directory listings into a file list without making duplicate rows.
 * mission_file_rows_merge_user_folder lists a folder, cuts each entry to its name and passes it to
 * mission_file_rows_put, which uses mission_file_rows_find to choose between re-dating a row and
 * adding one.
 */
#include "game/editors/mission_ui/file_views/mission_file_rows.h"

#include "engine/foundation/image/mm_color8.h"
#include "engine/ui/widgets/files/c_ui_element_file_list.h"
#include "engine/ui/widgets/files/c_ui_element_file_list_entry.h"

c_ui_element_file_list_entry* mission_file_rows_find(const c_ui_element_file_list& list, const mm_string& path,
                                                     int32_t key)
{
    const mm_string folded = path.to_lower();
    // The key has to match as well, so equal paths under different roots stay separate rows.
    for (c_ui_element_file_list_entry* row : list.entries)
        if (row->key == key && row->path.to_lower().equals(folded))
            return row;
    return nullptr;
}

mm_string mission_file_rows_entry_name(const c_file_directory_entry& entry)
{
    mm_string path;
    path.assign_wstring(entry.path);
    uint32_t start = 0;
    // The last slash wins: "a/b/c" gives start 4 and "c". Without a slash start stays 0 and the
    // whole path is the name.
    for (uint32_t i = 0; i < path.length; ++i)
        if (path.data[i] == '/')
            start = i + 1;
    return path.substr(start);
}

bool mission_file_rows_put(mm_ui_context& ctx, c_ui_element_file_list& list, const mm_string& name, uint64_t time,
                           const mm_string& path, const mission_file_row_style& style)
{
    if (c_ui_element_file_list_entry* row = mission_file_rows_find(list, path, style.key))
    {
        // An unchanged date counts as no change, which lets callers skip a new layout. A row found
        // here keeps its old name, icon and colour.
        if (row->time == time)
            return false;
        row->set_date(ctx, time);
        return true;
    }
    return list.add_entry(ctx, name, time, path, mm_string(style.icon), style.deletable, style.key,
                          math_color8_from_u32(style.colour)) != nullptr;
}

uint32_t mission_file_rows_merge_user_folder(mm_ui_context& ctx, mm_file_system& files, c_ui_element_file_list& list,
                                             const char* folder, const mission_file_row_style& style)
{
    const mm_string base(folder);
    mm_queue<c_file_directory_entry> listing;
    user_directory_list(files, listing, mm_string(), true, true, base.to_wstring());
    uint32_t changed = 0;
    const mm_string prefix = base.concat_c_string("/");
    for (const c_file_directory_entry& entry : listing)
    {
        const mm_string name = mission_file_rows_entry_name(entry);
        if (name.empty())
            continue;
        // The row path is rebuilt from the folder, so "alpha" in "data/missions" becomes
        // "data/missions/alpha", the form a later merge looks up.
        changed += mission_file_rows_put(ctx, list, name, entry.time, prefix.concat(name), style) ? 1 : 0;
    }
    return changed;
}
