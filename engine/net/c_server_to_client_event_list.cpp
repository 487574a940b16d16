/*
 * Collects the events of one update and streams them through the same routine as the client's
 * request queue, with its own create function. Helpers fill an event and hand it to push(), after
 * which the list owns it.
 */
#include "engine/net/c_server_to_client_event_list.h"

#include "engine/net/serialise_message_list.h"
#include "engine/net/server_to_client_event_catalogue.h"
#include "engine/net/server_to_client_events_session.h"

void c_server_to_client_event_list::push(c_server_to_client_event* event)
{
    if (event != nullptr)
        events.push_back_owned(event);
}

void c_server_to_client_event_list::serialise(mm_stream& stream)
{
    serialise_message_list(stream, events, &server_to_client_event_create);
}

void c_server_to_client_event_list::push_chat_message(const mm_string& text, const mm_string& sender)
{
    auto* event = new c_server_to_client_event_chat_message();
    event->text = text;
    event->sender = sender;
    push(event);
}

void c_server_to_client_event_list::push_update_peer_data(uint16_t peer_id, bool admin, bool authorised)
{
    // Both flags travel together, so a caller that changes one must also pass the present value of
    // the other.
    auto* event = new c_server_to_client_event_update_peer_data();
    event->peer_id = peer_id;
    event->admin = admin;
    event->authorised = authorised;
    push(event);
}
