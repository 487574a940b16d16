#pragma once

#include "engine/foundation/mm_document.h"

#include <cstdint>

// An addon component spawned into the world and kept with it (zones of cargo missions).
// Only its kind and zone kind are saved so far; its other keys arrive with the addons.
class c_spawned_addon_component
{
public:
    static constexpr uint32_t min_binary_size = 8;

    int32_t component_type = 0;
    int32_t zone_type = 0;

    // The enumerations "component_type" and "zone_type" (default 0).
    void serialise(mm_document& document, mm_xml_node* node);
};
