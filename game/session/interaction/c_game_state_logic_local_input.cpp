/*
 * Turns one input action of the focused character into requests on the session's outgoing queue,
 * events for the game side, or direct changes to the view. local_input_to_requests gathers scene,
 * session, character and record into a local_input_context and passes it to the helper that fits
 * the action. The seat and workbench helpers first rule out states in which the action can't apply
 * and only then build a request, so a refused action sends nothing. They go by what the logic
 * state marks as hovered, so that must be current when an action arrives.
 */
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/appliers/server_event_applier_context.h"
#include "game/session/equipment/character_discard_inventory_item.h"
#include "game/session/equipment/character_select_inventory_slot.h"
#include "game/session/equipment/use_handheld_equipment.h"
#include "game/session/events/c_event_logic_to_game_queue.h"
#include "game/session/events/logic_to_game/c_event_logic_to_game_toggle_map.h"
#include "game/session/interaction/local_input_steps.h"
#include "game/session/interaction/session_component_usable_at.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/session/vehicles/vehicle_block_requests.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/c_scene_vehicle_component_ladder.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/c_scene_object.h"
#include "game/world/scene/c_scene.h"

#include <cmath>

namespace
{

// Input actions acted on here, by their binding ids.
constexpr int32_t action_interact_left = 19;
constexpr int32_t action_interact_right = 20;
constexpr int32_t action_equipment_use = 21;
constexpr int32_t action_equipment_secondary = 22;
constexpr int32_t action_equipment_drop = 23;
constexpr int32_t action_equipment_cycle_next = 24;
constexpr int32_t action_equipment_cycle_prev = 25;
constexpr int32_t action_use_seat = 26;
constexpr int32_t action_return_to_workbench = 27;
constexpr int32_t action_camera_mode = 96;
constexpr int32_t action_map = 111;
// Compared for equality, so any other state value is handled as a release.
constexpr int32_t state_pressed = 1;

// Scales the column at index 2 to unit length: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). A
// column without a usable length gives the x axis instead, so even a zero matrix yields a
// direction.
mm_vec3 normalised_forward(const mm_mat3& rotation)
{
    const mm_vec3& forward = math_mat3_column(rotation, 2);
    const float length = std::sqrt(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z);
    // The first test prevents a division by zero and the second an infinite length, which would
    // shrink the vector to nothing. NaN is caught as well.
    if (!(length > 0.0f) || !std::isfinite(length))
        return {1.0f, 0.0f, 0.0f};
    return {forward.x / length, forward.y / length, forward.z / length};
}

// Ladders accept a character who carries someone, while the seat request in use_seat demands
// character_attachment_none.
bool free_or_carrying(int32_t state)
{
    return state == character_attachment_none || state == character_attachment_carrying_character ||
           state == character_attachment_carrying_creature;
}

void return_to_workbench(const local_input_context& context)
{
    c_game_state_logic& logic = context.logic;
    const int32_t state = context.character.attachment_state;
    c_scene_vehicle_component_base* block = logic.hovered_component;
    // A seated or carrying character is refused, as is a hover without a body, before block is
    // dereferenced for its address.
    if (!local_input_may_edit_vehicles(context.session) || context.character.seat != nullptr ||
        state == character_attachment_carrying_character || state == character_attachment_carrying_creature ||
        block == nullptr || block->body == nullptr)
        return;
    vehicle_block_address address;
    if (!vehicle_block_address_of(context.world, *block, address))
        return;
    const c_vehicle_local_container_entry* entry = context.world.vehicles.find_entry(address.vehicle_id);
    // The vehicle must have a group that is free of occupants and not static; otherwise no request
    // is sent.
    if (entry == nullptr || entry->group == nullptr || entry->group->has_occupants() || entry->group->is_static)
        return;
    auto* request = new c_client_to_server_request_edit_vehicle;
    request->vehicle_id = address.vehicle_id;
    context.session.outgoing_requests.push(request);
}

// The first matching case ends the call: leave the seat, leave the ladder, climb a hovered ladder
// object, then use a hovered vehicle block. Leaving comes first so that the same key doesn't
// attach a character who is still in a seat or on a ladder, whatever is hovered.
void use_seat(const local_input_context& context)
{
    c_game_state_logic& logic = context.logic;
    c_scene_object_character& character = context.character;
    c_client_to_server_request_queue& requests = context.session.outgoing_requests;
    const int32_t state = character.attachment_state;
    if (character.seat != nullptr)
    {
        auto* request = new c_client_to_server_request_detach_character_from_seat;
        request->character_id = context.own_id;
        requests.push(request);
        return;
    }
    if (character.ladder != nullptr)
    {
        auto* request = new c_client_to_server_request_detach_from_ladder;
        request->character_id = context.own_id;
        request->leave_velocity = {0.0f, 10.0f, 0.0f};
        requests.push(request);
        return;
    }
    if (logic.hovered_object != nullptr && logic.hovered_object->as_ladder() != nullptr && free_or_carrying(state))
    {
        // A ladder object is named by its numeric id, so the vehicle and body arguments are
        // UINT32_MAX and the position is zero. The vehicle ladder below does the reverse and
        // passes -1 as the object id.
        requests.push_attach_to_ladder(context.own_id, UINT32_MAX, UINT32_MAX, mm_vec3_s32{},
                                       int32_t(logic.hovered_object->numeric_id));
        return;
    }
    c_scene_vehicle_component_base* block = logic.hovered_component;
    // The null test has to come first, since the tests after it dereference block.
    if (block == nullptr || block->as_dynamic() == nullptr ||
        !session_component_usable_at(*block, character, logic.hovered_component_point))
        return;
    vehicle_block_address address;
    if (!vehicle_block_address_of(context.world, *block, address))
        return;
    // The else belongs to this ladder test. A seat request needs a free character and a seat that
    // holds neither a character nor a creature.
    if (block->as_ladder() != nullptr && free_or_carrying(state))
        requests.push_attach_to_ladder(context.own_id, address.vehicle_id, address.body_index, block->voxel_position,
                                       -1);
    else if (c_scene_vehicle_component_seat* seat = block->as_seat())
        if (state == character_attachment_none && seat->seated_character == nullptr && seat->seated_creature == nullptr)
            requests.push_attach_character_to_seat(context.own_id, address.vehicle_id, address.body_index,
                                                   block->voxel_position);
}

void toggle_camera_mode(c_game_state_logic& logic, c_scene_object_character& character)
{
    const game_settings::difficulty& rules = game_settings_get_difficulty_settings();
    const bool seated = character.attachment_state == character_attachment_seated;
    // A seated character goes by third_person_vehicle, everyone else by third_person. Binoculars
    // or night vision in use forbid the switch in both cases.
    const bool allowed =
        (seated ? rules.third_person_vehicle : rules.third_person) && logic.binoculars_zoom == 0 && logic.night_vision == 0;
    if (!allowed)
    {
        // A refused toggle still has an effect: it puts the view back to first person.
        character.third_person_view = false;
        return;
    }
    character.third_person_view = !character.third_person_view;
    // In bed the cinematic camera follows the new view; elsewhere it is left as it was.
    if (logic.in_bed != 0)
        logic.player_view.cinematic_camera = character.third_person_view ? 1 : 0;
}

} // namespace

// Both the game mode and the player must allow it: with vehicle_spawning off even an admin gets
// false, and with it on either right is enough. Without a local player the answer is false.
bool local_input_may_edit_vehicles(const mm_network_api& session)
{
    // The own player's record holds the rights (the loopback peer on a host, the own entry
    // the host announced on a client); the process's own connection record never hears of them.
    const c_network_player* own = session.local_player;
    return game_settings_get_game_mode_settings().vehicle_spawning && own != nullptr &&
           (own->is_admin || own->is_authorised);
}

// Does nothing unless the focus character, its record, a session and an event queue all exist.
// Drop and cycle return early; the other actions pass through a row of tests on different action
// ids.
void c_game_state_logic::local_input_to_requests(const server_event_applier_context& context, int32_t action,
                                                 int32_t state)
{
    c_scene_object_character* character = scene->get_focus_character();
    dynamic_object_data* record = scene->focus_object;
    if (character == nullptr || record == nullptr || context.session == nullptr || context.logic_to_game == nullptr)
        return;
    const bool pressed = state == state_pressed;
    const local_input_context input{*this,
                                    *scene,
                                    *context.session,
                                    *context.logic_to_game,
                                    *character,
                                    *record,
                                    record->id,
                                    record->pseudo_health > 0.0f,
                                    action == action_interact_right};
    c_character_inventory& inventory = record->inventory_data;
    const uint32_t selected = inventory.get_held_slot_index(false);

    if (action == action_return_to_workbench && pressed)
        return_to_workbench(input);
    if (action == action_use_seat && pressed && photo_mode == 0 && input.alive)
        use_seat(input);

    if (action == action_equipment_drop)
    {
        if (equipment_use_cooldown <= 0 && inventory.slots[selected].item != 0)
        {
            // Set before the discard, so a further drop is ignored until the counter is back at
            // zero or below.
            equipment_use_cooldown = local_input_cooldown;
            character_discard_inventory_item(input.session, *record, selected, inventory.slots[selected]);
        }
        return;
    }
    if (action == action_equipment_cycle_next || action == action_equipment_cycle_prev)
    {
        const uint32_t count = c_character_inventory::slot_count;
        // Both directions wrap. Stepping back adds the count before subtracting 1 because selected
        // is unsigned: from slot 0 the result is count - 1, where 0 - 1 would become a huge
        // number.
        const uint32_t next =
            action == action_equipment_cycle_next ? (selected + 1) % count : (selected + count - 1) % count;
        character_select_inventory_slot(*this, input.session, input.events, record, next);
        return;
    }
    // Press and release both go through, with pressed telling them apart.
    if (action == action_equipment_use || action == action_equipment_secondary)
        use_handheld_equipment(*this, input.session, input.events, record, selected, inventory.slots[selected],
                               pressed, action == action_equipment_use, normalised_forward(camera_rotation));

    if (action == action_interact_left || action == action_interact_right)
    {
        // Photo mode blocks only the press. A release still goes through, so something held when
        // photo mode began can be let go.
        if (pressed && photo_mode == 0)
            local_input_press(input);
        else if (!pressed)
            local_input_release(input);
    }

    if (action == action_camera_mode && pressed && photo_mode == 0)
        toggle_camera_mode(*this, *character);
    if (action == action_map && pressed && in_bed == 0 && photo_mode == 0)
        input.events.push(new c_event_logic_to_game_toggle_map);
}
