/*
 * Handles interactions that are still held down. The long-press step turns a press reaching the
 * threshold into one request, trying a hovered character, then a creature, then a handle, and sets
 * flags in the logic state that local_input_release reads and clears. The reach step measures from
 * the character's view position and drops the keypad and the held buttons once their blocks are
 * too far away.
 */
#include "game/session/interaction/session_tick_interaction_holds.h"

#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/interaction/local_input_steps.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/vehicles/vehicle_block_requests.h"
#include "game/session/vehicles/vehicle_hit_pick.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/components/c_scene_vehicle_component_handle.h"
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Creature definition flag: it can be carried.
constexpr uint32_t long_press_creature_carryable = 0x1;
// The seat pose in which the hands stay free for a handle.
constexpr int32_t long_press_seat_pose_handles = 4;

// The caller must have checked the carrier's owner_record, which is dereferenced here.
void long_press_carry(mm_network_api& session, const c_scene_object_character& character, uint32_t target)
{
    auto* request = new c_client_to_server_request_attach_character_to_character;
    request->carrier_id = character.owner_record->id;
    request->carried_id = target;
    session.outgoing_requests.push(request);
}

// An active grip in either hand refuses the grab, while a handle held without being active does
// not. Rail connectors are refused even when they count as handles, and so is a seat without a
// definition, since its pose cannot be checked.
bool long_press_may_grab(const c_scene_object_character& character, c_scene_vehicle_component_base& block)
{
    if (block.as_handle() == nullptr || (character.right_handle != nullptr && character.right_handle_active) ||
        (character.left_handle != nullptr && character.left_handle_active))
        return false;
    if (const c_scene_vehicle_component_connector* connector =
            block.as_connector())
        if (connector->definition != nullptr &&
            (connector->definition->connector_type == c_scene_vehicle_component_connector::kind_rail_carriage ||
             connector->definition->connector_type == c_scene_vehicle_component_connector::kind_rail))
            return false;
    const c_scene_vehicle_component_seat* seat = character.seat;
    return seat == nullptr || (seat->definition != nullptr && seat->definition->seat_pose == long_press_seat_pose_handles);
}

// Whether the block's voxel centre lies within reach of the eyes; false too when its body has
// no physics object.
bool within_reach(const c_scene_vehicle_component_base& block, const mm_vec3_f64& eyes)
{
    mm_vec3_f64 centre;
    // The limit is squared: a centre 3 metres away gives 9 and is within reach, 3.1 metres gives
    // 9.61 and is not.
    return vehicle_component_voxel_centre(block, centre) &&
           math_vec3_f64_distance_squared(centre, eyes) <= local_input_reach_squared;
}

} // namespace

void session_tick_long_press(c_game_state_logic& logic, mm_network_api& session, c_scene_object_character& character)
{
    // Equality, not a minimum, keeps a counter that has gone past the threshold from sending the
    // request again. The release treats counts below the same threshold as short, so at 19 it may
    // still follow, pet or grab, and at 20 it does not.
    const bool primary = logic.interact_held_ticks == local_input_long_press;
    const bool secondary = logic.interact_alt_held_ticks == local_input_long_press;
    if ((!primary && !secondary) || character.owner_record == nullptr)
        return;
    const bool free = character.attachment_state == character_attachment_none;
    c_scene_object* object = logic.hovered_object;
    const c_scene_object_character* target = object != nullptr ? object->as_character() : nullptr;
    const c_scene_object_creature* creature = object != nullptr ? object->as_creature() : nullptr;
    if (target != nullptr && free)
    {
        const dynamic_object_data* record = target->owner_record;
        // Type 1 can be carried whatever its health, type 0 only at zero health or less.
        if (record != nullptr && (record->char_type == 1 || (record->char_type == 0 && record->pseudo_health <= 0.0f)))
            long_press_carry(session, character, record->id);
        // Set even when no request went out, which keeps a release after a brief throw charge from
        // sending a put-down. Returning here also means a hovered character is never passed over
        // for a handle.
        logic.character_attach_sent = 1;
        return;
    }
    if (creature != nullptr && free)
    {
        if (creature->type_info != nullptr && (creature->type_info->flags & long_press_creature_carryable) != 0 &&
            creature->carrier == nullptr && creature->record != nullptr)
            long_press_carry(session, character, creature->record->id);
        logic.character_attach_sent = 1;
        return;
    }
    // Reached as well when a character or creature is hovered but the player is already attached
    // to something.
    c_scene_vehicle_component_base* block = logic.hovered_component;
    vehicle_block_address address;
    if (block == nullptr || !long_press_may_grab(character, *block) ||
        !vehicle_block_address_of(*logic.scene, *block, address))
        return;
    session.outgoing_requests.push_attach_to_handle(address.vehicle_id, address.body_index, block->voxel_position,
                                                    primary, true, false);
    // With this flag set, the release of the same press does not send the detach request for the
    // hand that has just taken the handle.
    if (primary)
        logic.handle_attach_sent = 1;
    if (secondary)
        logic.handle_attach_alt_sent = 1;
}

void session_tick_reach_checks(c_game_state_logic& logic, mm_network_api& session, c_scene_object_character& character,
                               c_event_logic_to_game_queue& events)
{
    const mm_vec3_f64 eyes = character.get_view_position(character.first_person, true);
    if (logic.keypad_button != nullptr && !within_reach(*logic.keypad_button, eyes))
    {
        logic.keypad_button = nullptr;
        events.push_hide_keypad_input();
    }
    // Pointers to the logic's own fields, so that clearing an entry below clears the real held
    // button.
    c_scene_vehicle_component_base** held[2] = {&logic.held_button, &logic.held_button_alt};
    const mm_vec3* points[2] = {&logic.held_button_point, &logic.held_button_alt_point};
    for (uint32_t i = 0; i < 2; ++i)
    {
        c_scene_vehicle_component_base* block = *held[i];
        // A block whose body has no physics object counts as out of reach, so its button is let go
        // too.
        if (block == nullptr || within_reach(*block, eyes))
            continue;
        vehicle_block_address address;
        if (vehicle_block_address_of(*logic.scene, *block, address))
            push_use_vehicle_button(session, address, block->voxel_position, false, *points[i], true, *block);
        *held[i] = nullptr;
    }
}
