/*
 * Trims a container's update events to a byte limit in two passes. The first adds up what must be
 * sent whatever happens; the second adds events in order until one does not fit, then removes the
 * rest.
 */
#include "engine/net/transport/network_update_fit.h"

#include "engine/foundation/serialise/mm_stream_written_bytes.h"
#include "engine/net/events/server_to_client_event_bytes.h"

uint32_t network_fit_update_events(c_network_message_container& container, uint32_t max_bytes)
{
    mm_byte_buffer scratch;
    // Everything but the updates' events: the count, and each message's kind and payload.
    c_network_message_server_to_client_update no_events;
    // The size of an update with an empty event list, used for all updates in the container.
    const uint64_t update_bytes = stream_written_bytes(no_events, scratch);
    uint64_t total = sizeof(uint32_t);
    for (c_network_message* message : container.messages)
    {
        const bool is_update = dynamic_cast<c_network_message_server_to_client_update*>(message) != nullptr;
        total += sizeof(uint32_t) + (is_update ? update_bytes : stream_written_bytes(*message, scratch));
    }
    // Dropping events cannot help when the rest is too large.
    if (total > max_bytes)
        return 0;

    // Then the events, as long as they fit.
    uint32_t dropped = 0;
    // Shared by all updates: once one event does not fit, later ones go too, even smaller ones.
    // With 1000 bytes used, a limit of 1100 and events of 60, 60 and 10, the first is kept and two
    // are dropped.
    bool full = false;
    for (c_network_message* message : container.messages)
    {
        auto* update = dynamic_cast<c_network_message_server_to_client_update*>(message);
        if (update == nullptr)
            continue;
        mm_queue_owned<c_server_to_client_event>& events = update->events.events;
        uint32_t kept = 0;
        while (!full && kept < events.size())
        {
            const uint64_t entry = server_to_client_event_entry_bytes(*events.get(kept), scratch);
            full = total + entry > max_bytes;
            if (!full)
            {
                total += entry;
                ++kept;
            }
        }
        dropped += events.size() - kept;
        // Removal from the back leaves the kept events in their order.
        while (events.size() > kept)
            events.pop_back();
    }
    return dropped;
}
