/*
 * Stores the selection, then updates what depends on it. The store comes first because the
 * inventory bar is sent the held index worked out from the new selection.
 */
#include "game/session/equipment/character_set_selected_item_slot.h"

#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include <algorithm>
#include <iterator>

void character_set_selected_item_slot(c_event_logic_to_game_queue& events, dynamic_object_data* record,
                                      uint32_t slot)
{
    if (record == nullptr || slot >= c_character_inventory::slot_count)
        return;
    c_character_inventory& inventory = record->inventory_data;
    inventory.selected_slot = slot;
    if (record->is_local_player)
        events.push_update_inventory_ui(inventory.get_held_slot_index(false), inventory.slots);
    if (record->instance != nullptr && record->instance->character != nullptr)
    {
        // Row 1 is the selection's part of the use state; row 0 is left as it is.
        uint32_t(&selection_state)[5] = record->instance->character->held_item_use_state[1];
        std::fill(std::begin(selection_state), std::end(selection_state), 0u);
    }
}
