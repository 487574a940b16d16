#pragma once

#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/files/mm_user_paths.h"
#include "engine/foundation/text/mm_string.h"
#include "engine/net/workshop/c_steam_ugc_query_handler.h"
#include "engine/net/workshop/workshop_item_details.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/logic/microprocessor_definition.h"

class c_resource_manager_deferred;

#include <cstdint>

// One saved design of the library, with what the library needs to notice when its file
// changes.
struct microprocessor_library_entry : microprocessor_definition
{
    // The file's time when it was last read: the listing's modification time, or a
    // workshop item's install time stamp.
    uint64_t file_time = 0;
    // The path as the library addresses it, also the design's source path.
    mm_string path;
    // mm_file_root_user_data for the player's files, mm_file_root_absolute for workshop
    // items.
    uint32_t root_kind = 0;
    // Not found, or not readable, at the last refresh.
    bool stale = false;
};

// Every saved design that can be placed: the player's own under "data/microprocessors/" in
// the user data folder, and the first XML file of each installed workshop item the player
// has subscribed to. Entries are never removed: a file that has gone is marked stale.
class microprocessor_library
{
public:
    static constexpr const char* folder = "data/microprocessors";

    static constexpr uint32_t preview_size = 128;

    mm_file_system* file_system = nullptr;
    // Makes the entries' previews; none when null (a server or a tool).
    c_resource_manager_deferred* resources = nullptr;
    mm_queue_owned<microprocessor_library_entry> local_entries;
    mm_queue_owned<microprocessor_library_entry> workshop_entries;
    // From sending the workshop query until its last page has been handled.
    bool query_running = false;
    // Set by the editor once every entry's icon is drawn; cleared whenever the entries change.
    bool icons_drawn = false;
    c_steam_ugc_query_handler query;

    microprocessor_library() = default;
    microprocessor_library(const microprocessor_library&) = delete;
    microprocessor_library& operator=(const microprocessor_library&) = delete;

    // A local entry for every design file, then the workshop query. The resource manager
    // must outlive the entries.
    void load(mm_file_system& files, c_resource_manager_deferred* resource_manager);
    // Re-reads the files that changed since they were read, adds new ones, marks the ones
    // that have gone stale, and asks the workshop again.
    void refresh();

    microprocessor_library_entry& add_local_entry(const mm_string& path, uint64_t time);
    // Adds the workshop file, or reads it again when its time is later than the entry's.
    void add_workshop_entry(const mm_string& path, uint64_t time);
    // Resets the entry's design and reads the file's "microprocessor" element into it; true
    // when the file was read (a file without the element gives the default design).
    bool load_entry(microprocessor_library_entry& entry, const mm_string& path, uint32_t root_kind,
                    bool is_workshop);
    // One page of the workshop query's results.
    void on_workshop_page(const mm_queue<workshop_item_details>& results);

private:
    microprocessor_library_entry& new_entry(mm_queue_owned<microprocessor_library_entry>& list,
                                            const mm_string& path, uint64_t time, uint32_t root_kind);
    void list_local_files(mm_queue<c_file_directory_entry>& files);
    void send_workshop_query();
};

// The name of a tab of the editor's load views: 1 the workshop designs, any other the
// player's own.
const char* microprocessor_library_tab_name(uint32_t tab);
