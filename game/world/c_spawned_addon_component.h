#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/foundation/mm_mat4_f64.h"
#include "engine/foundation/mm_string.h"
#include "engine/templates/mm_queue.h"

#include <cstdint>

// An addon component spawned into the world and kept with it (zones of cargo missions).
// Only its kind and zone kind are saved so far; its other keys arrive with the addons.
class c_spawned_addon_component
{
public:
    static constexpr uint32_t min_binary_size = 8;

    int32_t component_type = 0;
    int32_t zone_type = 0;

    // Runtime only, set when the component is spawned.
    // The vehicle the component belongs to; 0 for none.
    uint32_t parent_vehicle_id = 0;
    mm_string display_name;
    mm_queue<mm_string> tags;
    bool show_zone_on_map = false;
    // Taken out of the world; the list drops it at the next map update.
    bool removed = false;
    mm_mat4_f64 transform;

    const mm_mat4_f64& get_world_transform() const { return transform; }
    // One of the tags equals the text exactly.
    bool has_tag(const char* text) const;

    // The enumerations "component_type" and "zone_type" (default 0).
    void serialise(mm_document& document, mm_xml_node* node);
};
