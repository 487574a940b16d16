/*
 * Converts a packet to and from its wire form: a 14-byte header through the stream's serialise
 * calls, then the payload as a raw copy. The send count and last send time stay local.
 */
#include "engine/net/transport/network_packet.h"

#include <cstring>

bool network_packet::read(mm_stream& stream)
{
    // Nothing after a cut header can be a whole packet.
    if (stream.remaining < network_packet_header_bytes)
    {
        stream.fail_to_end();
        return false;
    }
    uint16_t total = 0;
    stream.serialise(total);
    stream.serialise(kind);
    stream.serialise(channel);
    stream.serialise(sequence);
    stream.serialise(fragment_index);
    stream.serialise(fragment_count);
    if (total > network_packet_max_total)
        return false;
    // Handled apart because the subtraction below would wrap for a total under 14. Freeing drops a
    // payload left from an earlier read.
    if (total <= network_packet_header_bytes)
    {
        payload.free();
        return true;
    }
    uint32_t length = total - network_packet_header_bytes;
    // Checked before the payload is resized and copied; a total of 270 needs 256 more bytes here.
    if (stream.remaining < length)
        return false;
    payload.resize(length);
    std::memcpy(payload.data, stream.cursor, length);
    stream.cursor += length;
    stream.remaining -= length;
    return true;
}

bool network_packet::write(mm_stream& stream)
{
    uint32_t total = total_length();
    if (total > UINT16_MAX || stream.remaining < total + network_packet_write_spare)
        return false;
    // Narrowed first so that the length takes two bytes on the wire, not four.
    uint16_t total16 = uint16_t(total);
    stream.serialise(total16);
    stream.serialise(kind);
    stream.serialise(channel);
    stream.serialise(sequence);
    stream.serialise(fragment_index);
    stream.serialise(fragment_count);
    if (payload.size != 0)
    {
        // The copy bypasses serialise, so cursor and remaining must be moved together by hand.
        std::memcpy(stream.cursor, payload.data, payload.size);
        stream.cursor += payload.size;
        stream.remaining -= payload.size;
    }
    return true;
}
