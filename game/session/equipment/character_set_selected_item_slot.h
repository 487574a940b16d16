#pragma once

#include <cstdint>

class c_event_logic_to_game_queue;
class dynamic_object_data;

// The record's selected slot becomes `slot`, whoever's record it is; this peer's own record
// refreshes the inventory bar, and a live character's slot-selection use state is cleared.
// Nothing for a null record or a slot above 10, which would index past the slots later.
void character_set_selected_item_slot(c_event_logic_to_game_queue& events, dynamic_object_data* record,
                                      uint32_t slot);
