/*
 * Ties a rope, hose or cable to a vehicle's hook or takes one off, then stores the resulting item
 * in an inventory slot. Attaching makes a rope between hook and character or, if the character
 * already holds one, replaces that with a rope between two hooks. In the other cases the rope
 * found on the hook is removed. The slot is written last, from the outcome of the rope step, and
 * for the local player it is also queued for sending and shown in the inventory UI.
 */
#include "game/session/states/c_game_state_logic.h"

#include "engine/net/records/c_inventory_item.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_finite.h"
#include "game/services/items/c_item_data.h"
#include "game/session/appliers/applier_lookups.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/ropes/c_scene_ropes.h"
#include "game/world/scene/c_scene.h"

namespace
{

c_scene_vehicle_group* rope_hook_group(const c_scene_vehicle_component_rope_hook* hook)
{
    // A missing hook and a hook without a body both give null, so one test on the group covers the
    // target hook.
    return hook != nullptr && hook->body != nullptr ? hook->body->group : nullptr;
}

bool is_rope_item(uint32_t item)
{
    return item == c_item_data::item_equipment_rope || item == c_item_data::item_equipment_hose ||
           item == c_item_data::item_equipment_cable;
}

} // namespace

void c_game_state_logic::apply_use_rope_hook(uint16_t peer_id, uint32_t vehicle_id, uint32_t body_index,
                                             const mm_vec3_s32& voxel_position, uint32_t slot_index,
                                             const c_inventory_item& item, bool attach,
                                             const server_event_applier_context& context)
{
    // The rope must not change unless its item can be stored.
    if (context.resources == nullptr || slot_index >= c_character_inventory::slot_count ||
        !physics_finite(item.oxygen))
        return;
    dynamic_object_data* record = scene->find_joining_player_record(*context.session, peer_id);
    if (record == nullptr)
        return;
    c_scene_vehicle_component_base* block = scene->vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    c_scene_vehicle_component_rope_hook* hook = block != nullptr ? block->as_rope_hook() : nullptr;
    c_scene_vehicle_group* group = rope_hook_group(hook);
    c_scene_object_character* character = applier_live_character(record);
    if (group == nullptr || character == nullptr)
        return;
    c_resource_manager_deferred& resources = *context.resources;
    c_scene_ropes& ropes = scene->ropes;
    // The hand's own item decides, not the event's copy of it.
    const c_inventory_item& held = record->inventory_data.get_held_item(false);

    // Left as constructed when a rope ends up between two hooks, so that is what the slot receives
    // in that case.
    c_inventory_item result;
    uint32_t sound_item = 0;
    // An attach request with no rope item in the hand also takes the other branch and removes the
    // hook's rope.
    if (attach && is_rope_item(held.item))
    {
        const uint32_t kind = rope_kind_of_item(held.item);
        float length = 0.0f;
        // Only the rope kind gets its length from the item's remaining uses, and a failed
        // conversion stops here before anything changes. Other kinds go on with length 0.
        if (kind == rope_kind_rope && !rope_item_length(held.uses, length))
            return;
        bool too_far = false;
        if (c_rope* held_rope = character->held_rope)
        {
            // The free end goes from the hand to this hook.
            c_scene_vehicle_component_rope_hook* other =
                held_rope->anchor_a.component != nullptr ? held_rope->anchor_a.component : held_rope->anchor_b.component;
            // Tested while the held rope still exists, so a refused connection leaves it in the
            // hand.
            if (!ropes.can_connect_hooks(kind, other, hook, length, too_far))
                return;
            c_scene_vehicle_group* other_group = rope_hook_group(other);
            // The far hook and its group were read above because the rope that named them is
            // deleted here.
            ropes.delete_rope(resources, scene->physics, held_rope);
            if (ropes.add_vehicle_rope(resources, scene->physics, other_group, other, group, hook, kind, length, true) ==
                nullptr)
                return;
        }
        else
        {
            if (!ropes.can_attach_to_hook(kind, character, hook, length, too_far) ||
                ropes.add_character_rope(resources, scene->physics, group, hook, character, kind, length) == nullptr)
                return;
            // The character keeps the item, marked active because its rope now runs from the hand
            // to the hook.
            result = item;
            result.is_active = true;
        }
        sound_item = item.item;
    }
    else
    {
        const int32_t index = ropes.find_rope_index(hook);
        if (index == -1)
            return;
        c_rope* rope = ropes.active_ropes.get(uint32_t(index));
        // A rope that somebody holds is not taken off at its hook.
        if (rope->holder != nullptr)
            return;
        // The kind and the far hook have to be copied out before the rope is deleted below; the
        // item and the replacement rope are both made from them.
        const uint32_t kind = rope->rope_type;
        c_scene_vehicle_component_rope_hook* other =
            rope->anchor_a.component == hook ? rope->anchor_b.component : rope->anchor_a.component;
        c_scene_vehicle_group* other_group = rope_hook_group(other);
        ropes.delete_rope(resources, scene->physics, rope);
        result = c_inventory_item(item_of_rope_kind(kind));
        // With no second hook, or with both ends on this one, there is nothing left to hang the
        // rope on, and only the item comes back.
        if (other != nullptr && other != hook)
        {
            // Taken off one end, a rope between two hooks stays on the other, in the hand.
            // Should the hand be too far for that, the rope is gone: its item comes back
            // rolled up rather than vanishing.
            c_rope* kept =
                ropes.add_character_rope(resources, scene->physics, other_group, other, character, kind, 0.0f);
            // The item is marked active only if a rope really ended up in the hand.
            if (kept != nullptr)
            {
                kept->auto_spool = true;
                result.is_active = true;
            }
        }
        sound_item = result.item;
    }

    // Reached only when the rope step went through; the early returns above leave the slot as it
    // was.
    record->set_inventory_slot(slot_index, result);
    // Other players' records are updated here too, but only the local player's change is queued
    // for sending and redrawn.
    if (record->is_local_player)
    {
        context.session->outgoing_requests.push_sync_item_slot(slot_index, result);
        context.logic_to_game->push_update_inventory_ui(record->inventory_data.get_held_slot_index(false),
                                                        record->inventory_data.slots);
    }
    play_equipment_sfx(record->id, sound_item, mm_string("primary"), true, 1.0f, 1.0f);
}
