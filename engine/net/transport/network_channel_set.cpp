/*
 * Spreads a connection's traffic over its channels. queue_message cuts a message into numbered
 * fragments on one data channel, and the two write functions each gather due packets from their
 * own group of channels into one datagram. In the other direction network_datagram_reader splits a
 * datagram back into packets, and receive_packet files each on the channel its byte names. After
 * queue_local_disconnect, acknowledges_disconnect tells when the remote has confirmed the goodbye.
 */
#include "engine/net/transport/network_channel_set.h"

#include "engine/foundation/session/network_traffic_statistics.h"

#include <algorithm>
#include <cstring>
#include <memory>

network_channel_set::network_channel_set()
{
    // channels[0] keeps the constructor's default number, network_control_channel.
    for (uint32_t i = 0; i < network_data_channels; ++i)
        data(i).number = uint8_t(i);
}

network_channel* network_channel_set::by_number(uint8_t number)
{
    if (number == network_control_channel)
        return &control();
    return number < network_data_channels ? &data(number) : nullptr;
}

bool network_channel_set::queue_message(const uint8_t* bytes, uint32_t length, uint32_t channel)
{
    if (channel >= network_data_channels || length > network_max_message_bytes)
        return false;
    if (length == 0)
        return true;
    network_channel& target = data(channel);
    // Rounds up: 256 bytes make 1 fragment, 300 make 2, of 256 and 44 bytes. A length of zero must
    // be gone by now, since length - 1 would wrap.
    uint32_t count = (length - 1) / network_fragment_bytes + 1;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t offset = i * network_fragment_bytes;
        uint32_t size = std::min(network_fragment_bytes, length - offset);
        auto fragment = std::make_unique<network_packet>();
        fragment->kind = network_packet_data_fragment;
        fragment->channel = uint8_t(channel);
        fragment->sequence = target.next_send_sequence++;
        fragment->fragment_index = i;
        fragment->fragment_count = count;
        fragment->payload.resize(size);
        std::memcpy(fragment->payload.data, bytes + offset, size);
        target.outgoing.push_back(fragment.release());
    }
    network_traffic_statistics::get().add(&network_traffic_statistics::queued_bytes, int32_t(length));
    return true;
}

void network_channel_set::receive_packet(network_packet& packet)
{
    network_channel* channel = by_number(packet.channel);
    if (channel == nullptr)
        return;
    switch (packet.kind)
    {
    case network_packet_ack:
        channel->remove_acknowledged(packet.sequence);
        break;
    case network_packet_ping:
    case network_packet_disconnect:
    case network_packet_data_fragment:
        channel->receive(packet);
        // Without this the control queue would fill up to max_received, and receive would then
        // refuse every later packet inside the window.
        if (channel == &control())
            channel->discard_in_order();
        break;
    default:
        break;
    }
}

namespace
{

// The token, then the packets of the channels in turn while the datagram has room.
template <size_t N>
uint32_t write_datagram(network_channel_set& set, const uint32_t (&order)[N], uint32_t budget,
                        mm_byte_buffer& buffer, uint32_t now, uint64_t token)
{
    mm_stream stream(&buffer, true);
    if (stream.remaining >= network_token_bytes)
        stream.serialise(token);
    uint32_t byte_total = 0;
    uint32_t packet_count = 0;
    // byte_total runs on across the channels, so they share one budget, and those earlier in the
    // order get room first.
    for (uint32_t index : order)
    {
        if (set.channels[index].fill_datagram(stream, now, budget, byte_total, packet_count))
            break;
    }
    // With no packet written the result is 0, even though the token may already stand in the
    // buffer.
    return packet_count != 0 ? stream.used() : 0;
}

} // namespace

uint32_t network_channel_set::write_control_datagram(mm_byte_buffer& buffer, uint32_t now, uint64_t token)
{
    static constexpr uint32_t order[] = {0, 1};
    return write_datagram(*this, order, network_control_budget, buffer, now, token);
}

uint32_t network_channel_set::write_data_datagram(mm_byte_buffer& buffer, uint32_t now, uint64_t token)
{
    // Indices into channels, one above the data channel number: 2 is data channel 1.
    static constexpr uint32_t order[] = {2, 3, 4, 5, 6, 7, 8};
    return write_datagram(*this, order, network_data_budget, buffer, now, token);
}

bool network_channel_set::acknowledges_disconnect(const network_packet& packet)
{
    if (packet.kind != network_packet_ack || packet.channel != network_control_channel)
        return false;
    network_packet* acknowledged = control().find_acknowledged(packet.sequence);
    // The disconnect stays queued here, so a repeated acknowledgement is recognised again.
    if (acknowledged != nullptr && acknowledged->kind == network_packet_disconnect)
        return true;
    control().remove_acknowledged(packet.sequence);
    return false;
}

void network_channel_set::clear_outgoing()
{
    for (network_channel& channel : channels)
        channel.clear_outgoing();
}

void network_channel_set::queue_local_disconnect()
{
    // Clearing comes first, or it would delete the disconnect too. Sequence numbers run on, and
    // receive also acknowledges a packet that arrives after a gap.
    clear_outgoing();
    control().queue_disconnect();
}

bool network_datagram_token(mm_byte_buffer& buffer, uint32_t length, uint64_t& token)
{
    mm_stream stream(&buffer, false);
    // Bounds the read by the datagram's length, so bytes behind it in the buffer are not taken for
    // part of a token.
    stream.remaining = std::min(length, buffer.size);
    stream.serialise(token);
    return !stream.failed;
}

network_datagram_reader::network_datagram_reader(mm_byte_buffer& buffer, uint32_t length)
    : m_stream(&buffer, false)
{
    uint32_t held = std::min(length, buffer.size);
    // A datagram shorter than a token leaves remaining at 0, so first and next return false.
    uint32_t skip = std::min(held, network_token_bytes);
    m_stream.cursor += skip;
    m_stream.remaining = held - skip;
}

bool network_datagram_reader::first(network_packet& packet)
{
    packet = network_packet();
    return m_stream.remaining > 0 && packet.read(m_stream);
}

bool network_datagram_reader::next(network_packet& packet)
{
    // Skipping relies on a failed read still consuming bytes; if remaining stayed unchanged, the
    // loop would not end.
    while (m_stream.remaining > 0)
    {
        packet = network_packet();
        if (packet.read(m_stream))
            return true;
    }
    return false;
}
