#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/net/records/c_inventory_item.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"

#include <cstdint>

// A character's row of eleven item slots and its selected slot. Slot 0 is the empty hand
// and is not saved; slot 1 takes large equipment, slots 2 to 9 small equipment and slot 10
// an outfit. The reload operations change nothing here: they ask the host, whose answer
// updates every copy of the record.
class c_character_inventory
{
public:
    static constexpr uint32_t slot_count = 11;
    // What the character wears.
    static constexpr uint32_t outfit_slot = 10;

    uint32_t selected_slot = 0;
    uint32_t reserved = 0;
    // While set, the held slot is slot 0 for callers that do not ask for the selection.
    bool empty_hand = false;
    c_inventory_item slots[slot_count];

    // "character_active_item_index", then slots 1 to 10 as the child records
    // "character_item_1" to "character_item_10". A saved index above 10 reads as 0.
    void serialise(mm_document& document, mm_xml_node* node);

    // Slot i; an index above 10 gives slot 0.
    c_inventory_item& get_slot(uint32_t i);
    // 0 while the hand is empty and the selection is not wanted, else the selected slot.
    uint32_t get_held_slot_index(bool selection_wanted) const;
    c_inventory_item& get_held_item(bool selection_wanted);
    c_inventory_item& get_large_item() { return slots[10]; }

    // Moves every item that sits in a slot its class does not allow to the slot it does.
    // An item whose slot is taken, or that finds no empty equipment slot, stays where it is.
    void arrange_slots();
    // Whether the inventory can take the item: `slot` is where it goes and `stacks` whether
    // it joins the stack already there. Both are 0 and false on false.
    bool find_slot_for_item(const c_inventory_item& item, uint32_t& slot, bool& stacks) const;

    // Fill the held weapon from the ammunition in slots 0 to 9, or the weapon in slots 0 to
    // 9 from the held ammunition; `held` is a copy of the held item. Both push the reload
    // sound first, then the slot changes for the host to apply. The session logic calls
    // both with the same held item and ignores the answers.
    bool reload_held_weapon(c_client_to_server_request_queue& requests, c_inventory_item held, bool infinite_ammo) const;
    bool load_held_ammo(c_client_to_server_request_queue& requests, c_inventory_item held, bool infinite_ammo) const;
};
