/*
 * Fills the addon list from three sources: paths named outright, the sub-folders of the missions
 * folder in two stores, and installed workshop items. They all end in the same step, which appends
 * an addon only when its folder reads, so a failed folder leaves no entry. Both bulk loaders
 * replace `names` before reading anything, and the later workshop step matches against those
 * names, so it has to follow one of them. The workshop query itself only gathers folders; reading
 * them is a separate call that is given the file system.
 */
#include "game/world/addons/c_playlist_list.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_path.h"
#include "engine/net/workshop/workshop_item_install.h"
#include "engine/templates/mm_file_directory_list.h"
#include "game/data/rom_addon_folder.h"
#include "game/world/addons/addon_folder_files.h"

#include <algorithm>
#include <vector>

namespace
{

// Appends the addon of the folder when it loads.
bool append_loaded(mm_queue_owned<c_playlist>& list, mm_file_system& files, const mm_string& folder, int32_t store)
{
    // The list takes ownership only at the push, so a record whose load fails must be deleted
    // here.
    c_playlist* playlist = new c_playlist;
    if (!playlist->load(files, folder, store))
    {
        delete playlist;
        return false;
    }
    list.push_back_owned(playlist);
    return true;
}

// The folder's name: what follows its last "/".
std::u16string last_component(const std::u16string& path)
{
    // Trailing slashes go first, otherwise "data/missions/foo/" would give an empty name instead
    // of "foo". A path without a slash comes back whole.
    std::u16string trimmed = path;
    while (!trimmed.empty() && trimmed.back() == u'/')
        trimmed.pop_back();
    const std::size_t slash = trimmed.rfind(u'/');
    return slash == std::u16string::npos ? trimmed : trimmed.substr(slash + 1);
}

mm_string with_forward_slashes(const mm_string& path)
{
    mm_string out = path;
    path_to_forward_slashes(out);
    return out;
}

// The wanted sub-folders of "data/missions" under one store, in name order.
void scan(c_playlist_list& list, mm_file_system& files, int32_t store)
{
    const mm_string base(c_playlist_list::missions_folder);
    mm_queue<c_file_directory_entry> listing;
    mm_string listed_base;
    // The user listing takes the relative base as it is, while other stores need it resolved to a
    // real path first. If that fails the listing stays empty and nothing loads.
    if (store == addon_store_user)
        user_directory_list(files, listing, mm_string(""), false, true, base.to_wstring());
    else if (file_resolve_path(uint8_t(store), base, listed_base))
        file_directory_list(files, listing, mm_string(""), false, true, listed_base.to_wstring());
    std::vector<std::u16string> leaves;
    for (const c_file_directory_entry& entry : listing)
        if (entry.is_folder != 0)
            leaves.push_back(last_component(entry.path));
    // Sorting fixes the load order whatever order the directory listing gives. It compares UTF-16
    // units, so "Zoo" comes before "apple".
    std::sort(leaves.begin(), leaves.end());
    for (const std::u16string& leaf : leaves)
    {
        mm_string name;
        name.assign_wstring(leaf);
        mm_string folder = base.concat_c_string("/").concat(name);
        // The user's folders are named relative to their root, the others as listed.
        const mm_string path = store == addon_store_user ? folder : addon_folder_resolved(folder, store);
        if (list.is_wanted(path))
            append_loaded(list.playlists, files, with_forward_slashes(folder), store);
    }
}

} // namespace

bool c_playlist_list::is_wanted(const mm_string& path) const
{
    for (const mm_string& name : names)
        if (name.equals(path))
            return true;
    return false;
}

void c_playlist_list::load_from_paths(mm_file_system& files, const mm_queue<mm_string>& paths)
{
    names = paths;
    playlists.clear();
    for (const mm_string& path : paths)
    {
        const mm_string folder = with_forward_slashes(path);
        // One of the game's own addons loads from the read-only data as a new world loads it,
        // so that the world's saved scripts, which name it so, find it.
        const mm_string below_rom = rom_addon_folder_relative(folder);
        // An addon that does not load from the read-only data here still falls through to the
        // three stores below, under its full path.
        if (below_rom.length != 0 && append_loaded(playlists, files, below_rom, addon_store_rom))
            continue;
        // The first store that reads the folder wins, so a user's copy hides a read-only one of
        // the same relative path, and the break keeps one path from adding two addons.
        for (int32_t store : {addon_store_user, addon_store_absolute, addon_store_rom})
            if (append_loaded(playlists, files, folder, store))
                break;
    }
}

void c_playlist_list::load_chosen(mm_file_system& files, const mm_queue<mm_string>& wanted)
{
    names = wanted;
    playlists.clear();
    scan(*this, files, addon_store_user);
    scan(*this, files, addon_store_rom);
}

void c_playlist_list::start_workshop_query()
{
    workshop_pending.clear();
    workshop_query.release_query();
    ugc_query_parameters parameters;
    parameters.subscribed = 1;
    parameters.required_tags.push_back(mm_string("Mission"));
    parameters.required_tags.push_back(mm_string("Environment Mod"));
    // The callback gets the list back through the `user` pointer, so the list must stay at the
    // same address while the query runs.
    workshop_query.send_query(
        parameters,
        [](const mm_queue<workshop_item_details>& results, void* user) {
            c_playlist_list& list = *static_cast<c_playlist_list*>(user);
            for (const workshop_item_details& item : results)
            {
                if (!workshop_item_is_installed(item.published_file_id))
                    continue;
                uint64_t size_on_disk = 0;
                uint32_t time_stamp = 0;
                mm_string folder = workshop_item_get_install_folder(item.published_file_id, size_on_disk, time_stamp);
                if (folder.length == 0)
                    continue;
                folder.append(mm_string("/playlist"));
                list.workshop_pending.push_back(folder);
            }
        },
        this, 1);
}

void c_playlist_list::load_workshop_results(mm_file_system& files)
{
    for (const mm_string& pending : workshop_pending)
    {
        // Slashes are unified before the match because names are compared exactly: "C:\x\playlist"
        // is looked up as "C:/x/playlist".
        const mm_string folder = with_forward_slashes(pending);
        if (is_wanted(folder))
            append_loaded(playlists, files, folder, addon_store_absolute);
    }
    // Unwanted folders are dropped too; only another query brings them back.
    workshop_pending.clear();
}
