/*
 * Compares what a request says about inventory slots with the item types the host has on record
 * for the sender. The check runs before a request is admitted and the note after it, on the same
 * slot array, so each request in a tick is judged against what the admitted ones before it left
 * behind. The note indexes the array without testing, and relies on the check having passed for
 * that same request.
 */
#include "game/session/host/host_request_items.h"

#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "game/services/items/c_item_data.h"
#include "game/session/host/host_request_as.h"

namespace
{

// The slot is unsigned, so this single comparison covers the whole range, and a negative number
// sent by a client turns into a large one and fails.
bool valid_slot(uint32_t slot)
{
    return slot < c_character_inventory::slot_count;
}

bool valid_type(uint32_t type)
{
    return type < c_item_data::item_count;
}

bool is_line(uint32_t type)
{
    return type == c_item_data::item_equipment_rope || type == c_item_data::item_equipment_hose ||
           type == c_item_data::item_equipment_cable;
}

// An item the request says lies in the slot: the slot is real, the type known and the
// slot holds that type.
bool held_in_slot(uint32_t slot, const c_inventory_item& item, const host_request_slot_types* slots)
{
    // The order matters: the slot is tested before it is used as an index, and the null test comes
    // before the array is read. Only the item type is compared, not the item's other values.
    return valid_slot(slot) && valid_type(item.item) && slots != nullptr && (*slots)[slot] == item.item;
}

// A rope hook detached from a vehicle hands its line back into the slot, which may have
// been empty.
bool may_become(uint32_t slot, uint32_t type, const host_request_slot_types* slots)
{
    if (!valid_slot(slot) || !valid_type(type) || slots == nullptr)
        return false;
    const uint32_t present = (*slots)[slot];
    // A slot holding a rope may become a hose, a cable or empty, and an empty slot may take any of
    // the three lines. A slot holding some other item may keep its type or become empty, but
    // cannot turn into a rope, and a line cannot turn into an item that is not one.
    return type == c_item_data::item_none || type == present ||
           (is_line(type) && (present == c_item_data::item_none || is_line(present)));
}

bool items_hold(const c_client_to_server_request& request, const host_request_slot_types* slots)
{
    switch (request.kind)
    {
    case c_client_to_server_request_use_vehicle_inventory::request_kind:
    {
        const auto& use = host_request_as<c_client_to_server_request_use_vehicle_inventory>(request);
        return held_in_slot(use.slot_index, use.item, slots);
    }
    case c_client_to_server_request_sync_item_slot::request_kind:
    {
        const auto& sync = host_request_as<c_client_to_server_request_sync_item_slot>(request);
        return may_become(sync.slot_index, sync.item.item, slots);
    }
    case c_client_to_server_request_collect_dynamic_item::request_kind:
    {
        const auto& collect = host_request_as<c_client_to_server_request_collect_dynamic_item>(request);
        // Two slots are named, and both must hold what the request says; one mismatch refuses the
        // whole request.
        return held_in_slot(collect.slot_index, collect.slot_item, slots) &&
               held_in_slot(collect.selected_slot_index, collect.selected_item, slots);
    }
    case c_client_to_server_request_discard_inventory_item::request_kind:
    {
        const auto& discard = host_request_as<c_client_to_server_request_discard_inventory_item>(request);
        return held_in_slot(discard.slot_index, discard.item, slots);
    }
    case c_client_to_server_request_set_active_inventory_slot::request_kind:
        // Only the index is tested, so this passes even when the sender has no slot types.
        return valid_slot(host_request_as<c_client_to_server_request_set_active_inventory_slot>(request).slot_index);
    case c_client_to_server_request_on_use_inventory_equipment::request_kind:
    {
        const auto& use = host_request_as<c_client_to_server_request_on_use_inventory_equipment>(request);
        return held_in_slot(use.slot_index, use.item, slots);
    }
    case c_client_to_server_request_play_equipment_sfx::request_kind:
        // The request names no slot, so the type has to be a known one but need not be in the
        // inventory.
        return valid_type(host_request_as<c_client_to_server_request_play_equipment_sfx>(request).item_type);
    case c_client_to_server_request_use_rope_hook::request_kind:
    {
        const auto& hook = host_request_as<c_client_to_server_request_use_rope_hook>(request);
        return held_in_slot(hook.slot_index, hook.item, slots);
    }
    case c_client_to_server_request_reload_ammo_belt::request_kind:
    {
        const auto& belt = host_request_as<c_client_to_server_request_reload_ammo_belt>(request);
        return held_in_slot(belt.slot_index, belt.item, slots);
    }
    case c_client_to_server_request_load_coal::request_kind:
    {
        const auto& coal = host_request_as<c_client_to_server_request_load_coal>(request);
        return held_in_slot(coal.slot_index, coal.item, slots);
    }
    default:
        // Kinds without a case are taken to say nothing about slots. A new request that names a
        // slot or an item needs a case above, or its index reaches the handler unchecked by this
        // rule.
        return true;
    }
}

} // namespace

e_host_request_rule host_request_check_items(const c_client_to_server_request& request,
                                             const host_request_slot_types* slots)
{
    return items_hold(request, slots) ? host_request_rule_none : host_request_rule_item;
}

void host_request_note_items(const c_client_to_server_request& request, host_request_slot_types& slots)
{
    if (request.kind == c_client_to_server_request_sync_item_slot::request_kind)
    {
        const auto& sync = host_request_as<c_client_to_server_request_sync_item_slot>(request);
        // may_become has already tested this index and type, so the array is not overrun. A later
        // request in the same tick that claims the slot's former item then fails.
        slots[sync.slot_index] = sync.item.item;
    }
    else if (request.kind == c_client_to_server_request_discard_inventory_item::request_kind)
    {
        // A drop from slot 0 leaves the slot as it was.
        const auto& discard = host_request_as<c_client_to_server_request_discard_inventory_item>(request);
        // After an admitted discard from a slot other than 0, a second discard of the same item
        // from that slot in the same tick finds item_none there and is refused, so one item is not
        // dropped twice.
        if (discard.slot_index != 0)
            slots[discard.slot_index] = c_item_data::item_none;
    }
}
