/*
 * Moves items between characters' slots and the world on the host. Picking up either hands over
 * the whole lying item or tops up a matching one, and the world record is marked for destruction
 * once nothing is left in it. Dropping builds a world record, makes it live, throws it and only
 * then announces it to the peers. A respawn while down is a series of such drops. Slot changes are
 * sent as events to the joined peers, not written into the character's record here.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/records/c_inventory_item.h"
#include "engine/net/records/resource_kind.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/items/c_item_data.h"
#include "game/services/items/item_types.h"
#include "game/session/host/joined_peer_events.h"
#include "game/world/addons/c_script_operators_base.h"
#include "game/world/dynamic/dynamic_object_bytes.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Updates a dropped item lies in the world before it goes; loose resources have their own.
constexpr uint32_t dropped_item_lifespan = 36000;
// The upward push a dropped item gets before its throw velocity is set.
constexpr mm_vec3 dropped_item_impulse{0.0f, 200.0f, 0.0f};
// The slots a character loses when it respawns while down; the outfit slot is emptied.
constexpr uint32_t respawn_dropped_slots = 10;
// The index just past the dropped range: slots 0 to 9 become objects in the world, and slot 10 is
// cleared without one.
constexpr uint32_t outfit_slot = 10;

// Strobe lights and transponders keep signalling where they lie or change hands; any other
// item is switched off.
c_inventory_item item_set_down(const c_inventory_item& item)
{
    // Works on a copy, so the caller's item keeps its state.
    c_inventory_item kept = item;
    if (item.item != c_item_data::item_equipment_strobe_light &&
        item.item != c_item_data::item_equipment_strobe_light_infrared &&
        item.item != c_item_data::item_equipment_transponder)
        kept.is_active = false;
    return kept;
}

// Null covers both a peer that has not joined and one without a character, so callers need a
// single test.
dynamic_object_data* peer_character(mm_network_api& session, uint16_t peer_id)
{
    const c_network_peer* peer = session.find_joined_peer(peer_id);
    return peer != nullptr ? static_cast<dynamic_object_data*>(peer->character) : nullptr;
}

// The slot's new item and the slot selected, on every joined peer.
void send_slot_taken(mm_network_api& session, uint32_t character_id, uint32_t slot_index, const c_inventory_item& item)
{
    for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
        // The item is sent before the selection, so the slot already has its new content when it
        // becomes the active one.
        events.push_set_inventory_item(character_id, slot_index, item, true);
        events.push_set_active_inventory_slot(character_id, slot_index);
    });
}

} // namespace

void c_game_state_logic::handle_collect_dynamic_item(mm_network_api& session, uint16_t peer_id,
                                                     const c_client_to_server_request_collect_dynamic_item& request)
{
    const dynamic_object_data* character = peer_character(session, peer_id);
    dynamic_object_data* lying = scene->dynamic_objects.find(request.object_id);
    // The destroyed test matters when two players reach for one item: the first request marks the
    // record, and a later one finds it still listed but must not take it again.
    if (character == nullptr || lying == nullptr || lying->is_destroyed() ||
        (lying->type != dynamic_object_type_equipment && lying->type != dynamic_object_type_c4))
        return;
    const uint32_t character_id = character->id;
    const c_inventory_item held = item_set_down(request.selected_item);
    if (request.slot_index != 0)
        for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
            // This concerns the slot that was selected, which can differ from the slot being
            // filled. It sends the held item in its set-down state.
            events.push_on_use_inventory_equipment(character_id, request.selected_slot_index, held, {0.0f, 0.0f, 0.0f});
        });
    // A reference, not a copy: moving charges below changes the lying record itself.
    c_inventory_item& found = lying->item_data;
    if (found.item == 0)
        return;
    // An empty slot takes the lying item whole, with its charges and its active state as they are.
    if (request.slot_item.item == 0)
    {
        if (scene->scripts != nullptr)
            scene->scripts->dispatch_on_equipment_pickup(character_id, lying->id, found.item);
        lying->mark_destroy();
        send_slot_taken(session, character_id, request.slot_index, found);
        return;
    }
    // An occupied slot accepts only the same type. There is no swap here; another type leaves both
    // items where they are.
    if (request.slot_item.item != found.item)
        return;
    c_inventory_item topped = request.slot_item;
    // A type whose items never merge moves nothing and leaves the item lying: taking it up
    // here would lose it, since the slot keeps what it holds.
    if (c_item_data::get(found.item).max_stack > 0)
    {
        // Charges move from the lying item into the copy of the slot's item. If the lying one
        // still has uses afterwards, it stays in the world with the remainder, and no pickup is
        // reported to the scripts.
        item_type_move_charges(topped, found);
        if (found.uses <= 0)
        {
            if (scene->scripts != nullptr)
                scene->scripts->dispatch_on_equipment_pickup(character_id, lying->id, found.item);
            lying->mark_destroy();
        }
    }
    // Sent even when no charges moved, so the slot is still selected on the peers.
    send_slot_taken(session, character_id, request.slot_index, topped);
}

// Returns the character that dropped the item, or null when nothing was dropped. The item comes
// from the caller and is not read from the character's slot.
dynamic_object_data* c_game_state_logic::handle_discard_inventory_item(mm_network_api& session,
                                                                       uint32_t character_id, uint32_t slot_index,
                                                                       const c_inventory_item& item,
                                                                       const mm_mat4_f64& transform,
                                                                       const mm_vec3& velocity,
                                                                       c_resource_manager_deferred* resources)
{
    dynamic_object_data* character = scene->dynamic_objects.find(character_id);
    // An item of 0 is an empty slot. Returning early here lets the respawn drop pass every slot
    // without checking it first.
    if (character == nullptr || character->type != dynamic_object_type_character || item.item == 0)
        return nullptr;
    const c_inventory_item dropped = item_set_down(item);
    if (slot_index != 0)
        for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
            events.push_on_use_inventory_equipment(character_id, slot_index, dropped, {0.0f, 0.0f, 0.0f});
        });

    // Added without a notification because the record is still blank; the item, lifespan and
    // velocity are filled in before the peers are sent its bytes further down.
    dynamic_object_data* lying =
        scene->dynamic_objects.add_object_without_notify(transform, dynamic_object_type_equipment);
    lying->item_data = dropped;
    // For a bulk resource, uses is read as the kind of resource, and that kind decides the
    // lifespan.
    lying->lifespan = dropped.item == item_type_bulk_resource ? resource_kind_lifespan(uint32_t(dropped.uses))
                                                                : dropped_item_lifespan;
    scene->dynamic_objects.make_live(lying, scene->object_instantiation_context(nullptr, resources, nullptr));
    // The instance is looked up after make_live and may still be missing, or have no body. The
    // throw is then skipped, but the item is announced all the same.
    c_scene_object_movable* object = lying->instance != nullptr ? lying->instance->object : nullptr;
    if (object != nullptr && object->body != nullptr)
    {
        lying->movable_velocity = velocity;
        scene->physics.apply_impulse(object->body, dropped_item_impulse, {0.0f, 0.0f, 0.0f}, true);
        // Setting the velocity comes after the impulse, so the body's linear velocity ends up as
        // the throw velocity and not as the sum of the two.
        scene->physics.set_linear_velocity(object->body, velocity);
    }
    // The host's own player shares this world: it has the record already.
    for_each_joined_peer_update(session, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
        events.push_add_object(lying->id, dynamic_object_write_bytes(*lying));
    });
    if (scene->scripts != nullptr)
        scene->scripts->dispatch_on_equipment_drop(character_id, lying->id, dropped.item);
    // The slot is emptied only after the object has been announced, so the item is sent into the
    // world before it leaves the hand.
    if (slot_index != 0)
        for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
            events.push_set_inventory_item(character_id, slot_index, c_inventory_item(), true);
        });
    return character;
}

void c_game_state_logic::drop_items_for_respawn(mm_network_api& session, uint16_t peer_id,
                                                c_resource_manager_deferred* resources)
{
    const dynamic_object_data* character = peer_character(session, peer_id);
    // Applies only to a character that is down, with incapacitated ticks left; one that is on its
    // feet keeps its items.
    if (character == nullptr || character->pseudo_incapacitated_ticks <= 0)
        return;
    const uint32_t character_id = character->id;
    const mm_mat4_f64 where = character->transform;
    // Copies: the appliers of this tick's events empty the record's slots.
    for (uint32_t slot = 0; slot < respawn_dropped_slots; ++slot)
    {
        const c_inventory_item item = character->inventory_data.slots[slot];
        // The throw velocity is zero, so the items start at the character's place without being
        // thrown. Empty slots come back as null, which is ignored.
        handle_discard_inventory_item(session, character_id, slot, item, where, {0.0f, 0.0f, 0.0f}, resources);
    }
    for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
        // The outfit does not go through the discard, so clearing its slot leaves nothing behind
        // to pick up.
        events.push_set_inventory_item(character_id, outfit_slot, c_inventory_item(), true);
    });
}
