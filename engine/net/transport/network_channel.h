#pragma once

#include "engine/net/transport/network_packet.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

// One reliable, ordered channel of a connection: what waits to be sent or acknowledged, and
// what arrived and waits to be handed up. Sequence numbers wrap at 65536; everything is
// compared as a distance from the oldest relevant number.
class network_channel
{
public:
    // Received packets kept at most: a whole largest message and a window beyond it.
    static constexpr uint32_t max_received = network_max_fragments + network_window;

    explicit network_channel(uint8_t number = network_control_channel) : number(number) {}

    // The channel byte of its packets: 0 to 7, or 255 for the control channel.
    uint8_t number;
    // Packets to send or waiting for their acknowledgement, in send order; acknowledgements
    // to send stand at the front.
    mm_queue_owned<network_packet> outgoing;
    // Received packets not yet handed up, in sequence order. Those below
    // next_expected_sequence form an unbroken run from next_deliver_sequence.
    mm_queue_owned<network_packet> received;
    uint16_t next_send_sequence = 0;
    uint16_t next_expected_sequence = 0;
    uint16_t next_deliver_sequence = 0;

    // Puts an acknowledgement of the remote's packet `sequence` on channel byte `channel`
    // at the front of the outgoing queue.
    void queue_ack(uint16_t sequence, uint8_t channel);
    // Appends a disconnect with the next sequence; it is resent until acknowledged.
    void queue_disconnect();
    // Appends a sequenced packet of `kind` without payload (a ping).
    void queue_sequenced(uint8_t kind);
    // The first outgoing packet with this sequence that waits for an acknowledgement; our
    // own acknowledgements and connection records are never acknowledged and are skipped.
    network_packet* find_acknowledged(uint16_t sequence);
    // Deletes the packet find_acknowledged names; false when there is none.
    bool remove_acknowledged(uint16_t sequence);

    // Files a sequenced packet that arrived (moving its payload): stored when it is new and
    // inside the receive window, acknowledged whenever it is whole. A damaged fragment, or
    // one that would exceed max_received, is neither stored nor acknowledged.
    void receive(network_packet& packet);
    // Drops the packets that arrived in order: on the control channel nothing takes them.
    void discard_in_order();
    // The next complete message, if its first packet is next in order. `out` takes it; the
    // record it held before is deleted.
    bool take_message(network_packet*& out);

    // Writes the due packets of the outgoing queue into `stream`: never-sent ones, and
    // resends once 500 ms doubled per earlier send have passed. Counts every packet it looks
    // at into `byte_total`; true when the budget or the stream is used up (the datagram is
    // full), false when it stopped at the end of the queue or the send window.
    bool fill_datagram(mm_stream& stream, uint32_t now, uint32_t budget, uint32_t& byte_total,
                       uint32_t& packet_count);

    void clear_outgoing() { outgoing.clear(); }

private:
    bool contiguous_run_holds(uint32_t count) const;
};

// The wait before the next send of a packet already sent `send_count` times (at least 1):
// 500 ms doubled per earlier send, saturating.
uint32_t network_resend_delay_ms(uint32_t send_count);
