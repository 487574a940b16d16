#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

class component_definition;

// The vehicle's components counted by definition, and their summed value. Entries are keyed
// by the definition's file name in lower case, so names differing only in case share one.
struct component_tally
{
    struct entry
    {
        mm_string name;
        int32_t count = 0;
        int32_t unit_value = 0;
    };

    mm_queue<entry> entries;
    int32_t total = 0;

    // n may be negative; an entry that falls to 0 stays.
    void add(const component_definition& definition, int32_t n);
    void clear();
    // Null when the key is not listed.
    const entry* find(const mm_string& lower_case_name) const;
    entry* find(const mm_string& lower_case_name);
};
