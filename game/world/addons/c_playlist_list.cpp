#include "game/world/addons/c_playlist_list.h"

#include "engine/foundation/mm_file_system.h"
#include "engine/net/workshop_item_install.h"
#include "engine/templates/mm_file_directory_list.h"

#include <algorithm>
#include <vector>

namespace
{

void load_into(mm_queue_owned<c_playlist>& list, mm_file_system& files, const mm_string& folder, int32_t store)
{
    c_playlist* playlist = new c_playlist;
    if (playlist->load(files, folder, store))
        list.push_back_owned(playlist);
    else
        delete playlist;
}

// The folder's name: what follows its last "/".
std::u16string last_component(const std::u16string& path)
{
    std::u16string trimmed = path;
    while (!trimmed.empty() && trimmed.back() == u'/')
        trimmed.pop_back();
    const std::size_t slash = trimmed.rfind(u'/');
    return slash == std::u16string::npos ? trimmed : trimmed.substr(slash + 1);
}

} // namespace

void c_playlist_list::load_installed(mm_file_system& files)
{
    installed_playlists.clear();
    mm_string folder;
    file_resolve_path(mm_file_root_rom, mm_string(installed_folder), folder);
    mm_queue<c_file_directory_entry> listing;
    file_directory_list(files, listing, mm_string(""), false, true, folder.to_wstring());
    std::vector<std::u16string> names;
    for (const c_file_directory_entry& entry : listing)
        if (entry.is_folder != 0)
            names.push_back(last_component(entry.path));
    std::sort(names.begin(), names.end());
    for (const std::u16string& name : names)
    {
        mm_string leaf;
        leaf.assign_wstring(name);
        mm_string path(installed_folder);
        path.append(mm_string("/"));
        path.append(leaf);
        load_into(installed_playlists, files, path, mm_file_root_rom);
    }
}

void c_playlist_list::start_workshop_query()
{
    workshop_pending.clear();
    ugc_query_parameters parameters;
    parameters.subscribed = 1;
    parameters.required_tags.push_back(mm_string("Mission"));
    parameters.required_tags.push_back(mm_string("Environment Mod"));
    workshop_query.send_query(
        parameters,
        [](const mm_queue<workshop_item_details>& results, void* user) {
            c_playlist_list& library = *static_cast<c_playlist_list*>(user);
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
                library.workshop_pending.push_back(folder);
            }
        },
        this, 1);
}

void c_playlist_list::finish_setup(mm_file_system& files)
{
    for (const mm_string& folder : workshop_pending)
        load_into(workshop_playlists, files, folder, mm_file_root_absolute);
    workshop_pending.clear();
}

void c_playlist_list::collect(mm_queue<c_playlist*>& out) const
{
    for (const mm_queue_owned<c_playlist>* list : {&installed_playlists, &local_playlists, &workshop_playlists})
        for (c_playlist* playlist : *list)
            out.push_back(playlist);
}
