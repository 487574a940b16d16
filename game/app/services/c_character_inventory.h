#pragma once

#include "engine/foundation/mm_document.h"
#include "engine/net/c_inventory_item.h"

#include <cstdint>

// A character's row of eleven item slots and its selected slot. Slot 0 is the empty hand
// and is not saved.
class c_character_inventory
{
public:
    static constexpr uint32_t slot_count = 11;

    uint32_t selected_slot = 0;
    uint32_t reserved = 0;
    bool empty_hand = false;
    c_inventory_item slots[slot_count];

    // "character_active_item_index", then slots 1 to 10 as the child records
    // "character_item_1" to "character_item_10".
    void serialise(mm_document& document, mm_xml_node* node);
};
