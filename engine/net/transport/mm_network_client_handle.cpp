/*
 * Passes the session's sends and event polls to the client's queues; the handle must hold an
 * object.
 */
#include "engine/net/transport/mm_network_client_handle.h"

void mm_network_client_handle::send(mm_byte_buffer& data, uint32_t channel)
{
    object()->push_command(network_client_command_send, 0, &data, channel);
}

bool mm_network_client_handle::pop_event(mm_network_client_event*& event)
{
    return object()->events.try_pop(event);
}
