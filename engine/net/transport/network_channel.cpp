/*
 * Moves the packets of one channel in both directions. Outgoing packets wait in a queue from which
 * fill_datagram writes the due ones; an acknowledgement leaves it once written, a sequenced packet
 * stays until remove_acknowledged finds it confirmed. Arriving packets are sorted in by receive,
 * which advances next_expected_sequence over the unbroken run; take_message or discard_in_order
 * then consumes that run and advances next_deliver_sequence. Queue and counters must move
 * together, because the distance between the counters serves as an index into received.
 */
#include "engine/net/transport/network_channel.h"

#include "engine/foundation/session/network_traffic_statistics.h"

#include <cstring>
#include <memory>

namespace
{

// Sequence `s` counted from `base`, wrapping: 0 for base itself, 65535 for the one before.
uint16_t distance(uint16_t base, uint16_t s)
{
    // The cast brings the int difference back into 16 bits: base 65534 and s 1 give -65533, which
    // becomes 3.
    return uint16_t(s - base);
}

// Deletes packet i. Packets leave near the front (acknowledged or written), so the ones
// before it move up instead of the long tail of a large message moving down.
void remove_near_front(mm_queue_owned<network_packet>& queue, uint32_t i)
{
    // Each swap carries packet i one slot forward and keeps the order of the others, so the packet
    // that followed it ends up at index i.
    for (; i > 0; --i)
        std::swap(queue.get(i), queue.get(i - 1));
    queue.pop_front();
}

// Unlinks the front packet without deleting it.
network_packet* take_front(mm_queue_owned<network_packet>& queue)
{
    network_packet* front = queue.get(0);
    // With the slot emptied, pop_front has nothing to delete and the caller owns the packet.
    queue.get(0) = nullptr;
    queue.pop_front();
    return front;
}

// These kinds leave outgoing as soon as they are written. The lookups must skip them, since an
// acknowledgement carries the remote's sequence, which may equal one of ours.
bool never_acknowledged(const network_packet& packet)
{
    return packet.kind == network_packet_ack || packet.kind == network_packet_connect_request ||
           packet.kind == network_packet_connect_accept;
}

// What a conforming sender can send as a sequenced packet. Anything else would sit at the
// head of the channel for ever or make the receiver store more than a message.
bool well_formed(const network_packet& packet)
{
    if (packet.kind == network_packet_data_fragment)
        return packet.fragment_count >= 1 && packet.fragment_count <= network_max_fragments &&
               packet.fragment_index < packet.fragment_count && packet.payload.size <= network_fragment_bytes;
    return packet.fragment_count == 1 && packet.fragment_index == 0;
}

} // namespace

uint32_t network_resend_delay_ms(uint32_t send_count)
{
    uint32_t doublings = send_count == 0 ? 0 : send_count - 1;
    // Keeps the shift below in range. With a first wait of 500 ms, send_count 3 gives 2000 and 24
    // gives 4194304000; 25 would pass UINT32_MAX and saturates.
    if (doublings >= 32)
        return UINT32_MAX;
    uint64_t delay = uint64_t(network_first_resend_ms) << doublings;
    return delay > UINT32_MAX ? UINT32_MAX : uint32_t(delay);
}

void network_channel::queue_ack(uint16_t sequence, uint8_t channel)
{
    auto ack = std::make_unique<network_packet>();
    ack->kind = network_packet_ack;
    ack->channel = channel;
    ack->sequence = sequence;
    // Acknowledgements lead: the new one goes to the front.
    *outgoing.emplace_front() = ack.release();
}

void network_channel::queue_sequenced(uint8_t kind)
{
    auto packet = std::make_unique<network_packet>();
    packet->kind = kind;
    packet->channel = number;
    packet->sequence = next_send_sequence++;
    outgoing.push_back(packet.release());
}

void network_channel::queue_disconnect()
{
    queue_sequenced(network_packet_disconnect);
}

network_packet* network_channel::find_acknowledged(uint16_t sequence)
{
    for (network_packet* packet : outgoing)
    {
        if (packet->sequence == sequence && !never_acknowledged(*packet))
            return packet;
    }
    return nullptr;
}

bool network_channel::remove_acknowledged(uint16_t sequence)
{
    for (uint32_t i = 0; i < outgoing.size(); ++i)
    {
        network_packet* packet = outgoing.get(i);
        if (packet->sequence == sequence && !never_acknowledged(*packet))
        {
            remove_near_front(outgoing, i);
            return true;
        }
    }
    return false;
}

void network_channel::receive(network_packet& packet)
{
    if (!well_formed(packet))
        return;
    if (distance(next_expected_sequence, packet.sequence) < network_window)
    {
        // Returning without an acknowledgement leaves the packet in the sender's queue, so it is
        // sent again later, when there may be room.
        if (received.size() >= max_received)
            return;
        auto record = std::make_unique<network_packet>();
        record->kind = packet.kind;
        record->channel = packet.channel;
        record->sequence = packet.sequence;
        record->fragment_index = packet.fragment_index;
        record->fragment_count = packet.fragment_count;
        record->payload = std::move(packet.payload);
        received.push_back(record.release());

        // Sorted in from the back; only packets inside the window lie behind the new one.
        int m = received.get(received.size() - 1)->sequence;
        for (uint32_t i = received.size() - 1; i > 0; --i)
        {
            int p = received.get(i - 1)->sequence;
            // A duplicate of a packet still stored: the new copy goes, yet it is acknowledged
            // below, as the earlier acknowledgement may have been lost.
            if (p == m)
            {
                received.remove_at(i);
                break;
            }
            // True when p comes after m by less than the window, also across the wrap. For a
            // window well below 65536, m 65535 and p 0 swap through the second half, while m 0 and
            // p 65535 stay as they are.
            if ((p > m && p < m + int(network_window)) || (p <= m && p + int(network_window) < m))
                std::swap(received.get(i), received.get(i - 1));
            else
                break;
        }

        // The packets below next_expected_sequence are an unbroken run at the front, so the
        // first one that may equal it stands right after that run.
        uint32_t k = distance(next_deliver_sequence, next_expected_sequence);
        // One arrival that closes a gap can advance past several stored packets: expecting 5 with
        // 6 and 7 stored, the arrival of 5 moves it to 8.
        while (k < received.size() && received.get(k)->sequence == next_expected_sequence)
        {
            ++next_expected_sequence;
            ++k;
        }
    }
    // Behind the window means received before: acknowledged again, not stored twice.
    queue_ack(packet.sequence, packet.channel);
}

void network_channel::discard_in_order()
{
    while (!received.empty() && received.get(0)->sequence == next_deliver_sequence &&
           next_deliver_sequence != next_expected_sequence)
    {
        received.pop_front();
        ++next_deliver_sequence;
    }
}

bool network_channel::contiguous_run_holds(uint32_t count) const
{
    // Deliver 65534 and expected 1 make a run of 3, so a message of 4 fragments has to wait.
    return distance(next_deliver_sequence, next_expected_sequence) >= count && received.size() >= count;
}

bool network_channel::take_message(network_packet*& out)
{
    if (received.empty())
        return false;
    network_packet* first = received.get(0);
    if (first->sequence != next_deliver_sequence)
        return false;

    if (first->fragment_count == 1)
    {
        take_front(received);
        ++next_deliver_sequence;
        network_traffic_statistics::get().add(&network_traffic_statistics::delivered_bytes, int32_t(first->payload.size));
        delete out;
        out = first;
        return true;
    }

    uint32_t count = first->fragment_count;
    // Each return of false comes before any change to the queue or the counters, so the caller can
    // ask again after more packets arrive.
    if (first->fragment_index != 0 || !contiguous_run_holds(count))
        return false;
    uint64_t total = 0;
    for (uint32_t j = 0; j < count; ++j)
    {
        const network_packet* part = received.get(j);
        if (part->fragment_index != j || part->sequence != uint16_t(first->sequence + j))
            return false;
        total += part->payload.size;
    }

    mm_byte_buffer whole;
    whole.resize(uint32_t(total));
    uint32_t offset = 0;
    for (uint32_t j = 0; j < count; ++j)
    {
        const mm_byte_buffer& part = received.get(j)->payload;
        if (part.size != 0)
            std::memcpy(whole.data + offset, part.data, part.size);
        offset += part.size;
    }
    // The payloads must be copied by now, because the pops delete the other parts; first is
    // unlinked and lives on to carry the joined message.
    take_front(received);
    for (uint32_t j = 1; j < count; ++j)
        received.pop_front();
    first->payload = std::move(whole);
    first->fragment_count = 1;
    next_deliver_sequence = uint16_t(next_deliver_sequence + count);
    network_traffic_statistics::get().add(&network_traffic_statistics::delivered_bytes, int32_t(total));
    delete out;
    out = first;
    return true;
}

bool network_channel::fill_datagram(mm_stream& stream, uint32_t now, uint32_t budget, uint32_t& byte_total,
                                    uint32_t& packet_count)
{
    uint32_t i = 0;
    while (i < outgoing.size())
    {
        network_packet* packet = outgoing.get(i);
        byte_total += packet->total_length();
        if (byte_total > budget)
            return true;
        // Once the acknowledgements in front are written and removed, the front is the oldest
        // unconfirmed packet, and nothing a window or more beyond it goes out.
        if (distance(outgoing.get(0)->sequence, packet->sequence) >= network_window)
            return false;
        bool resend = packet->send_count != 0;
        // Unsigned subtraction survives a wrap of the clock: last_send_ms 4294967290 and now 10
        // give 16.
        if (resend && now - packet->last_send_ms <= network_resend_delay_ms(packet->send_count))
        {
            ++i;
            continue;
        }
        // After a failed write the packet keeps its send_count and time, so it is still due for
        // the next datagram.
        if (!packet->write(stream))
            return true;
        ++packet->send_count;
        packet->last_send_ms = now;
        ++packet_count;
        if (resend)
            network_traffic_statistics::get().add(&network_traffic_statistics::resent_bytes, int32_t(packet->payload.size));
        // The removal deletes the packet, so its fields must be read before; index i then names
        // the following packet.
        if (never_acknowledged(*packet))
            remove_near_front(outgoing, i);
        else
            ++i;
    }
    return false;
}
