/*
 * Turns session calls on a host into command records queued on the host object, and takes its
 * events from a second queue. Sends and peer closings share the one command queue.
 */
#include "engine/net/mm_network_host_handle.h"

#include <memory>

void mm_network_host_handle::send(uint16_t peer_id, mm_byte_buffer& data, uint8_t channel)
{
    auto command = std::make_unique<mm_network_host_command>();
    command->kind = network_host_command_send;
    command->peer_id = peer_id;
    // Moves the caller's buffer into the command, so its content is no longer the caller's to use.
    command->data = std::move(data);
    command->channel = channel;
    mm_network_host_command* record = command.release();
    object()->commands.push(record);
}

void mm_network_host_handle::close_peer(uint16_t peer_id)
{
    auto command = std::make_unique<mm_network_host_command>();
    command->kind = network_host_command_close_peer;
    command->peer_id = peer_id;
    // From here the bare pointer in the queue is the record's only holder.
    mm_network_host_command* record = command.release();
    object()->commands.push(record);
}

bool mm_network_host_handle::pop_event(mm_network_host_event*& event)
{
    return object()->events.try_pop(event);
}
