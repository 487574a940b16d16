/*
 * Works out an item's charge loss per tick from its data row and takes it from a slot.
 */
#include "game/session/equipment/item_charge_drain.h"

#include "engine/net/records/c_inventory_item.h"
#include "game/services/items/c_item_data.h"

#include <algorithm>

float item_charge_drain(uint32_t item_kind, uint32_t tick_factor)
{
    const c_item_data& row = c_item_data::get(item_kind);
    if (!(row.drain_seconds > 0.0f))
        return 0.0f;
    // A capacity of 100 over 50 seconds at factor 1 gives 100 / 50 / 60, about 0.033 a tick.
    return float(tick_factor) * row.charge_capacity / row.drain_seconds / 60.0f;
}

void item_spend_charge(c_inventory_item& slot, float drain)
{
    slot.oxygen = std::max(0.0f, slot.oxygen - drain);
    if (slot.oxygen <= 0.0f)
        slot.is_active = false;
}
