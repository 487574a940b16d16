/*
 * Changes the held slot in a fixed order: clear the use state, switch off the old item, ask for
 * the new slot, apply it locally, then ask for the sound. The old item must be handled before the
 * selection moves, because both ends of the change look the slot up through the same held index.
 */
#include "game/session/equipment/character_select_inventory_slot.h"

#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/apply_equipment_slot.h"
#include "game/session/equipment/character_set_selected_item_slot.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include <algorithm>
#include <iterator>

void character_select_inventory_slot(c_game_state_logic& logic, mm_network_api& session,
                                     c_event_logic_to_game_queue& events, dynamic_object_data* record, uint32_t slot)
{
    if (record == nullptr || slot >= c_character_inventory::slot_count)
        return;
    if (record->instance != nullptr && record->instance->character != nullptr)
    {
        // Row 0 holds five use values; row 1 is cleared by character_set_selected_item_slot.
        uint32_t(&use_state)[5] = record->instance->character->held_item_use_state[0];
        std::fill(std::begin(use_state), std::end(use_state), 0u);
    }
    c_character_inventory& inventory = record->inventory_data;
    const mm_vec3 no_aim{0.0f, 0.0f, 0.0f};

    const uint32_t held_index = inventory.get_held_slot_index(false);
    c_inventory_item& held = inventory.slots[held_index];
    // The test for an empty slot comes first, so item data is looked up only for a real item.
    if (held.item != c_item_data::item_none && !c_item_data::get(held.item).has_flag(item_flag_stays_active))
    {
        // `held` refers into the inventory, and it is switched off before the two calls below so
        // that both pass on the off state.
        held.is_active = false;
        session.outgoing_requests.push_on_use_inventory_equipment(held_index, held, no_aim);
        if (record->is_local_player)
            apply_equipment_slot(logic, events, *record, held_index, held, no_aim);
    }

    auto* request = new c_client_to_server_request_set_active_inventory_slot;
    request->slot_index = slot;
    session.outgoing_requests.push(request);

    if (record->is_local_player)
        character_set_selected_item_slot(events, record, slot);

    // The index is asked for again here, since the selection may have moved it since `held_index`
    // was read.
    const c_inventory_item& selected = inventory.slots[inventory.get_held_slot_index(false)];
    if (selected.item != c_item_data::item_none)
        session.outgoing_requests.push_play_equipment_sfx(selected.item, mm_string("swap"), true, 1.0f, 1.0f);
}
