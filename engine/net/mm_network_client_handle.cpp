/*
 * Lets the session talk to a client object through two queues: commands go in, events come out.
 */
#include "engine/net/mm_network_client_handle.h"

#include <memory>

void mm_network_client_handle::send(mm_byte_buffer& data, uint32_t channel)
{
    auto command = std::make_unique<mm_network_client_command>();
    command->kind = network_client_command_send;
    // The bytes are moved, so the caller must not count on its buffer's content afterwards.
    command->data = std::move(data);
    command->channel = channel;
    mm_network_client_command* record = command.release();
    object()->commands.push(record);
}

bool mm_network_client_handle::pop_event(mm_network_client_event*& event)
{
    return object()->events.try_pop(event);
}
