#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_inventory_item;
class dynamic_object_data;
class mm_network_api;

// The local player presses (`pressed`) or releases the use action (`primary`) or the
// secondary action while holding the slot's item. The item kind decides what switches on or
// off, what is spent and which requests describe the act to the host; a changed state runs
// the slot effects and is sent, a used-up consumable leaves an empty slot, and the inventory
// bar is refreshed. `slot` is the record's own slot, changed in place. Nothing for an empty
// slot, a record that is not this peer's player or has no live character, or a primary use
// of a slot locked in use.
void use_handheld_equipment(c_game_state_logic& logic, mm_network_api& session, c_event_logic_to_game_queue& events,
                            dynamic_object_data* record, uint32_t slot_index, c_inventory_item& slot, bool pressed,
                            bool primary, const mm_vec3& aim_direction);
