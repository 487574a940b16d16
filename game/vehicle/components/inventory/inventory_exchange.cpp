#include "game/app/services/c_character_inventory.h"
#include "game/app/services/c_item_data.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"

#include <algorithm>

uint32_t c_scene_vehicle_component_inventory::exchange_with_slot(c_character_inventory& inventory,
                                                                 uint32_t slot_index)
{
    // get_slot would quietly answer slot 0 for a bad index: a peer's index is checked here.
    if (slot_index >= c_character_inventory::slot_count)
        return 0;
    c_inventory_item& held = inventory.get_slot(slot_index);
    const uint32_t held_kind = held.item;
    if (contents.item != 0 && held.item == 0)
    {
        held = contents;
        contents = c_inventory_item();
    }
    else if (contents.item != 0 && contents.item == held.item && c_item_data::get(contents.item).max_stack > 0)
    {
        // Uses move one by one while the hand has room and the box has some; in one step,
        // in 64 bits, so neither a huge nor a negative count from a file loops or wraps.
        const int64_t room = std::max<int64_t>(0, int64_t(c_item_data::get(contents.item).max_stack) - held.uses);
        const int64_t moved = std::min<int64_t>(room, std::max<int64_t>(0, contents.uses));
        held.uses = int32_t(int64_t(held.uses) + moved);
        contents.uses = int32_t(int64_t(contents.uses) - moved);
        if (contents.uses < 1)
            contents = c_inventory_item();
    }
    else if (contents.item == 0 && held.item != 0)
    {
        contents = held;
        contents.is_active = false;
        held = c_inventory_item();
    }
    return contents.item != 0 ? contents.item : held_kind;
}
