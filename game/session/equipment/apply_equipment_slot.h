#pragma once

#include "engine/foundation/math/mm_vec.h"

#include <cstdint>

class c_event_logic_to_game_queue;
class c_game_state_logic;
class c_inventory_item;
class dynamic_object_data;

// A character's inventory slot takes a new state: the slot is stored in the record (slots
// 0 to 10; others store nothing), then what the item's state means is carried out (the
// parachute, the view's zoom and night vision, the flashlight, the radio and remote control,
// a held rope end, the transponder's beacon, a weapon's kick, the whistle's signal) and, for
// this peer's own record, the inventory bar is refreshed. Calling again with the same state
// repeats the same assignments. `aim_direction` is not used by these effects.
void apply_equipment_slot(c_game_state_logic& logic, c_event_logic_to_game_queue& events, dynamic_object_data& record,
                          uint32_t slot_index, const c_inventory_item& slot, const mm_vec3& aim_direction);
