#pragma once

#include "engine/foundation/mm_color8.h"
#include "engine/foundation/mm_document.h"

#include <cstdint>

// One inventory slot or item record, saved with characters, dynamic objects and inventory
// components. An item of type 0 is an empty slot.
class c_inventory_item
{
public:
    // item u32, oxygen f32, uses s32, is_active u8, color 4 x u8, vehicle_inventory_id u32,
    // is_surpressed u8.
    static constexpr uint32_t min_binary_size = 22;

    uint32_t item = 0;
    float oxygen = 0.0f;
    int32_t uses = 0;
    bool is_active = false;
    mm_color8 color{255, 255, 255, 255};
    uint32_t vehicle_inventory_id = 0;
    bool is_surpressed = false;

    // Keys in the order above; "item" in the enumeration form (a cut read gives 0).
    void serialise(mm_document& document, mm_xml_node* node);
};

// The item as the child element "item_data", left out when it holds only defaults.
void serialise_item_data(mm_document& document, mm_xml_node* parent, c_inventory_item& item);
