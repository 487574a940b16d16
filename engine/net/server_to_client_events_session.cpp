/*
 * Writes or reads the session events that carry fields, the stream's direction deciding which, so
 * field order is the format.
 */
#include "engine/net/server_to_client_events_session.h"

#include "engine/foundation/mm_stream.h"

void c_server_to_client_event_chat_message::serialise(mm_stream& stream)
{
    stream.serialise_string(text);
    stream.serialise_string(sender);
}

void c_server_to_client_event_update_peer_data::serialise(mm_stream& stream)
{
    stream.serialise(peer_id);
    stream.serialise_bool(admin);
    stream.serialise_bool(authorised);
}
