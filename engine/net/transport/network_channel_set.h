#pragma once

#include "engine/net/transport/network_channel.h"

#include <cstdint>

// The channels of one connection: the control channel (connect, accept, ping, disconnect)
// and eight data channels, and the datagrams built from them. A datagram is the receiver's
// 64-bit token followed by packets, at most 1200 bytes.
class network_channel_set
{
public:
    network_channel_set();

    network_channel& control() { return channels[0]; }
    network_channel& data(uint32_t number) { return channels[1 + number]; }
    // The channel of a channel byte: 255 the control channel, 0 to 7 a data channel, any
    // other byte none.
    network_channel* by_number(uint8_t number);

    // Cuts a message into fragments of 256 bytes on data channel `channel`. An empty
    // message queues nothing; a channel above 7 or a message above 10 MiB is refused (false).
    bool queue_message(const uint8_t* data, uint32_t length, uint32_t channel);
    // Files one received packet: an acknowledgement removes what it confirms, a ping,
    // disconnect or fragment is stored and acknowledged. Other kinds and channel bytes are
    // ignored. Packets of the control channel are dropped once in order, since nothing
    // takes them.
    void receive_packet(network_packet& packet);
    // A datagram of the control channel and data channel 0, or of data channels 1 to 7,
    // built in `buffer` (1200 bytes); its length, or 0 when no packet was due.
    uint32_t write_control_datagram(mm_byte_buffer& buffer, uint32_t now, uint64_t token);
    uint32_t write_data_datagram(mm_byte_buffer& buffer, uint32_t now, uint64_t token);
    // While saying goodbye only acknowledgements on the control channel count: true when
    // `packet` confirms our disconnect; otherwise the packet it confirms is removed.
    bool acknowledges_disconnect(const network_packet& packet);
    // Deletes every packet waiting to be sent; received packets and numbers stay.
    void clear_outgoing();
    // The goodbye: nothing else is sent any more, and a disconnect waits for its
    // acknowledgement on the control channel.
    void queue_local_disconnect();

    network_channel channels[1 + network_data_channels];
};

// Reads the token of a datagram held in the first `length` bytes of `buffer`; false when it
// is shorter than a token.
bool network_datagram_token(mm_byte_buffer& buffer, uint32_t length, uint64_t& token);

// The packets of a received datagram after its token, one by one. A packet that does not
// read whole is skipped.
class network_datagram_reader
{
public:
    // `buffer` holds the datagram in its first `length` bytes.
    network_datagram_reader(mm_byte_buffer& buffer, uint32_t length);
    // The next whole packet; false when no bytes remain.
    bool next(network_packet& packet);
    // Only the first packet: false when it does not read whole.
    bool first(network_packet& packet);

private:
    mm_stream m_stream;
};
