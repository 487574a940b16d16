#pragma once

#include <cstdint>

class c_inventory_item;
class dynamic_object_data;
class mm_network_api;

// Asks the host to drop the slot's item into the world. With a live character an outfit
// lands just in front of its feet, turned with its look, and the held item falls from the
// hand a little ahead along the look; any other slot, or a record without a live character,
// drops at the record's own transform (then without velocity).
void character_discard_inventory_item(mm_network_api& session, dynamic_object_data& record, uint32_t slot_index,
                                      const c_inventory_item& slot);
