#pragma once

#include "engine/foundation/text/mm_string.h"
#include "engine/platform/mm_steam_ugc.h"

// One result of a Workshop query, held by value in the result lists.
struct workshop_item_details : steam_ugc_details
{
    // The texts up to their terminator, never past their field.
    mm_string get_title() const;
    mm_string get_description() const;
    // Comma-separated.
    mm_string get_tags() const;
};
