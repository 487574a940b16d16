/*
 * Each function fills one kind of character event into the event list of every joined peer.
 * for_each_joined_peer_events picks the lists and calls the lambda once for each, so an event is
 * built anew per peer. Nothing is applied to the world here.
 */
#include "game/session/host/server_broadcasts_character.h"

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "game/session/host/joined_peer_events.h"

void server_broadcast_recover_character(mm_network_api& session, uint32_t character_id, float amount, bool revive)
{
    for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
        events.push_recover_character(character_id, amount, revive);
    });
}

void server_broadcast_character_health(mm_network_api& session, uint32_t character_id, bool damaged, float health,
                                       int32_t incapacitated_ticks, float oxygen, float temperature)
{
    for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
        // The event is allocated inside the lambda so that each list gets its own object. The raw
        // pointer goes to push and is not freed here, so one event must not be shared between
        // lists.
        auto* sync = new c_server_to_client_event_sync_character_health();
        sync->character_id = character_id;
        sync->is_damaged = damaged;
        sync->health = health;
        sync->incapacitation_ticks = incapacitated_ticks;
        sync->oxygen = oxygen;
        sync->temperature = temperature;
        events.push(sync);
    });
}

void server_broadcast_use_wardrobe(mm_network_api& session, uint16_t peer_id)
{
    for_each_joined_peer_events(
        session, [&](c_server_to_client_event_list& events) { events.push_use_wardrobe(peer_id); });
}

void server_broadcast_leave_wardrobe(mm_network_api& session, uint16_t peer_id, const mm_byte_buffer& outfit)
{
    for_each_joined_peer_events(session, [&](c_server_to_client_event_list& events) {
        auto* leave = new c_server_to_client_event_leave_wardrobe();
        leave->peer_id = peer_id;
        // The outfit is assigned to each event separately, and the caller's buffer is only read.
        leave->outfit.assign(outfit);
        events.push(leave);
    });
}
