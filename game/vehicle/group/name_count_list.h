#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// Components counted by name, as the vehicle loader and editor list them.
struct name_count
{
    mm_string name;
    int32_t count = 0;
};

// Adds n to the entry whose name matches byte for byte (case counts), else appends one.
void name_count_list_add(mm_queue<name_count>& list, const mm_string& name, int32_t n);
