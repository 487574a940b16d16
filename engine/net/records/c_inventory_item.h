#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "engine/foundation/text/mm_string.h"

#include <cstdint>

// One inventory slot or item record, saved with characters, dynamic objects and inventory
// components and carried by messages. An item of type 0 is an empty slot.
class c_inventory_item
{
public:
    // item u32, oxygen f32, uses s32, is_active u8, color 4 x u8, vehicle_inventory_id u32,
    // is_surpressed u8.
    static constexpr uint32_t min_binary_size = 22;

    uint32_t item = 0;
    float oxygen = 0.0f;
    // For a bulk resource (item type 28), its resource kind.
    int32_t uses = 0;
    bool is_active = false;
    mm_color8 color{255, 255, 255, 255};
    uint32_t vehicle_inventory_id = 0;
    bool is_surpressed = false;

    // An empty slot.
    c_inventory_item() = default;
    // An item of the type, every other field at its default.
    explicit c_inventory_item(uint32_t item_type)
        : item(item_type)
    {
    }

    // Keys in the order above; "item" in the enumeration form (a cut read gives 0).
    void serialise(mm_document& document, mm_xml_node* node);
    // The 22 bytes in the order above, the colour as one 4-byte unit. A stream too short
    // for `item` reads it as 0.
    void serialise(mm_stream& stream);

    // What to show for the item, given its type's name or description: a bulk resource is
    // named by its resource kind and has no description.
    mm_string get_display_name(const mm_string& item_type_name) const;
    mm_string get_display_description(const mm_string& item_type_description) const;
};

// The item as the child element "item_data", left out when it holds only defaults.
void serialise_item_data(mm_document& document, mm_xml_node* parent, c_inventory_item& item);
