#pragma once

#include "engine/foundation/text/mm_string.h"

#include <cstdint>
#include <string>

// One installed Workshop addon found by the selector's query, waiting for the next update of
// the selector. Only the folder and the time stamp are used; the rest describes the item.
struct env_mod_pending_workshop_item
{
    std::u16string install_folder;
    uint64_t time_stamp = 0;
    uint8_t flag_a = 0;
    uint8_t flag_b = 1;
    mm_string title;
    uint32_t time_stamp_again = 0;
    uint64_t published_file_id = 0;
    mm_string description;
    mm_string tags;
};
