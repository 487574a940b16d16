/*
 * Seats characters and creatures in vehicle seats and gets them up again. Attaching saves the seat
 * reference in the record, looks up the live seat, frees the passenger from a carrier and sits it
 * down; the sit event follows only if that worked. Detaching raises the unsit event while the seat
 * is still linked, then clears the saved reference, then leaves the seat. Characters and creatures
 * share this order but use their own calls, and a record without a live instance is ignored.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/session/characters/seat_display_name.h"
#include "game/session/vehicles/vehicle_mooring.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/world/characters/attachments/character_carry.h"
#include "game/world/characters/attachments/creature_seat.h"
#include "game/world/characters/attachments/vehicle_attachment_of.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

namespace
{

c_scene_vehicle_component_seat* seat_applier_seat_at(c_scene& world, uint32_t vehicle_id, uint32_t body_index,
                                                     const mm_vec3_s32& voxel_position)
{
    c_scene_vehicle_component_base* block = world.vehicles.find_component_at(vehicle_id, body_index, voxel_position);
    // Null both when there is no block at that place and when the block is not a seat, so callers
    // need one test.
    return block != nullptr ? block->as_seat() : nullptr;
}

} // namespace

void c_game_state_logic::apply_attach_character_to_seat(mm_network_api* session,
                                                        c_event_logic_to_game_queue* logic_to_game,
                                                        uint32_t character_id, uint32_t vehicle_id,
                                                        uint32_t body_index, const mm_vec3_s32& voxel_position)
{
    dynamic_object_data* record = scene->dynamic_objects.find(character_id);
    if (record == nullptr || record->instance == nullptr)
        return;
    const c_vehicle_attachment reference{vehicle_id, body_index, voxel_position, true};
    if (c_scene_object_character* character = record->instance->character)
    {
        // Saved before the seat is looked up, so the reference is there even if the vehicle is not
        // loaded yet and the character can be seated once it comes.
        record->attach_state.vehicle_seat = reference;
        c_scene_vehicle_component_seat* seat = seat_applier_seat_at(*scene, vehicle_id, body_index, voxel_position);
        if (seat == nullptr)
            return;
        // Whoever carries this character has to let go first, or it would be carried and seated at
        // once.
        if (character->carrier != nullptr)
            character_drop_carried(scene->physics, *character->carrier, false);
        // If the character is not seated, the mooring stays as it is and no sit event is raised.
        if (!session_sit_in_seat(session, *character, *seat, logic_to_game))
            return;
        // A moored boat is let go by whoever boards it.
        vehicle_release_mooring(*scene, vehicle_attachment_of(*seat).vehicle_id);
        raise_character_sit(*character, vehicle_attachment_of(*seat).vehicle_id, seat_display_name(*seat));
    }
    else if (c_scene_object_creature* creature = record->instance->creature)
    {
        // The same order as for a character, except that a creature sitting down does not release
        // the vehicle's mooring.
        record->attach_state.vehicle_seat = reference;
        c_scene_vehicle_component_seat* seat = seat_applier_seat_at(*scene, vehicle_id, body_index, voxel_position);
        if (seat == nullptr)
            return;
        if (creature->carrier != nullptr)
            character_drop_carried(scene->physics, *creature->carrier, false);
        // The seating call stands first in the condition, so the creature sits down even when
        // there are no scripts; only the event is skipped then.
        if (creature_sit_in_seat_component(scene->physics, *creature, *seat) && scene->scripts != nullptr)
            scene->scripts->dispatch_on_creature_sit(record->id, vehicle_attachment_of(*seat).vehicle_id,
                                                     seat_display_name(*seat));
    }
}

void c_game_state_logic::apply_detach_character_from_seat(mm_network_api* session,
                                                          c_event_logic_to_game_queue* logic_to_game,
                                                          uint32_t character_id)
{
    dynamic_object_data* record = scene->dynamic_objects.find(character_id);
    if (record == nullptr || record->instance == nullptr)
        return;
    // A seat kept for a vehicle this peer has not loaded yet goes too: else the character
    // would be seated once the vehicle comes, after the host had it get up.
    if (c_scene_object_character* character = record->instance->character)
    {
        // Read once, before anything changes: it decides both whether the event is raised and
        // whether there is a seat to leave.
        c_scene_vehicle_component_seat* seat = character->seat;
        // Raised before leaving, since the vehicle id and the display name are taken from the seat
        // the character still occupies.
        if (seat != nullptr)
            raise_character_unsit(*character, vehicle_attachment_of(*seat).vehicle_id, seat_display_name(*seat));
        record->attach_state.vehicle_seat = c_vehicle_attachment{};
        if (seat != nullptr)
            session_leave_seat(session, *character, logic_to_game);
    }
    else if (c_scene_object_creature* creature = record->instance->creature)
    {
        c_scene_vehicle_component_seat* seat = creature->seat;
        // Without scripts only the event is left out; the reference is still cleared and the
        // creature still gets up.
        if (seat != nullptr && scene->scripts != nullptr)
            scene->scripts->dispatch_on_creature_unsit(record->id, vehicle_attachment_of(*seat).vehicle_id,
                                                       seat_display_name(*seat));
        record->attach_state.vehicle_seat = c_vehicle_attachment{};
        if (seat != nullptr)
            creature_leave_seat_component(scene->physics, *creature);
    }
}
