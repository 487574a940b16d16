#pragma once

#include "engine/foundation/memory/mm_byte_buffer.h"

#include <cstdint>

class mm_steam_networking;

// The platform channels of one connection: control datagrams go out on send_channel and
// data datagrams on send_channel + 2; reading tries receive_channel, then
// receive_channel + 2.
struct network_p2p_channels
{
    uint16_t send_channel = 0;
    uint16_t receive_channel = 1;
};

// The channel base of peer id p: 4p + 4 (the client sends on it, the host on base + 1).
constexpr uint16_t network_peer_channel_base(uint16_t peer_id)
{
    return uint16_t(4 * peer_id + 4);
}
// The last id whose channels (base + 3) fit in 16 bits.
constexpr uint16_t network_last_peer_id = 16382;

// Unreliable sends of one datagram; the traffic statistics count the bytes.
void network_p2p_send(mm_steam_networking& p2p, uint64_t remote_id, const mm_byte_buffer& datagram,
                      uint32_t length, const network_p2p_channels& channels);
void network_p2p_send_data(mm_steam_networking& p2p, uint64_t remote_id, const mm_byte_buffer& datagram,
                           uint32_t length, const network_p2p_channels& channels);
// One whole datagram of the connection's channels into `buffer` (1200 bytes) with its
// sender; false when none waits.
bool network_p2p_receive(mm_steam_networking& p2p, mm_byte_buffer& buffer, uint32_t& length, uint64_t& sender,
                         const network_p2p_channels& channels);
void network_p2p_close_session(mm_steam_networking& p2p, uint64_t remote_id);

// A connection token: the first output of a 64-bit Mersenne Twister seeded from the
// system's random device.
uint64_t network_make_token();
