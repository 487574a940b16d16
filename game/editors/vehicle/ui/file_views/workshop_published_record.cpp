/*
 * Copies Workshop query results into records at the end of a queue. Duplicates are not looked for,
 * so taking the same page twice queues its items twice.
 */
#include "game/editors/vehicle/ui/file_views/workshop_published_record.h"

void workshop_published_records_append(const mm_queue<workshop_item_details>& results,
                                       mm_queue<workshop_published_record>& records)
{
    for (const workshop_item_details& item : results)
    {
        workshop_published_record* record = records.emplace_back();
        // The entry and last_update_time get the same value.
        record->entry.time = item.time_updated;
        record->title = item.get_title();
        record->last_update_time = item.time_updated;
        record->published_file_id = item.published_file_id;
        record->description = item.get_description();
        record->tags = item.get_tags();
    }
}
