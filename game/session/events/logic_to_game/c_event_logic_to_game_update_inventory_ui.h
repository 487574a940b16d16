#pragma once

#include "engine/net/records/c_inventory_item.h"
#include "game/services/items/c_character_inventory.h"
#include "game/session/events/c_event_logic_to_game.h"

#include <cstdint>

// The inventory bar of the local player: its eleven slots and the slot shown as selected.
class c_event_logic_to_game_update_inventory_ui : public event_logic_to_game_of_kind<60>
{
public:
    c_inventory_item slots[c_character_inventory::slot_count];
    int32_t selected_slot = 0;
};
