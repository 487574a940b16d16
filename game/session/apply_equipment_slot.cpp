/*
 * Stores an item in a record's inventory slot and, for the local player only, refreshes the
 * inventory bar.
 */
#include "game/session/apply_equipment_slot.h"

#include "game/session/c_event_logic_to_game_queue.h"
#include "game/world/dynamic/dynamic_object_data.h"

void apply_equipment_slot(c_game_state_logic& logic, c_event_logic_to_game_queue& events, dynamic_object_data& record,
                          uint32_t slot_index, const c_inventory_item& slot, const mm_vec3& aim_direction)
{
    (void)logic;
    (void)aim_direction;
    // The store comes first because the event below is filled from the record's slots.
    record.set_inventory_slot(slot_index, slot);
    if (record.is_local_player)
        events.push_update_inventory_ui(record.inventory_data.get_held_slot_index(false), record.inventory_data.slots);
}
