/*
 * Sends and receives datagrams over Steam's peer-to-peer networking and adds their sizes to the
 * shared traffic statistics. Control and data traffic share these helpers and differ just in the
 * channel, data lying 2 above control.
 */
#include "engine/net/transport/network_p2p.h"

#include "engine/foundation/session/network_traffic_statistics.h"
#include "engine/platform/mm_steam_networking.h"

#include <random>

namespace
{

void send_on(mm_steam_networking& p2p, uint64_t remote_id, const mm_byte_buffer& datagram, uint32_t length,
             uint16_t channel)
{
    // The length is passed apart from the buffer, so a buffer larger than its datagram can be
    // reused; bytes past the length are not sent.
    p2p.send_p2p_packet(remote_id, datagram.data, length, channel);
    network_traffic_statistics::get().add(&network_traffic_statistics::sent_bytes, int32_t(length));
}

bool receive_on(mm_steam_networking& p2p, mm_byte_buffer& buffer, uint32_t& length, uint64_t& sender,
                uint16_t channel)
{
    uint32_t waiting = 0;
    // The read is tried just when a datagram waits, and its bytes are counted after it succeeds.
    if (!p2p.is_p2p_packet_available(waiting, channel) ||
        !p2p.read_p2p_packet(buffer.data, buffer.size, length, sender, channel))
        return false;
    network_traffic_statistics::get().add(&network_traffic_statistics::received_bytes, int32_t(length));
    return true;
}

} // namespace

void network_p2p_send(mm_steam_networking& p2p, uint64_t remote_id, const mm_byte_buffer& datagram,
                      uint32_t length, const network_p2p_channels& channels)
{
    send_on(p2p, remote_id, datagram, length, channels.send_channel);
}

void network_p2p_send_data(mm_steam_networking& p2p, uint64_t remote_id, const mm_byte_buffer& datagram,
                           uint32_t length, const network_p2p_channels& channels)
{
    // For peer 1 the base is 8: the client sends control on 8 and data on 10, the host on 9 and
    // 11.
    send_on(p2p, remote_id, datagram, length, uint16_t(channels.send_channel + 2));
}

bool network_p2p_receive(mm_steam_networking& p2p, mm_byte_buffer& buffer, uint32_t& length, uint64_t& sender,
                         const network_p2p_channels& channels)
{
    // Data is read just when no control datagram could be, so waiting control traffic goes first.
    return receive_on(p2p, buffer, length, sender, channels.receive_channel) ||
           receive_on(p2p, buffer, length, sender, uint16_t(channels.receive_channel + 2));
}

void network_p2p_close_session(mm_steam_networking& p2p, uint64_t remote_id)
{
    p2p.close_p2p_session_with_user(remote_id);
}

uint64_t network_make_token()
{
    std::random_device device;
    std::mt19937_64 generator(device());
    return generator();
}
