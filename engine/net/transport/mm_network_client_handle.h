#pragma once

#include "engine/net/transport/mm_network_handle.h"
#include "engine/net/transport/mm_network_object_client.h"

// The game's hold on a client.
class mm_network_client_handle : public mm_network_handle<mm_network_object_client>
{
public:
    using mm_network_handle::mm_network_handle;

    // Queues `data` for the host on data channel `channel` (0 to 7); the buffer is moved
    // and left empty.
    void send(mm_byte_buffer& data, uint32_t channel);
    // When an event waits: deletes the record `event` held, hands over the next one and
    // returns true.
    bool pop_event(mm_network_client_event*& event);
};

MM_DECLARE_TRIVIALLY_RELOCATABLE(mm_network_client_handle);
