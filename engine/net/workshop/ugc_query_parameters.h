#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// What a Workshop query asks for.
struct ugc_query_parameters
{
    // An item must carry one of these (any one).
    mm_queue<mm_string> required_tags;
    // Not 0: the user's subscribed items; 0: the items the user published.
    uint32_t subscribed = 1;
    // True: the tags are not sent with the query; the results are matched on our side.
    bool filter_locally = false;

    // Copies the tag list and the two values.
    void assign(const ugc_query_parameters& source);
};
