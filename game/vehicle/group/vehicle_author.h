#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// One of the people who built a vehicle.
struct vehicle_author
{
    // steam_id 8 bytes, an empty username's count 2 bytes.
    static constexpr uint32_t min_binary_size = 10;

    uint64_t steam_id = 0;
    mm_string username;

    // "steam_id" (64-bit integer, default 0), then "username" (default empty).
    void serialise(mm_document& document, mm_xml_node* node);
};
