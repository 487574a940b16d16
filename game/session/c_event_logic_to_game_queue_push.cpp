/*
 * Builds the main thread's label and inventory events on the heap and queues them.
 */
#include "game/session/c_event_logic_to_game_queue.h"
#include "game/session/c_event_logic_to_game_update_inventory_ui.h"
#include "game/session/c_event_logic_to_game_update_pilot_seat_labels.h"

void c_event_logic_to_game_queue::push_update_pilot_seat_labels(bool shown, const mm_string& first,
                                                                const mm_string& second)
{
    push(new c_event_logic_to_game_update_pilot_seat_labels(shown, first, second));
}

void c_event_logic_to_game_queue::push_update_inventory_ui(uint32_t selected_slot,
                                                           const c_inventory_item (&slots)[c_character_inventory::slot_count])
{
    auto* event = new c_event_logic_to_game_update_inventory_ui;
    // The slots are copied one by one into the event, so later changes to the caller's array do
    // not reach what the main thread reads.
    for (uint32_t i = 0; i < c_character_inventory::slot_count; ++i)
        event->slots[i] = slots[i];
    event->selected_slot = int32_t(selected_slot);
    // Pushed last, once every field is filled in.
    push(event);
}
