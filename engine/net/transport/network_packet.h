#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/foundation/serialise/mm_stream.h"

#include <cstdint>

enum e_network_packet_kind : uint8_t
{
    network_packet_none = 0,
    network_packet_ack = 1,
    network_packet_connect_request = 2,
    network_packet_connect_accept = 3,
    network_packet_ping = 4,
    network_packet_disconnect = 5,
    network_packet_data_fragment = 6,
};

// The transport's sizes and limits.
constexpr uint32_t network_fragment_bytes = 256;
constexpr uint32_t network_packet_header_bytes = 14;
constexpr uint32_t network_packet_max_total = 1192;
constexpr uint32_t network_datagram_bytes = 1200;
constexpr uint32_t network_token_bytes = 8;
// A packet is written only with this much room to spare after it.
constexpr uint32_t network_packet_write_spare = 256;
constexpr uint32_t network_control_budget = 32768;
constexpr uint32_t network_data_budget = 131072;
constexpr uint32_t network_window = 256;
constexpr uint32_t network_first_resend_ms = 500;
// The largest message: the largest packet the session sends.
constexpr uint32_t network_max_message_bytes = 10u * 1024 * 1024;
constexpr uint32_t network_max_fragments = network_max_message_bytes / network_fragment_bytes;
constexpr uint8_t network_control_channel = 255;
constexpr uint32_t network_data_channels = 8;

// One packet of a channel. On the wire (little-endian, 14-byte header): total length (u16,
// header included), kind, channel, sequence (u16), fragment index (u32), fragment count
// (u32), payload.
struct network_packet
{
    uint8_t kind = network_packet_none;
    // 0 to 7 for a data channel, 255 for the control channel.
    uint8_t channel = network_control_channel;
    uint16_t sequence = 0;
    uint32_t fragment_index = 0;
    uint32_t fragment_count = 1;
    uint32_t send_count = 0;
    uint32_t last_send_ms = 0;
    mm_byte_buffer payload;

    uint32_t total_length() const { return network_packet_header_bytes + payload.size; }

    // False for a cut header (which consumes the rest of the stream), a total length above
    // 1192 or a payload cut short; in the last two cases the 14 header bytes are consumed
    // and parsing goes on after them.
    bool read(mm_stream& stream);
    // False, writing nothing, unless the stream has room for the packet and 256 bytes more.
    bool write(mm_stream& stream);
};
