#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_string.h"

#include <cstdint>

// One research in progress, saved as an "r" item of the "active_research" list.
struct active_research_record
{
    // type 4, tech_id 4, an empty component_name 2, ticks 4.
    static constexpr uint32_t min_binary_size = 14;

    uint32_t type = 0;
    uint32_t tech_id = 0;
    mm_string component_name;
    uint32_t ticks = 0;
    uint32_t reserved = 0;

    // "type" (enumeration, default 0), "tech_id" (default 0xFFFFFFFF), "component_name"
    // (default empty), "ticks" (default 0).
    void serialise(mm_document& document, mm_xml_node* node);
};
