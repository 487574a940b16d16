/*
 * Brings installed Workshop items into a file grid in two steps. Appending turns query results
 * into records without touching the grid, and merging looks into each record's folder and adds or
 * renews its tile. The queue of records is the link between them, so several pages can gather
 * before one merge.
 */
#include "game/editors/vehicle/ui/file_views/workshop_install_record.h"

#include "engine/foundation/files/mm_file_system.h"
#include "engine/net/workshop/workshop_item_install.h"
#include "engine/ui/widgets/files/c_ui_element_file_grid.h"
#include "engine/ui/widgets/files/c_ui_element_file_thumbnail.h"

void workshop_install_records_append(const mm_queue<workshop_item_details>& results,
                                     mm_queue<workshop_install_record>& records)
{
    for (const workshop_item_details& item : results)
    {
        if (!workshop_item_is_installed(item.published_file_id))
            continue;
        uint64_t size_on_disk = 0;
        uint32_t time_stamp = 0;
        const mm_string folder = workshop_item_get_install_folder(item.published_file_id, size_on_disk, time_stamp);
        workshop_install_record* record = records.emplace_back();
        // The folder stands in for a file path here; the merge looks inside it for the file to
        // show.
        record->entry.path = folder.to_wstring();
        record->entry.time = time_stamp;
        record->title = item.get_title();
    }
}

uint32_t workshop_install_records_merge(mm_ui_context& ctx, mm_file_system& files, c_ui_element_file_grid& grid,
                                        mm_queue<workshop_install_record>& records)
{
    uint32_t changed = 0;
    for (const workshop_install_record& record : records)
    {
        // An empty folder would list the working folder.
        if (record.entry.path.empty())
            continue;
        // The listing is made anew for each record, so its first entry cannot come from an earlier
        // item's folder.
        mm_queue<c_file_directory_entry> listing;
        file_directory_list(files, listing, mm_string("xml"), false, false, record.entry.path);
        if (listing.empty())
            continue;
        mm_string file_path;
        file_path.assign_wstring(listing.get(0).path);
        mm_string thumbnail_path;
        thumbnail_path.assign_wstring(record.entry.path);
        // The slash is added just when it is missing: "items/7" and "items/7/" both lead to
        // "items/7/workshop_preview.png".
        if (!record.entry.path.ends_with(u'/'))
            thumbnail_path.push_back('/');
        thumbnail_path = thumbnail_path.concat_c_string("workshop_preview.png");
        c_ui_element_file_thumbnail* tile = grid.find_by_path(file_path);
        if (tile == nullptr)
        {
            tile = grid.add_file(ctx, record.title, record.entry.time, file_path, thumbnail_path, false,
                                 mm_file_root_absolute);
            if (tile != nullptr)
                tile->add_badge(ctx, mm_string("steam"));
            ++changed;
        }
        else if (tile->time != record.entry.time)
        {
            // The time compared is the item's install time, not that of the ".xml" file. The title
            // stays as it was when the tile was added.
            tile->set_thumbnail_file(ctx, thumbnail_path, mm_file_root_absolute);
            tile->set_date(ctx, record.entry.time);
            ++changed;
        }
    }
    // Skipped records go as well, so an item whose folder had no ".xml" file is tried again only
    // after it has been appended anew.
    records.clear();
    return changed;
}
