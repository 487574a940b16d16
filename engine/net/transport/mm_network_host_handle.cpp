/*
 * Turns sends and peer closes into commands for the host object and takes its waiting events; the
 * handle must hold an object.
 */
#include "engine/net/transport/mm_network_host_handle.h"

void mm_network_host_handle::send(uint16_t peer_id, mm_byte_buffer& data, uint8_t channel)
{
    object()->push_command(network_host_command_send, peer_id, &data, channel);
}

void mm_network_host_handle::close_peer(uint16_t peer_id)
{
    object()->push_command(network_host_command_close_peer, peer_id);
}

bool mm_network_host_handle::pop_event(mm_network_host_event*& event)
{
    return object()->events.try_pop(event);
}
