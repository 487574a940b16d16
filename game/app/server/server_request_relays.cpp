/*
 * Turns client requests into events for the peers, mostly by copying the request's fields into one
 * event. Four groups of rows are tried in turn, for the player, its character, vehicles and the
 * world, and each answers false for a kind it does not know. The send helper a row uses decides
 * who hears: all peers, the others, or the sender alone. A few rows also change state on the host,
 * on the sender, a character, a creature or the world, or tell the scripts.
 */
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "engine/net/requests/client_to_server_requests_character.h"
#include "engine/net/requests/client_to_server_requests_inventory.h"
#include "engine/net/requests/client_to_server_requests_session.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/requests/client_to_server_requests_world.h"
#include "game/app/server/server_request_sends.h"
#include "game/session/host/host_request_as.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

namespace
{
// The creature state of being petted.
constexpr int32_t creature_state_petted = 8;

// The type is the caller's choice and must fit the kind matched by the case it is used in.
template <class request_t>
const request_t& as(const c_client_to_server_request& request)
{
    return host_request_as<request_t>(request);
}

// A player carries another character or a creature; the scripts hear which.
void relay_attach_character_to_character(server_request_context& context,
                                         const c_client_to_server_request_attach_character_to_character& request)
{
    // An id with no record ends the matter here: the scripts are not told and no event goes out.
    const dynamic_object_data* carried = context.world.dynamic_objects.find(request.carried_id);
    if (carried == nullptr)
        return;
    if (context.world.scripts != nullptr)
    {
        // A creature is announced with its type as well; another character with the two ids alone.
        if (carried->type == dynamic_object_type_creature)
            context.world.scripts->dispatch_on_creature_pickup(request.carrier_id, request.carried_id,
                                                               uint32_t(carried->creature_type));
        else
            context.world.scripts->dispatch_on_character_pickup(request.carrier_id, request.carried_id);
    }
    // Sent for creatures and characters alike, and also in a world without scripts. The peer is
    // the sender's, while the two ids are the request's.
    send_to_all(context, [&](c_server_to_client_event_list& events) {
        events.push_attach_character_to_character(context.sender.peer_id, request.carrier_id, request.carried_id);
    });
}

// A live creature a player pets is happy, on every peer.
void pet_creature(server_request_context& context, uint32_t creature_id)
{
    // The store can hold a record that is not live, or one that is no creature, so the instance
    // and its creature are each tested before use.
    const dynamic_object_data* record = context.world.dynamic_objects.find(creature_id);
    c_scene_object_creature* creature =
        record != nullptr && record->instance != nullptr ? record->instance->creature : nullptr;
    if (creature == nullptr)
        return;
    // The host's creature is changed first, and the event below is then filled from the creature
    // itself, so the peers get the state it really has.
    creature->set_state(creature_state_petted);
    // Petting a creature that is already being petted starts the count of ticks again from zero.
    creature->state_ticks = 0;
    // The four values have no names in the event, so their order is the contract: state counter,
    // random state, target, chased object. The lambda takes the array by reference, so it has to
    // run before this function returns.
    const uint32_t values[4] = {creature->state_counter, creature->random_state, creature->target_id,
                                creature->chase_object_id};
    send_to_all(context, [&](c_server_to_client_event_list& events) {
        events.push_sync_creature_state(creature->object_id, uint32_t(creature->state), creature->state_ticks,
                                        creature->target_position, values);
    });
}

// The rows about the sender's own character, which go nowhere while it has none.
bool relay_character_row(server_request_context& context, const c_client_to_server_request& request)
{
    const uint16_t peer = context.sender.peer_id;
    // May be null. The slot, equipment, sound and damage rows test for that; the map, spawning,
    // petting and tree rows work without a character.
    dynamic_object_data* character = sender_character(context);
    switch (request.kind)
    {
    // This row goes to all peers, where the active slot, equipment and sound rows go to the others
    // only. The character's id comes from the host's lookup, so a request cannot name another
    // character.
    case c_client_to_server_request_sync_item_slot::request_kind:
    {
        const auto& slot = as<c_client_to_server_request_sync_item_slot>(request);
        if (character != nullptr)
            send_to_all(context, [&](c_server_to_client_event_list& events) {
                events.push_set_inventory_item(character->id, slot.slot_index, slot.item, false);
            });
        // True even when there was no character and nothing was sent; false would pass the request
        // on to the vehicle and world groups for nothing.
        return true;
    }
    case c_client_to_server_request_set_active_inventory_slot::request_kind:
    {
        const auto& slot = as<c_client_to_server_request_set_active_inventory_slot>(request);
        // The others hear of the new slot; the sender made the change itself and gets no echo.
        if (character != nullptr)
            send_to_others(context, [&](c_server_to_client_event_list& events) {
                events.push_set_active_inventory_slot(character->id, slot.slot_index);
            });
        return true;
    }
    case c_client_to_server_request_on_use_inventory_equipment::request_kind:
    {
        const auto& use = as<c_client_to_server_request_on_use_inventory_equipment>(request);
        // The item and the use value are passed on from the request; the host does not compare
        // them with what its own record holds.
        if (character != nullptr)
            send_to_others(context, [&](c_server_to_client_event_list& events) {
                events.push_on_use_inventory_equipment(character->id, use.slot_index, use.item, use.use_value);
            });
        return true;
    }
    case c_client_to_server_request_play_equipment_sfx::request_kind:
    {
        const auto& sound = as<c_client_to_server_request_play_equipment_sfx>(request);
        // Start and stop share this row: `is_start` tells them apart, and the volume and pitch
        // travel with both.
        if (character != nullptr)
            send_to_others(context, [&](c_server_to_client_event_list& events) {
                events.push_play_equipment_sfx(character->id, sound.item_type, sound.sound_name, sound.is_start,
                                               sound.volume, sound.pitch);
            });
        return true;
    }
    case c_client_to_server_request_damage_player::request_kind:
        // Taken off the host's record directly, with no event from here. The result may fall below
        // zero: 30 less 50 leaves -20. Death is not decided in this row.
        if (character != nullptr)
            character->pseudo_health -= as<c_client_to_server_request_damage_player>(request).damage;
        return true;
    case c_client_to_server_request_set_map_state::request_kind:
    {
        const bool open = as<c_client_to_server_request_set_map_state>(request).is_map_open;
        // The flag is written for remote senders only, so the host's own player keeps whatever it
        // already has. The scripts below hear of both.
        if (!context.sender.is_local)
            context.sender.map_open = open;
        if (context.world.scripts != nullptr)
            context.world.scripts->dispatch_on_toggle_map(peer, open);
        return true;
    }
    case c_client_to_server_request_notify_waiting_to_spawn::request_kind:
        // Set whether or not the sender has a character, since a player waiting to spawn may have
        // none yet.
        context.sender.waiting_to_spawn = true;
        // The tile streaming answers with the ready-to-spawn notice once the tiles round the
        // player are live; without it the spawning screen waits for ever.
        context.sender.ready_to_spawn_pending = 1;
        return true;
    // The creature is named by the request, and the sender's own character plays no part.
    case c_client_to_server_request_pet_creature::request_kind:
        pet_creature(context, as<c_client_to_server_request_pet_creature>(request).creature_id);
        return true;
    case c_client_to_server_request_sync_tree_velocity::request_kind:
        // An answer to a question, so it goes to the sender alone. The trees write their events
        // straight into the list they are given.
        send_to_sender(context, [&](c_server_to_client_event_list& events) {
            context.world.trees.answer_sync_tree_velocity(as<c_client_to_server_request_sync_tree_velocity>(request).tree_id,
                                                          events);
        });
        return true;
    default:
        return false;
    }
}

// Rows that hand a vehicle block's change to every peer.
bool relay_vehicle_row(server_request_context& context, const c_client_to_server_request& request)
{
    const uint16_t peer = context.sender.peer_id;
    // No vehicle is looked up or changed in this group; the rows only fill events. A block is
    // named by three values together, the vehicle's id, the body's index and the voxel position,
    // and each row passes on all three.
    switch (request.kind)
    {
    // Two positions travel here: `voxel_position` names the block, and `repair_position` goes
    // along beside it. They are not interchangeable.
    case c_client_to_server_request_repair_vehicle::request_kind:
    {
        const auto& r = as<c_client_to_server_request_repair_vehicle>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_repair_vehicle(peer, r.vehicle_id, r.body_index, r.voxel_position, r.repair_position, r.value);
        });
        return true;
    }
    // The event carries no button name; `button_name` is used for the scripts alone.
    case c_client_to_server_request_use_vehicle_button::request_kind:
    {
        const auto& r = as<c_client_to_server_request_use_vehicle_button>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_use_vehicle_button(peer, r.vehicle_id, r.body_index, r.voxel_position, r.is_pressed,
                                           r.press_point, r.is_release);
        });
        // A reset of the button is no press the scripts hear of.
        if (!r.is_release && context.world.scripts != nullptr)
            context.world.scripts->dispatch_on_button_press(r.vehicle_id, peer, r.button_name, r.is_pressed);
        return true;
    }
    // One request carries one value, and `value_index` goes with it to say which value it is.
    case c_client_to_server_request_set_vehicle_button_float_input::request_kind:
    {
        const auto& r = as<c_client_to_server_request_set_vehicle_button_float_input>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_vehicle_button_float_input(peer, r.vehicle_id, r.body_index, r.voxel_position, r.value,
                                                       r.value_index);
        });
        return true;
    }
    case c_client_to_server_request_use_vehicle_inventory::request_kind:
    {
        const auto& r = as<c_client_to_server_request_use_vehicle_inventory>(request);
        // Filled field by field and not through a push call, so a field forgotten here would go
        // out with whatever the event starts with.
        send_event_to_all<c_server_to_client_event_use_vehicle_inventory>(context, [&](auto& event) {
            event.peer_id = peer;
            event.slot_index = r.slot_index;
            event.item = r.item;
            event.vehicle_id = r.vehicle_id;
            event.body_index = r.body_index;
            event.voxel_position = r.voxel_position;
        });
        return true;
    }
    // The rope hook, ammo belt and coal rows pass the same seven values in the same order and
    // differ only in the event they push. A change to one should be checked against the other two.
    case c_client_to_server_request_use_rope_hook::request_kind:
    {
        const auto& r = as<c_client_to_server_request_use_rope_hook>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_use_rope_hook(peer, r.vehicle_id, r.body_index, r.voxel_position, r.slot_index, r.item,
                                      r.alternate_way);
        });
        return true;
    }
    case c_client_to_server_request_reload_ammo_belt::request_kind:
    {
        const auto& r = as<c_client_to_server_request_reload_ammo_belt>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_reload_ammo_belt(peer, r.vehicle_id, r.body_index, r.voxel_position, r.slot_index, r.item,
                                         r.alternate_way);
        });
        return true;
    }
    case c_client_to_server_request_load_coal::request_kind:
    {
        const auto& r = as<c_client_to_server_request_load_coal>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_load_coal(peer, r.vehicle_id, r.body_index, r.voxel_position, r.slot_index, r.item,
                                  r.alternate_way);
        });
        return true;
    }
    // The row passes on the state asked for, open or shut, and not a mere change of state, so
    // peers need not know how the door stood before.
    case c_client_to_server_request_set_manual_door::request_kind:
    {
        const auto& r = as<c_client_to_server_request_set_manual_door>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_manual_door(peer, r.vehicle_id, r.body_index, r.voxel_position, r.is_sliding, r.is_open);
        });
        return true;
    }
    default:
        return false;
    }
}

// Rows about the sender's body, input and attachments.
bool relay_player_row(server_request_context& context, const c_client_to_server_request& request)
{
    // Taken from the connection and not from the request. Rows that pass it on therefore speak for
    // the sender, whatever character id stands beside it.
    const uint16_t peer = context.sender.peer_id;
    switch (request.kind)
    {
    // The whole input in one event. The button, axis and move rows further down send parts of it
    // under the same peer id.
    case c_client_to_server_request_set_input::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_input(peer, as<c_client_to_server_request_set_input>(request).input);
        });
        return true;
    // Beginning and ending a use are the same row, told apart by `is_start`.
    case c_client_to_server_request_use_interactable::request_kind:
    {
        const auto& r = as<c_client_to_server_request_use_interactable>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_use_interactable(peer, r.object_id, r.is_start);
        });
        return true;
    }
    // No peer goes with this event: the request's character id says who holds the object. Letting
    // go takes the same row, with `is_holding` false.
    case c_client_to_server_request_pickup_movable_object::request_kind:
    {
        const auto& r = as<c_client_to_server_request_pickup_movable_object>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_pickup_movable_object(r.character_id, r.object_id, r.is_holding, r.hold_point);
        });
        return true;
    }
    case c_client_to_server_request_set_throwing::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_throwing(peer, as<c_client_to_server_request_set_throwing>(request).is_throwing);
        });
        return true;
    // Mind the order of the arguments: the character's id comes before the peer here, while the
    // detach row below puts the peer first. The two ids are separate, so the character need not be
    // the sender's own.
    case c_client_to_server_request_attach_character_to_seat::request_kind:
    {
        const auto& r = as<c_client_to_server_request_attach_character_to_seat>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_attach_character_to_seat(r.character_id, peer, r.vehicle_id, r.body_index, r.voxel_position);
        });
        return true;
    }
    case c_client_to_server_request_detach_character_from_seat::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_detach_character_from_seat(
                peer, as<c_client_to_server_request_detach_character_from_seat>(request).character_id);
        });
        return true;
    // Besides the three values that name a block, the event carries `ladder_object_id`, and all of
    // them are passed on as the request gave them.
    case c_client_to_server_request_attach_to_ladder::request_kind:
    {
        const auto& r = as<c_client_to_server_request_attach_to_ladder>(request);
        send_event_to_all<c_server_to_client_event_attach_character_to_ladder>(context, [&](auto& event) {
            event.peer_id = peer;
            event.character_id = r.character_id;
            event.vehicle_id = r.vehicle_id;
            event.body_index = r.body_index;
            event.voxel_position = r.voxel_position;
            event.ladder_object_id = r.ladder_object_id;
        });
        return true;
    }
    // The velocity on leaving comes from the request, so the peers need not work it out for
    // themselves.
    case c_client_to_server_request_detach_from_ladder::request_kind:
    {
        const auto& r = as<c_client_to_server_request_detach_from_ladder>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_detach_character_from_ladder(peer, r.character_id, r.leave_velocity);
        });
        return true;
    }
    // `hold_copy` is filled from the request's own second value and not from `is_hold`, so the two
    // reach the peers as they were sent, even if they differ. No character id is sent; the peer id
    // stands in for it.
    case c_client_to_server_request_attach_to_handle::request_kind:
    {
        const auto& r = as<c_client_to_server_request_attach_to_handle>(request);
        send_event_to_all<c_server_to_client_event_attach_to_handle>(context, [&](auto& event) {
            event.peer_id = peer;
            event.vehicle_id = r.vehicle_id;
            event.body_index = r.body_index;
            event.voxel_position = r.voxel_position;
            event.is_hold = r.is_holding;
            event.hold_copy = r.is_holding_echo;
            event.is_right_hand = r.is_right_hand;
        });
        return true;
    }
    // Kept in a function of its own because, unlike the rows around it, it looks up a record and
    // tells the scripts before it sends.
    case c_client_to_server_request_attach_character_to_character::request_kind:
        relay_attach_character_to_character(context,
                                            as<c_client_to_server_request_attach_character_to_character>(request));
        return true;
    // Both characters are named by the request, in the order first and second, and that order has
    // to be kept in the event.
    case c_client_to_server_request_character_follow_character::request_kind:
    {
        const auto& r = as<c_client_to_server_request_character_follow_character>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_character_follow_character(peer, r.first_character_id, r.second_character_id);
        });
        return true;
    }
    // The peer is the sender's, so a player can move only itself with this request. The last
    // argument is always false from here.
    case c_client_to_server_request_teleport::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_teleport_player(peer, as<c_client_to_server_request_teleport>(request).destination, false);
        });
        return true;
    case c_client_to_server_request_play_emote_index::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_play_emote_index(peer, as<c_client_to_server_request_play_emote_index>(request).emote_index);
        });
        return true;
    case c_client_to_server_request_set_parachute_open::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_parachute_open(peer, as<c_client_to_server_request_set_parachute_open>(request).is_open);
        });
        return true;
    // The shooter's peer id is the request's `shooter_peer_id`, not the sender's id held in
    // `peer`. The host makes no projectile in this row; it only passes the shot on.
    case c_client_to_server_request_spawn_projectile::request_kind:
    {
        const auto& r = as<c_client_to_server_request_spawn_projectile>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_spawn_projectile(r.projectile_kind, r.owner_value, r.muzzle_position, r.velocity,
                                         r.shooter_peer_id);
        });
        return true;
    }
    // Names the character and not the peer, and the length of the reload comes from the request in
    // ticks.
    case c_client_to_server_request_reload_handheld_equipment::request_kind:
    {
        const auto& r = as<c_client_to_server_request_reload_handheld_equipment>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_reload_handheld_equipment(r.character_id, r.reload_ticks);
        });
        return true;
    }
    // This row and the two after it each send one part of the input: the action bits, a single
    // axis, or the movement with the view angles. A peer that gets one of them learns nothing
    // about the other parts.
    case c_client_to_server_request_set_input_buttons::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_input_buttons(peer, as<c_client_to_server_request_set_input_buttons>(request).action_bits);
        });
        return true;
    // One axis to a request; a change of two axes takes two requests and gives two events.
    case c_client_to_server_request_set_input_axis::request_kind:
    {
        const auto& r = as<c_client_to_server_request_set_input_axis>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_input_axis(peer, r.axis_index, r.axis_value);
        });
        return true;
    }
    case c_client_to_server_request_set_input_move::request_kind:
    {
        const auto& r = as<c_client_to_server_request_set_input_move>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_input_move(peer, r.move, r.view_angles);
        });
        return true;
    }
    // Not a failure: the character group is asked next.
    default:
        return false;
    }
}

// Rows of the world's settings that every peer takes as they are.
bool relay_world_row(server_request_context& context, const c_client_to_server_request& request)
{
    // Apart from the master data row, no event in this group names a peer, since the settings
    // belong to the world and not to a player.
    switch (request.kind)
    {
    case c_client_to_server_request_set_time_of_day::request_kind:
    {
        // The minute goes before the hour: half past six in the evening is pushed as 30, 18.
        const auto& r = as<c_client_to_server_request_set_time_of_day>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) { events.push_set_time_of_day(r.minute, r.hour); });
        return true;
    }
    // Answering true marks the request as dealt with, so that the caller does not take its kind
    // for an unknown one.
    case c_client_to_server_request_set_weather::request_kind:
        // Weather comes from the weather parameters; this older request changes nothing.
        return true;
    // The type, position, vector and value are passed on untouched, and the host adds no fish of
    // its own in this row.
    case c_client_to_server_request_spawn_fish::request_kind:
    {
        const auto& r = as<c_client_to_server_request_spawn_fish>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_spawn_fish(r.fish_type, r.position, r.vector, r.value);
        });
        return true;
    }
    case c_client_to_server_request_clear_fow::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) { events.push_clear_fow(); });
        return true;
    // Weather, time of day and wind direction each have a stepping switch with an event of its
    // own; setting one leaves the other two as they are.
    case c_client_to_server_request_set_weather_stepping::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_weather_stepping(as<c_client_to_server_request_set_weather_stepping>(request).is_stepping);
        });
        return true;
    case c_client_to_server_request_set_time_of_day_stepping::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_time_of_day_stepping(
                as<c_client_to_server_request_set_time_of_day_stepping>(request).is_stepping);
        });
        return true;
    case c_client_to_server_request_despawn_tornado::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) { events.push_despawn_tornado(); });
        return true;
    // The inner radius goes before the outer one. Swapping the two would go unnoticed if both are
    // plain numbers.
    case c_client_to_server_request_spawn_emp::request_kind:
    {
        const auto& r = as<c_client_to_server_request_spawn_emp>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_spawn_emp(r.position, r.strength, r.inner_radius, r.outer_radius);
        });
        return true;
    }
    case c_client_to_server_request_set_master_data::request_kind:
    {
        // The record names its sender, whoever the request claims.
        const uint32_t mode = as<c_client_to_server_request_set_master_data>(request).peer_and_mode.second;
        // Only the second half of the request's pair is used. A pair of 7 and 2 sent by peer 3
        // goes out as peer 3 with mode 2.
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_master_data(context.sender.peer_id, mode);
        });
        return true;
    }
    case c_client_to_server_request_set_wind_direction::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_wind_direction(as<c_client_to_server_request_set_wind_direction>(request).direction);
        });
        return true;
    case c_client_to_server_request_set_wind_direction_stepping::request_kind:
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_wind_direction_stepping(
                as<c_client_to_server_request_set_wind_direction_stepping>(request).is_stepping);
        });
        return true;
    // Sunrise, sunset and the length of the day go out together in one event, so the peers never
    // hold a new sunrise beside an old sunset.
    case c_client_to_server_request_set_daylight_hours::request_kind:
    {
        const auto& r = as<c_client_to_server_request_set_daylight_hours>(request);
        send_to_all(context, [&](c_server_to_client_event_list& events) {
            events.push_set_daylight_hours(r.sunrise, r.sunset, r.day_length);
        });
        return true;
    }
    case c_client_to_server_request_clear_radiation::request_kind:
        // The fallout points and their index; reactors keep their own sources.
        context.world.sources.clear_fallout();
        // The host has cleared its own points by now, and the event has the peers do the same. It
        // carries no fields, because everything of the kind goes.
        send_to_all(context, [&](c_server_to_client_event_list& events) { events.push_clear_radiation(); });
        return true;
    // The world group is asked last, so false here is the answer of the whole relay.
    default:
        return false;
    }
}
} // namespace

// No kind appears in two groups, so the order does not change the outcome. If a kind were added to
// a second group, only the earlier one would ever see it. False means that no group knows the
// kind, while true may still mean that nothing was sent.
bool server_request_relay(server_request_context& context, const c_client_to_server_request& request)
{
    return relay_player_row(context, request) || relay_character_row(context, request) ||
           relay_vehicle_row(context, request) || relay_world_row(context, request);
}
