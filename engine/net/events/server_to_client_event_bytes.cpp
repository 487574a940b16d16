/*
 * Sizes one event-list entry: four bytes for the kind number plus the payload length that
 * serialising the event yields.
 */
#include "engine/net/events/server_to_client_event_bytes.h"

#include "engine/foundation/serialise/mm_stream_written_bytes.h"

uint32_t server_to_client_event_entry_bytes(c_server_to_client_event& event, mm_byte_buffer& scratch)
{
    return uint32_t(sizeof(uint32_t)) + stream_written_bytes(event, scratch);
}
