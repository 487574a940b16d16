#pragma once

#include "engine/net/events/joined_peer_events.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/network_messages.h"
#include "game/app/server/server_request_context.h"
#include "game/world/dynamic/dynamic_object_data.h"

// The receiver sets of the dispatch. `push` (event list) runs once for each peer of the set
// whose update of this tick is open.
// Every joined peer, the host's own player included.
template <class push_t>
void send_to_all(server_request_context& context, push_t&& push)
{
    for_each_joined_peer_update(context.session, false,
                                [&](c_network_peer&, c_server_to_client_event_list& events) { push(events); });
}
// Every joined peer but the host's own player.
template <class push_t>
void send_to_remote(server_request_context& context, push_t&& push)
{
    for_each_joined_peer_update(context.session, true,
                                [&](c_network_peer&, c_server_to_client_event_list& events) { push(events); });
}
// Every joined peer but the sender.
template <class push_t>
void send_to_others(server_request_context& context, push_t&& push)
{
    for_each_joined_peer_update(context.session, false, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
        if (&peer != &context.sender)
            push(events);
    });
}
template <class push_t>
void send_to_sender(server_request_context& context, push_t&& push)
{
    if (context.sender.current_update != nullptr)
        push(context.sender.current_update->events);
}
// A new event of the class, filled by `fill` for each receiver, to every joined peer.
template <class event_t, class fill_t>
void send_event_to_all(server_request_context& context, fill_t&& fill)
{
    send_to_all(context, [&](c_server_to_client_event_list& events) {
        auto* event = new event_t;
        fill(*event);
        events.push(event);
    });
}

// The sender's character record, or null while it has none.
inline dynamic_object_data* sender_character(const server_request_context& context)
{
    return static_cast<dynamic_object_data*>(context.sender.character);
}
