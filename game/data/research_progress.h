#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

class research_tree_node;

// One research in progress: a technology or a block type of the research tree and the
// research ticks done so far. Saved as an "r" item of the "active_research" list.
struct research_progress
{
    // type 4, tech_id 4, an empty component_name 2, ticks 4.
    static constexpr uint32_t min_binary_size = 14;

    // The kind of the researched node: 0 technology, 1 component.
    uint32_t kind = 0;
    // The technology's id (kind 0).
    uint32_t tech_id = 0;
    // The block type's definition name (kind 1).
    mm_string component_name;
    uint32_t ticks = 0;
    // The node, found on first use and kept; not saved. Not owned.
    research_tree_node* node = nullptr;

    // "type" (enumeration, default 0), "tech_id" (default 0xFFFFFFFF), "component_name"
    // (default empty), "ticks" (default 0). XML leaves out values equal to their defaults
    // and reads a missing one as its default; binary holds the four values in that order.
    void serialise(mm_document& document, mm_xml_node* node);
};
