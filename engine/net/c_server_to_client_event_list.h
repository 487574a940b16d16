#pragma once

#include "engine/foundation/mm_stream.h"
#include "engine/foundation/mm_string.h"
#include "engine/net/c_server_to_client_event.h"
#include "engine/templates/mm_queue_owned.h"

// The events the host sends one peer in one network update, in the order they were pushed.
// It has no lock: the thread that runs the host's or the client's tick fills and drains it.
class c_server_to_client_event_list
{
public:
    // Owned; deleted with the list in order.
    mm_queue_owned<c_server_to_client_event> events;

    c_server_to_client_event_list() = default;
    c_server_to_client_event_list(const c_server_to_client_event_list&) = delete;
    c_server_to_client_event_list& operator=(const c_server_to_client_event_list&) = delete;

    // Appends the event and takes ownership of it. Null is ignored.
    void push(c_server_to_client_event* event);

    // Writes or reads the whole list (serialise_message_list.h says how a damaged stream is
    // read).
    void serialise(mm_stream& stream);

    void push_chat_message(const mm_string& text, const mm_string& sender);
    void push_update_peer_data(uint16_t peer_id, bool admin, bool authorised);
};
