#pragma once

#include <cstdint>

class c_event_logic_to_game_queue;
class c_game_state_logic;
class dynamic_object_data;
class mm_network_api;

// The local player picks another inventory slot: the item held so far is switched off
// (unless it keeps working when put away) and the host told, the host asked for the new
// slot, the selection applied on this peer's own record, and the "swap" sound asked for
// when the new slot holds an item. Nothing for a null record or a slot above 10.
void character_select_inventory_slot(c_game_state_logic& logic, mm_network_api& session,
                                     c_event_logic_to_game_queue& events, dynamic_object_data* record, uint32_t slot);
