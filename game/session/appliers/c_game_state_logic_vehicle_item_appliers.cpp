/*
 * Applies three server events that move an item between a player's inventory slot and a vehicle
 * component: a storage block, a weapon's ammunition and a steam component's coal. Each one finds
 * the player's record by peer id and the component by vehicle, body and voxel, and returns with
 * nothing changed if either is missing. The storage block exchanges directly with the record's
 * slot, while the weapon and coal paths work on a copy of the event's item and store the result
 * through apply_set_inventory_item.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/records/c_inventory_item.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/services/items/c_item_data.h"
#include "game/session/equipment/apply_equipment_slot.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/equipment/character_select_inventory_slot.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/vehicle/components/inventory/c_scene_vehicle_component_inventory.h"
#include "game/vehicle/components/steam/c_scene_vehicle_component_steam.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "game/world/scene/c_scene.h"

#include <limits>

void c_game_state_logic::apply_use_vehicle_inventory(uint16_t peer_id, uint32_t slot_index, uint32_t vehicle_id,
                                                     uint32_t body_index, const mm_vec3_s32& voxel_position,
                                                     const server_event_applier_context& context)
{
    dynamic_object_data* record = scene->find_joining_player_record(*context.session, peer_id);
    // slot_index is unsigned, so this one upper bound keeps the read of slots further down inside
    // the array.
    if (record == nullptr || slot_index >= c_character_inventory::slot_count)
        return;
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_component_inventory* inventory = block != nullptr ? block->as_inventory() : nullptr;
    if (inventory == nullptr)
        return;
    // held refers to the slot itself, so puts and takes are worked out here, before the exchange
    // can change either side. With both sides full or both empty neither is set, yet the exchange
    // still runs.
    const c_inventory_item& held = record->inventory_data.slots[slot_index];
    const bool puts = inventory->contents.item == c_item_data::item_none && held.item != c_item_data::item_none;
    const bool takes = inventory->contents.item != c_item_data::item_none && held.item == c_item_data::item_none;
    if (puts)
    {
        // The item stops working as its holder puts it away, before it leaves the hand.
        c_inventory_item put_away = held;
        put_away.is_active = false;
        apply_equipment_slot(*this, *context.logic_to_game, *record, slot_index, put_away, {0.0f, 0.0f, 0.0f});
    }
    const uint32_t sound_item = inventory->exchange_with_slot(record->inventory_data, slot_index);
    if (!record->is_local_player)
        return;
    // The slot is selected after the exchange has run, and before the interface event below, which
    // reads the held slot index.
    if (takes)
        character_select_inventory_slot(*this, *context.session, *context.logic_to_game, record, slot_index);
    // Only the owning peer asks, or the host would play the sound once per peer.
    if (sound_item != c_item_data::item_none)
        context.session->outgoing_requests.push_play_equipment_sfx(sound_item, mm_string("equip"), true, 1.0f, 1.0f);
    context.logic_to_game->push_update_inventory_ui(record->inventory_data.get_held_slot_index(false),
                                                    record->inventory_data.slots);
}

void c_game_state_logic::apply_reload_ammo_belt(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                                const mm_vec3_s32& voxel_position, uint32_t slot_index,
                                                const c_inventory_item& item, bool unload,
                                                const server_event_applier_context& context)
{
    // The slot store refuses such an item; the weapon must not change without it.
    if (!physics_finite(item.oxygen))
        return;
    dynamic_object_data* record = scene->find_joining_player_record(*context.session, peer_id);
    if (applier_live_character(record) == nullptr)
        return;
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_component_weapon* weapon = block != nullptr ? block->as_weapon() : nullptr;
    if (weapon == nullptr)
        return;
    // The event's item is const, so the weapon gets a copy to work on, and that copy is what the
    // slot receives afterwards.
    c_inventory_item belt = item;
    if (unload)
        weapon->unload_to_item(belt, true);
    else
        weapon->load_from_item(belt, true);
    apply_set_inventory_item(record->id, slot_index, belt, true, context);
}

void c_game_state_logic::apply_load_coal(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                         const mm_vec3_s32& voxel_position, uint32_t slot_index,
                                         const c_inventory_item& item, bool take_out,
                                         const server_event_applier_context& context)
{
    dynamic_object_data* record = scene->find_joining_player_record(*context.session, peer_id);
    if (applier_live_character(record) == nullptr)
        return;
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_component_steam* steam = block != nullptr ? block->as_steam() : nullptr;
    if (steam == nullptr)
        return;
    c_inventory_item hand = item;
    const c_scene_vehicle_component_steam::fill_state fill = steam->get_fill_state();
    // Taking out needs an empty hand; with anything in it, the store keeps its count and the
    // event's item is written to the slot as it came.
    if (take_out && fill.has_items && hand.item == c_item_data::item_none)
    {
        const int32_t kind = steam->find_smallest_stack(~0u);
        // A kind of -1 means no stack was found, and the hand then stays empty.
        if (kind != -1)
        {
            // One piece leaves the store and its kind travels in uses: with kind 2 at a count of
            // 5, the store drops to 4 and the hand gets a coal item with uses 2.
            steam->coal_island->set_count(kind, steam->coal_island->get_count(kind) - 1);
            hand = c_inventory_item(c_item_data::item_equipment_coal);
            hand.uses = kind;
        }
    }
    // A resource kind the store cannot name, or a count read from a file at its limit, takes
    // nothing in.
    else if (!take_out && fill.can_accept && hand.item == c_item_data::item_equipment_coal && hand.uses >= 0 &&
             hand.uses < coal_network::kind_count &&
             steam->coal_island->get_count(hand.uses) < std::numeric_limits<int32_t>::max())
    {
        // uses still names the kind here, so the count rises before the hand is cleared: a coal
        // item with uses 2 takes that kind from 4 to 5.
        steam->coal_island->set_count(hand.uses, steam->coal_island->get_count(hand.uses) + 1);
        hand = c_inventory_item();
    }
    // Stored changed or not, so the player's bar shows the slot as it now is.
    apply_set_inventory_item(record->id, slot_index, hand, true, context);
}
