/*
 * Keeps the lists of saved designs in step with the files on disk. Local files are listed and
 * matched to entries by path at once, while workshop designs arrive later, page by page, through
 * the query's callback. Both kinds are created by new_entry and read by load_entry, and a stored
 * time decides whether a known file is read again. load has to come first, since it sets the file
 * system that the other steps depend on.
 */
#include "game/logic/microprocessor_library.h"

#include "engine/foundation/files/mm_user_file.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/workshop/workshop_item_install.h"
#include "engine/render/c_resource_manager_deferred.h"

namespace
{

mm_string text_of(const std::u16string& wide)
{
    mm_string out;
    out.assign_wstring(wide);
    return out;
}

// The part of a listed path after its last "/".
mm_string file_name_of(const std::u16string& path)
{
    const std::size_t slash = path.rfind(u'/');
    // Without a slash the whole path is the name; "a/b/pump.xml" gives "pump.xml".
    return text_of(slash == std::u16string::npos ? path : path.substr(slash + 1));
}

// Where the library addresses a listed design file: its folder and the file's name.
mm_string library_path_of(const c_file_directory_entry& file)
{
    mm_string path(microprocessor_library::folder);
    path.append(mm_string("/"));
    path.append(file_name_of(file.path));
    return path;
}

} // namespace

void microprocessor_library::list_local_files(mm_queue<c_file_directory_entry>& files)
{
    // Dereferences file_system, so callers make sure it is set: load assigns it first and refresh
    // returns early when it is null.
    user_directory_list(*file_system, files, mm_string("xml"), false, false, mm_string(folder).to_wstring());
}

void microprocessor_library::load(mm_file_system& files, c_resource_manager_deferred* resource_manager)
{
    file_system = &files;
    // Both pointers are stored before the first entry is added, because new_entry and load_entry
    // use them.
    resources = resource_manager;
    mm_queue<c_file_directory_entry> listing;
    list_local_files(listing);
    for (const c_file_directory_entry& file : listing)
        add_local_entry(library_path_of(file), file.time);
    send_workshop_query();
}

void microprocessor_library::refresh()
{
    icons_drawn = false;
    if (file_system == nullptr)
        return;
    // Each entry starts out as stale and the listing below clears the mark for files that are
    // still there, so what stays marked has gone.
    for (microprocessor_library_entry* entry : local_entries)
        entry->stale = true;
    mm_queue<c_file_directory_entry> listing;
    list_local_files(listing);
    for (const c_file_directory_entry& file : listing)
    {
        const mm_string path = library_path_of(file);
        microprocessor_library_entry* found = nullptr;
        for (microprocessor_library_entry* entry : local_entries)
        {
            if (entry->path == path)
            {
                found = entry;
                break;
            }
        }
        if (found == nullptr)
        {
            add_local_entry(path, file.time);
            continue;
        }
        found->stale = false;
        // Only a later time causes a read: with 100 stored, a file time of 150 reads the file
        // again, while 100 or 90 keeps the design already loaded.
        if (file.time > found->file_time)
        {
            found->file_time = file.time;
            if (!load_entry(*found, path, found->root_kind, false))
                found->stale = true;
            // Set even when the read failed, because load_entry has reset the design by then.
            found->changed = true;
        }
    }
    send_workshop_query();
}

microprocessor_library_entry& microprocessor_library::new_entry(mm_queue_owned<microprocessor_library_entry>& list,
                                                               const mm_string& path, uint64_t time,
                                                               uint32_t root_kind)
{
    microprocessor_library_entry* entry = new microprocessor_library_entry;
    // The list takes ownership here; the reference returned below is valid only as long as the
    // list keeps the entry.
    list.push_back_owned(entry);
    entry->path = path;
    entry->source_path = path;
    entry->file_time = time;
    entry->root_kind = root_kind;
    if (resources != nullptr)
        resources->create_object_target(preview_size, preview_size, 4, 0, entry->preview_texture);
    return *entry;
}

microprocessor_library_entry& microprocessor_library::add_local_entry(const mm_string& path, uint64_t time)
{
    microprocessor_library_entry& entry = new_entry(local_entries, path, time, mm_file_root_user_data);
    // The entry stays in the list even when its file can't be read, so a later refresh finds it by
    // path and adds no second one.
    load_entry(entry, path, entry.root_kind, false);
    return entry;
}

void microprocessor_library::add_workshop_entry(const mm_string& path, uint64_t time)
{
    for (microprocessor_library_entry* entry : workshop_entries)
    {
        if (entry->path.not_equals(path))
            continue;
        // An entry that is up to date ends the search without a file read, so repeated queries
        // stay cheap.
        if (entry->file_time >= time)
            return;
        entry->file_time = time;
        load_entry(*entry, path, mm_file_root_absolute, true);
        entry->changed = true;
        return;
    }
    microprocessor_library_entry& entry = new_entry(workshop_entries, path, time, mm_file_root_absolute);
    load_entry(entry, path, entry.root_kind, true);
}

bool microprocessor_library::load_entry(microprocessor_library_entry& entry, const mm_string& path,
                                        uint32_t root_kind, bool is_workshop)
{
    // Cleared before the first early return, because the reset that follows changes the entry even
    // if nothing can be read.
    icons_drawn = false;
    entry.reset();
    if (file_system == nullptr)
        return false;
    mm_string text;
    // The two readers report differently: user_file_read_text returns true on success, read_text
    // returns false on success and is therefore negated.
    const bool read = root_kind == mm_file_root_user_data
                          ? user_file_read_text(*file_system, path, text)
                          : !file_system->read_text(mm_file_path(uint8_t(root_kind), path), text);
    if (!read)
        return false;
    entry.read_file_text(text);
    if (resources != nullptr)
        entry.prepare_symbol_preview(*resources);
    entry.is_workshop = is_workshop ? 1 : 0;
    entry.loaded = true;
    return true;
}

void microprocessor_library::send_workshop_query()
{
    // Every subscribed item is asked for: the items carry no tag that all designs share.
    ugc_query_parameters parameters;
    parameters.subscribed = 1;
    // Raised before sending, so that a last page handled during the send would not have its
    // cleared flag overwritten.
    query_running = true;
    query.send_query(
        parameters,
        [](const mm_queue<workshop_item_details>& results, void* user) {
            // The callback captures nothing and gets the library back through `user`, so the
            // library's address must stay valid while pages can arrive.
            static_cast<microprocessor_library*>(user)->on_workshop_page(results);
        },
        this, 1);
}

void microprocessor_library::on_workshop_page(const mm_queue<workshop_item_details>& results)
{
    if (file_system == nullptr)
        return;
    for (const workshop_item_details& item : results)
    {
        // An item that is not installed yet is passed over; the next refresh sends the query again
        // and can pick it up.
        if (!workshop_item_is_installed(item.published_file_id))
            continue;
        uint64_t size_on_disk = 0;
        uint32_t time_stamp = 0;
        const mm_string install_folder =
            workshop_item_get_install_folder(item.published_file_id, size_on_disk, time_stamp);
        if (install_folder.length == 0)
            continue;
        mm_queue<c_file_directory_entry> listing;
        file_directory_list(*file_system, listing, mm_string("xml"), false, false, install_folder.to_wstring());
        if (listing.size() == 0)
            continue;
        // The listed path goes in whole, unlike a local file's, which is rebuilt from the library
        // folder and the file name.
        add_workshop_entry(text_of(listing.get(0).path), time_stamp);
    }
    // A handle that still names a query means that more pages are due, so the flag stays set until
    // the last one.
    if (query.query_handle == c_steam_ugc_query_handler::no_query)
        query_running = false;
}

const char* microprocessor_library_tab_name(uint32_t tab)
{
    return tab == 1 ? "Workshop Microcontrollers" : "Microcontrollers";
}
