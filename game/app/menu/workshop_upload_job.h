#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// A translation on its way to the Workshop: what the item is given, and which language it
// came from.
struct workshop_upload_job
{
    mm_string title;
    // Given only to a new item.
    mm_string description;
    mm_queue<mm_string> tags;
    // The item updated; 0 for a new one.
    uint64_t published_file_id = 0;
    bool new_item = false;
    mm_string change_note;
    bool is_private = false;
    // The language's files without their extension.
    mm_string language_path;
};
