#pragma once

#include "engine/foundation/mm_string.h"
#include "game/app/services/c_character_inventory.h"
#include "game/session/c_event_logic_to_game.h"
#include "game/session/event_queue.h"

#include <cstdint>

class c_inventory_item;

// What the logic thread and the event appliers running on it post for the main thread.
// The post functions of the event kinds come with their first posters.
class c_event_logic_to_game_queue : public event_queue<c_event_logic_to_game>
{
public:
    // Empty texts with `shown` false hide the seat's labels.
    void push_update_pilot_seat_labels(bool shown, const mm_string& first, const mm_string& second);
    void push_update_inventory_ui(uint32_t selected_slot,
                                  const c_inventory_item (&slots)[c_character_inventory::slot_count]);
};
