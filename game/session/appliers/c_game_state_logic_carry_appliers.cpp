/*
 * Applies events about who holds what: a character lifting another character or a creature, a
 * character or creature taking or dropping a movable object, and a player's throw input. Ids are
 * resolved to live objects first, and an id that no longer resolves ends the event quietly.
 * Whatever ties the carried one has, such as a ragdoll, a seat or a creature dragging it, are
 * undone before the new hold is made. The carrier's owner_record and the live objects are updated
 * separately, so the record can change even when the live pick-up is skipped.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/session/characters/seat_display_name.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/characters/attachments/creature_carry.h"
#include "game/world/characters/attachments/creature_seat.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The hold is written to the carrier's record, beside the live pointers that the pick-up functions
// deal with. A carrier without a record is skipped.
void carry_applier_store_carrying(c_scene_object_character& carrier, uint32_t carried_id)
{
    if (carrier.owner_record != nullptr)
        carrier.owner_record->attach_state.carrying_object = c_scene_object_attachment{carried_id, true};
}

c_scene_object_movable* carry_applier_movable(c_scene& world, uint32_t object_id)
{
    c_scene_object* object = world.dynamic_objects.find_live_object(object_id);
    return object != nullptr ? object->as_movable() : nullptr;
}

} // namespace

void c_game_state_logic::apply_attach_character_to_character(uint32_t carrier_id, uint32_t carried_id)
{
    // Nobody carries themselves: the record would name itself as carried.
    if (carrier_id == carried_id)
        return;
    c_scene_object* carrier_object = scene->dynamic_objects.find_live_object(carrier_id);
    c_scene_object* carried_object = scene->dynamic_objects.find_live_object(carried_id);
    if (carrier_object == nullptr || carried_object == nullptr)
        return;
    c_scene_object_character* carrier = carrier_object->as_character();
    if (carrier == nullptr)
        return;
    mm_physics_scene& physics = scene->physics;
    if (c_scene_object_character* carried = carried_object->as_character())
    {
        if (carried->owner_record != nullptr)
            carried->owner_record->survivor_discovered = true;
        // The ragdoll's bodies are removed from the physics scene before the pick-up, so the limp
        // body is not simulated while it is being carried.
        if (!carried->ragdoll_bodies.empty())
            carried->destroy_ragdoll(physics);
        // The record is written before the carrier test below, so it names the carried character
        // even when someone already holds them and the live pick-up is skipped.
        carry_applier_store_carrying(*carrier, carried_id);
        if (carried->carrier != nullptr)
            return;
        if (carried->attachment_state == character_attachment_seated && carried->seat != nullptr)
        {
            // The unsit event needs the seat for its vehicle id and name, so it is raised while
            // carried->seat is still set; leaving the seat comes after it.
            raise_character_unsit(*carried, vehicle_attachment_of(*carried->seat).vehicle_id,
                                  seat_display_name(*carried->seat));
            character_leave_seat(physics, *carried);
        }
        character_pick_up_character(physics, carrier, carried);
    }
    else if (c_scene_object_creature* creature = carried_object->as_creature())
    {
        if (creature->ragdoll_active())
            creature->ragdoll.destroy_bodies(physics);
        carry_applier_store_carrying(*carrier, carried_id);
        if (creature->carrier != nullptr)
            return;
        if (c_scene_vehicle_component_seat* seat = creature->seat)
        {
            // Scripts are optional, but the creature leaves its seat whether or not there are any
            // to tell.
            if (scene->scripts != nullptr)
                scene->scripts->dispatch_on_creature_unsit(carried_id, vehicle_attachment_of(*seat).vehicle_id,
                                                           seat_display_name(*seat));
            creature_leave_seat_component(physics, *creature);
        }
        // As for a character: a carrier takes one thing at a time, else what it held
        // would keep naming it as its carrier.
        if (carrier->attachment_state == character_attachment_none)
            character_pick_up_creature(physics, carrier, creature);
    }
}

void c_game_state_logic::apply_pickup_movable_object(uint32_t holder_id, uint32_t object_id, bool pick_up,
                                                     const mm_vec3& grab_point)
{
    dynamic_object_data* record = scene->dynamic_objects.find(holder_id);
    if (record == nullptr || record->instance == nullptr)
        return;
    mm_physics_scene& physics = scene->physics;
    if (c_scene_object_character* character = record->instance->character)
    {
        if (!pick_up)
        {
            // Dropping ignores object_id: whatever the character holds is let go, and empty hands
            // make this a no-op.
            if (character->carried != nullptr)
                character_drop_carried(physics, *character, true);
            return;
        }
        c_scene_object_movable* movable = carry_applier_movable(*scene, object_id);
        if (movable == nullptr)
            return;
        // A character may take an object away from a creature but not from another holder. The
        // creature is made to drop it first, and the flag is then read again: if it is still set,
        // someone else has the object and the event ends.
        if (movable->is_carried != 0)
        {
            if (movable->creature_carrier != nullptr)
                creature_drop_movable(physics, *movable->creature_carrier);
            if (movable->is_carried != 0)
                return;
        }
        // One thing at a time: a second would leave the first naming this carrier.
        if (character->attachment_state != character_attachment_none)
            return;
        // Loot is only marked: its pick-up is the loot's own.
        const bool stays = movable->is_loot != 0;
        movable->is_carried = 1;
        movable->grab_point = movable->get_grab_point(grab_point);
        if (!stays)
            character_pick_up_movable(physics, *character, *movable);
    }
    else if (c_scene_object_creature* creature = record->instance->creature)
    {
        if (!pick_up)
        {
            if (creature->dragged_object != nullptr)
                creature_drop_movable(physics, *creature);
            return;
        }
        c_scene_object_movable* movable = carry_applier_movable(*scene, object_id);
        // Unlike a character, a creature takes nothing that is already carried, and it must not be
        // dragging anything itself.
        if (movable == nullptr || movable->is_carried != 0 || creature->dragged_object != nullptr)
            return;
        const bool stays = movable->is_loot != 0;
        movable->is_carried = 1;
        movable->grab_point = movable->get_grab_point(grab_point);
        if (!stays)
            creature_pick_up_movable(physics, *creature, *movable);
    }
}

// The peer's record may exist without a live character; the throw input is then dropped and not
// kept for later.
void c_game_state_logic::apply_set_throwing(mm_network_api* session, uint16_t peer_id, bool throwing)
{
    if (session == nullptr)
        return;
    dynamic_object_data* record = scene->find_joining_player_record(*session, peer_id);
    c_scene_object_character* character =
        record != nullptr && record->instance != nullptr ? record->instance->character : nullptr;
    if (character != nullptr)
        character->throw_held = throwing;
}
