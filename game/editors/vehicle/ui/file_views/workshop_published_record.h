#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/net/workshop/workshop_item_details.h"
#include "engine/templates/mm_file_directory_list.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// One of the player's published Workshop items as a query reported it: the entry's time is
// the item's last update time and its path is empty.
struct workshop_published_record
{
    c_file_directory_entry entry;
    mm_string title;
    uint32_t last_update_time = 0;
    uint64_t published_file_id = 0;
    mm_string description;
    // The Workshop's comma-separated tag text.
    mm_string tags;
};

// Queues a record for every item of a query page, in its order.
void workshop_published_records_append(const mm_queue<workshop_item_details>& results,
                                       mm_queue<workshop_published_record>& records);
