#pragma once

#include "engine/net/transport/mm_network_handle.h"
#include "engine/net/transport/mm_network_object_host.h"

// The game's hold on a host.
class mm_network_host_handle : public mm_network_handle<mm_network_object_host>
{
public:
    using mm_network_handle::mm_network_handle;

    // Queues `data` for peer `peer_id` on data channel `channel` (0 to 7); the buffer is
    // moved and left empty.
    void send(uint16_t peer_id, mm_byte_buffer& data, uint8_t channel);
    // Sends the peer a disconnect; it is dropped when it answers or times out.
    void close_peer(uint16_t peer_id);
    // When an event waits: deletes the record `event` held, hands over the next one and
    // returns true.
    bool pop_event(mm_network_host_event*& event);
};

MM_DECLARE_TRIVIALLY_RELOCATABLE(mm_network_host_handle);
