/*
 * Passes a list's events through a stream in either direction, handing over the event factory so
 * that reading can build each event class.
 */
#include "engine/net/events/c_server_to_client_event_list.h"

#include "engine/net/events/server_to_client_event_catalogue.h"
#include "engine/net/transport/serialise_message_list.h"

void c_server_to_client_event_list::push(c_server_to_client_event* event)
{
    if (event != nullptr)
        events.push_back_owned(event);
}

void c_server_to_client_event_list::serialise(mm_stream& stream)
{
    serialise_message_list(stream, events, &server_to_client_event_create);
}
