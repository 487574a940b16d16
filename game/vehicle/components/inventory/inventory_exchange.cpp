/*
 * Trades the component's stored item with one slot of a character's inventory: an item moves to
 * whichever side is empty, a stackable item of the same kind is merged into the slot, and two
 * different items stay where they are.
 */
#include "game/services/items/c_character_inventory.h"
#include "game/services/items/c_item_data.h"
#include "game/services/items/item_types.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"

uint32_t c_scene_vehicle_component_inventory::exchange_with_slot(c_character_inventory& inventory,
                                                                 uint32_t slot_index)
{
    // get_slot would quietly answer slot 0 for a bad index: a peer's index is checked here.
    if (slot_index >= c_character_inventory::slot_count)
        return 0;
    c_inventory_item& held = inventory.get_slot(slot_index);
    // held is a reference that the branches overwrite, so its kind is copied first; a stack merged
    // completely still returns its kind.
    const uint32_t held_kind = held.item;
    if (contents.item != 0 && held.item == 0)
    {
        held = contents;
        contents = c_inventory_item();
    }
    else if (contents.item != 0 && contents.item == held.item && c_item_data::get(contents.item).max_stack > 0)
    {
        item_type_move_charges(held, contents);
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
