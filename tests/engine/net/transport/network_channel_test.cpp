/*
 * Tests the channels that carry messages as numbered fragments, without a network: one set writes
 * datagrams, the test parses them and hands the packets to another set. Sending goes through
 * queue, write_all and receive_all; the receiver answers with acknowledgements, which leave by its
 * own write_all and remove the fragments from the sender's queue, while take_all collects
 * completed messages. Time is a plain number passed in, so resends can be checked to the
 * millisecond. Other tests feed single packets or hand-made bytes and look at the received and
 * outgoing queues directly.
 */
#include "engine/net/transport/network_channel_set.h"

#include "support/test_wire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

using bytes = std::vector<uint8_t>;

bytes pattern(uint32_t length, uint32_t seed)
{
    bytes out(length);
    // i * 131 repeats every 256 bytes, which is the fragment size. The i >> 8 term sets
    // neighbouring fragments apart: with seed 0, byte 0 is 0 and byte 256 is 1. Without it, two
    // fragments joined in the wrong order would look right.
    for (uint32_t i = 0; i < length; ++i)
        out[i] = uint8_t((i * 131 + seed * 17 + (i >> 8)) & 0xFF);
    return out;
}

// Every datagram the set would send now, control ones first.
std::vector<bytes> write_all(network_channel_set& set, uint32_t now)
{
    std::vector<bytes> out;
    mm_byte_buffer buffer;
    buffer.resize(network_datagram_bytes);
    // A length of 0 means nothing is due at this time. A packet just written is not due again
    // until its resend delay has passed, so the loop ends.
    while (uint32_t length = set.write_control_datagram(buffer, now, 7))
        out.emplace_back(buffer.data, buffer.data + length);
    while (uint32_t length = set.write_data_datagram(buffer, now, 7))
        out.emplace_back(buffer.data, buffer.data + length);
    return out;
}

std::vector<network_packet> parse(const bytes& datagram)
{
    mm_byte_buffer buffer;
    buffer.resize(uint32_t(datagram.size()));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!datagram.empty())
        std::memcpy(buffer.data, datagram.data(), datagram.size());
    network_datagram_reader reader(buffer, uint32_t(datagram.size()));
    std::vector<network_packet> packets;
    network_packet packet;
    while (reader.next(packet))
        packets.push_back(std::move(packet));
    return packets;
}

void receive_all(network_channel_set& set, const std::vector<bytes>& datagrams)
{
    for (const bytes& datagram : datagrams)
    {
        for (network_packet& packet : parse(datagram))
            set.receive_packet(packet);
    }
}

std::vector<bytes> take_all(network_channel_set& set, uint32_t channel)
{
    std::vector<bytes> out;
    // The same pointer goes into every call, and what it holds after the last one is deleted here.
    // If there was no message it is still null, and deleting null does nothing.
    network_packet* message = nullptr;
    while (set.data(channel).take_message(message))
        out.emplace_back(message->payload.data, message->payload.data + message->payload.size);
    delete message;
    return out;
}

// One exchange in both directions at `now`; `damage` may reorder or drop datagrams.
template <class Damage>
void exchange(network_channel_set& a, network_channel_set& b, uint32_t now, Damage damage)
{
    std::vector<bytes> forth = write_all(a, now);
    damage(forth);
    receive_all(b, forth);
    // Written only after b has taken in a's datagrams, so the acknowledgements for them travel
    // back in the same round.
    std::vector<bytes> back = write_all(b, now);
    damage(back);
    receive_all(a, back);
}

bool queue(network_channel_set& set, const bytes& message, uint32_t channel)
{
    return set.queue_message(message.data(), uint32_t(message.size()), channel);
}

// A sequenced packet as a peer would send it.
network_packet packet_of(uint8_t kind, uint8_t channel, uint16_t sequence, uint32_t index = 0, uint32_t count = 1,
                         uint32_t payload = 0)
{
    network_packet p;
    p.kind = kind;
    p.channel = channel;
    p.sequence = sequence;
    p.fragment_index = index;
    p.fragment_count = count;
    p.payload.resize(payload);
    // Each payload byte is the low byte of the sequence number, so sequence 5 with four bytes
    // gives 5, 5, 5, 5, and a test can tell from the first byte which packet was handed up.
    if (payload != 0)
        std::memset(p.payload.data, uint8_t(sequence), payload);
    return p;
}

uint32_t stored(network_channel_set& set)
{
    uint32_t total = 0;
    for (network_channel& channel : set.channels)
        total += channel.received.size();
    return total;
}

// Counts acknowledgements as well as fragments, as both wait in the outgoing queue.
uint32_t waiting(network_channel_set& set)
{
    uint32_t total = 0;
    for (network_channel& channel : set.channels)
        total += channel.outgoing.size();
    return total;
}

} // namespace

TEST(network_channel, messages_are_cut_into_numbered_fragments_of_256_bytes)
{
    struct
    {
        uint32_t length, fragments, last_size;
    } cases[] = {{1, 1, 1}, {256, 1, 256}, {257, 2, 1}, {256000, 1000, 256}, {network_max_message_bytes, 40960, 256}};
    for (const auto& c : cases)
    {
        network_channel_set set;
        // Starting at the last number makes the second fragment wrap: a message of 257 bytes gets
        // the numbers 65535 and 0.
        set.data(3).next_send_sequence = 65535;
        ASSERT_TRUE(queue(set, pattern(c.length, 1), 3)) << c.length;
        mm_queue_owned<network_packet>& out = set.data(3).outgoing;
        ASSERT_EQ(out.size(), c.fragments) << c.length;
        for (uint32_t i = 0; i < c.fragments; ++i)
        {
            const network_packet& p = *out.get(i);
            ASSERT_EQ(p.kind, network_packet_data_fragment);
            ASSERT_EQ(p.channel, 3);
            ASSERT_EQ(p.sequence, uint16_t(65535 + i));
            ASSERT_EQ(p.fragment_index, i);
            ASSERT_EQ(p.fragment_count, c.fragments);
            // Only the last fragment may be short. 257 bytes split into 256 and 1, while 256000
            // divide evenly and end on a full one.
            ASSERT_EQ(p.payload.size, i + 1 == c.fragments ? c.last_size : 256u);
        }
    }

    network_channel_set set;
    // An empty message is accepted but puts nothing in the queue. Channel 8 is refused, since data
    // channels run from 0 to 7, and so is a message one byte over the limit.
    EXPECT_TRUE(set.queue_message(nullptr, 0, 0));
    EXPECT_FALSE(queue(set, pattern(10, 1), 8));
    EXPECT_FALSE(queue(set, pattern(network_max_message_bytes + 1, 1), 0));
    EXPECT_EQ(waiting(set), 0u);
    EXPECT_EQ(set.data(0).next_send_sequence, 0) << "nothing queued consumes no number";
}

TEST(network_channel, large_messages_arrive_whole_without_exceeding_the_window)
{
    // Channel 0 travels in control datagrams, channel 1 in data datagrams.
    for (uint32_t length : {256000u, network_max_message_bytes})
    {
        for (uint32_t channel : {0u, 1u})
        {
            network_channel_set a;
            network_channel_set b;
            bytes message = pattern(length, channel);
            ASSERT_TRUE(queue(a, message, channel));
            std::vector<bytes> got;
            for (uint32_t now = 1; now < 100000 && got.empty(); now += 10)
            {
                ASSERT_FALSE(a.data(channel).outgoing.empty());
                // Read before writing: the front of the queue is the oldest fragment not yet
                // acknowledged, and the window is measured from there.
                uint16_t oldest = a.data(channel).outgoing.get(0)->sequence;
                std::vector<bytes> forth = write_all(a, now);
                for (const bytes& datagram : forth)
                {
                    ASSERT_LE(datagram.size(), 944u);
                    // The cast back to 16 bits keeps the distance right across the wrap: from
                    // 65535 to 2 it is 3, not a negative number.
                    for (const network_packet& p : parse(datagram))
                        ASSERT_LT(uint16_t(p.sequence - oldest), network_window);
                }
                receive_all(b, forth);
                receive_all(a, write_all(b, now));
                got = take_all(b, channel);
            }
            ASSERT_EQ(got.size(), 1u) << length << " on " << channel;
            EXPECT_TRUE(got[0] == message);
            // b acknowledged the last fragments in the same round in which its message became
            // whole, so nothing may be left to resend.
            EXPECT_TRUE(a.data(channel).outgoing.empty()) << "every fragment was acknowledged";
        }
    }
}

TEST(network_channel, packets_are_handed_up_in_sequence_and_duplicates_are_stored_once)
{
    network_channel_set b;
    auto arrive = [&](uint16_t sequence) {
        network_packet p = packet_of(network_packet_data_fragment, 2, sequence, 0, 1, 4);
        b.receive_packet(p);
    };
    auto taken = [&] {
        std::vector<uint8_t> firsts;
        for (const bytes& m : take_all(b, 2))
            firsts.push_back(m[0]);
        return firsts;
    };

    // 2 waits for 0 and 1. After 0 only 0 can be handed up; the 1 that comes later frees both 1
    // and 2. 5 stays behind until 3 and 4 are in.
    arrive(2);
    EXPECT_TRUE(taken().empty()) << "nothing before 0 has arrived";
    arrive(0);
    EXPECT_EQ(taken(), (std::vector<uint8_t>{0}));
    arrive(5);
    arrive(5);
    EXPECT_EQ(b.data(2).received.size(), 2u) << "the second 5 is deleted during the sorted insert";
    arrive(1);
    EXPECT_EQ(taken(), (std::vector<uint8_t>{1, 2}));
    arrive(1);
    // The one packet still stored is the 5. The repeated 1 was handed up before, and storing it
    // again would deliver it twice.
    EXPECT_EQ(b.data(2).received.size(), 1u) << "a packet behind the window is not stored again";
    arrive(4);
    arrive(3);
    EXPECT_EQ(taken(), (std::vector<uint8_t>{3, 4, 5}));

    // Every arrival, duplicate or not, was acknowledged, newest first.
    const mm_queue_owned<network_packet>& acks = b.data(2).outgoing;
    std::vector<uint16_t> acknowledged;
    for (const network_packet* p : acks)
    {
        EXPECT_EQ(p->kind, network_packet_ack);
        EXPECT_EQ(p->channel, 2);
        acknowledged.push_back(p->sequence);
    }
    // The arrivals 2, 0, 5, 5, 1, 1, 4, 3 read backwards. Duplicates are acknowledged again
    // because the sender may have missed the first acknowledgement and would otherwise go on
    // resending.
    EXPECT_EQ(acknowledged, (std::vector<uint16_t>{3, 4, 1, 1, 5, 5, 0, 2}));
}

TEST(network_channel, sequences_wrap_from_65535_to_0_in_order)
{
    network_channel_set a;
    network_channel_set b;
    // Both sides must start from the same number, as the receiver waits for exactly the one the
    // sender uses first.
    for (network_channel* c : {&a.data(4), &b.data(4)})
        c->next_send_sequence = c->next_expected_sequence = c->next_deliver_sequence = 65530;
    std::vector<bytes> sent;
    for (uint32_t i = 0; i < 12; ++i)
    {
        // Every third message has 700 bytes and needs three fragments, the others one. That makes
        // 4 * 3 + 8 = 20 fragments, numbered 65530 to 65535 and then 0 to 13.
        sent.push_back(pattern(i % 3 == 0 ? 700 : 30 + i, i));
        ASSERT_TRUE(queue(a, sent.back(), 4));
    }
    // Datagrams arrive in reverse order of sending.
    auto reverse = [](std::vector<bytes>& datagrams) { std::reverse(datagrams.begin(), datagrams.end()); };
    std::vector<bytes> got;
    for (uint32_t now = 1; now < 20000 && got.size() < sent.size(); now += 10)
    {
        exchange(a, b, now, reverse);
        // Messages may complete over several rounds, so they are gathered in the order they are
        // handed up and compared with the sent ones at the end.
        for (bytes& m : take_all(b, 4))
            got.push_back(std::move(m));
    }
    EXPECT_TRUE(got == sent);
    EXPECT_LT(b.data(4).next_deliver_sequence, 65530) << "the numbers wrapped";
}

TEST(network_channel, resends_wait_500_ms_doubled_for_every_earlier_send)
{
    network_channel_set a;
    ASSERT_TRUE(queue(a, pattern(10, 1), 1));
    struct
    {
        uint32_t now;
        // The delay runs from the latest send and must be exceeded, not just reached. Sent at
        // 1000, the packet is still held at 1500 and goes at 1501; then 1000 ms are needed, so
        // 2501 is too early and 2502 is not; then 2000 ms, which gives 4503.
        bool sent;
    } steps[] = {{1000, true}, {1500, false}, {1501, true}, {2501, false}, {2502, true}, {4502, false}, {4503, true}};
    for (const auto& step : steps)
        EXPECT_EQ(write_all(a, step.now).size(), step.sent ? 1u : 0u) << step.now;
    EXPECT_EQ(a.data(1).outgoing.get(0)->send_count, 4u);

    struct
    {
        // 500 << 23 is 4194304000 and still fits 32 bits. One more doubling would not, so from 25
        // sends on the delay stays at the largest value instead of wrapping to a short one.
        uint32_t sends, delay;
    } delays[] = {{1, 500}, {2, 1000}, {3, 2000}, {24, 500u << 23}, {25, UINT32_MAX}, {1000, UINT32_MAX}};
    for (const auto& d : delays)
        EXPECT_EQ(network_resend_delay_ms(d.sends), d.delay) << d.sends;
}

TEST(network_channel, acknowledgements_lead_and_confirm_only_our_own_packets)
{
    network_channel_set a;
    ASSERT_TRUE(queue(a, pattern(600, 1), 0));
    network_packet ping = packet_of(network_packet_ping, network_control_channel, 0);
    a.receive_packet(ping);
    network_packet fragment = packet_of(network_packet_data_fragment, 0, 0, 0, 1, 8);
    a.receive_packet(fragment);

    std::vector<bytes> datagrams = write_all(a, 1);
    ASSERT_EQ(datagrams.size(), 1u);
    std::vector<network_packet> packets = parse(datagrams[0]);
    // Two acknowledgements, for the ping and for the remote's fragment, and then the three
    // fragments of our 600 bytes.
    ASSERT_EQ(packets.size(), 5u);
    EXPECT_EQ(packets[0].kind, network_packet_ack);
    EXPECT_EQ(packets[0].channel, network_control_channel);
    EXPECT_EQ(packets[1].kind, network_packet_ack);
    EXPECT_EQ(packets[1].channel, 0);
    for (size_t i = 2; i < packets.size(); ++i)
        EXPECT_EQ(packets[i].kind, network_packet_data_fragment);

    // Our fragment 0 and our acknowledgement of the remote's fragment 0 wait together: the
    // remote's acknowledgement of 0 removes the fragment, never the acknowledgement.
    network_channel_set b;
    ASSERT_TRUE(queue(b, pattern(10, 2), 0));
    b.receive_packet(fragment);
    network_packet ack = packet_of(network_packet_ack, 0, 0);
    b.receive_packet(ack);
    ASSERT_EQ(b.data(0).outgoing.size(), 1u);
    EXPECT_EQ(b.data(0).outgoing.get(0)->kind, network_packet_ack);
    // No fragment numbered 0 is left, and the waiting acknowledgement with that number must not be
    // taken for one.
    EXPECT_FALSE(b.data(0).remove_acknowledged(0));
}

TEST(network_channel, a_datagram_holds_at_most_three_full_fragments_and_944_bytes)
{
    for (uint32_t size : {1u, 100u, 256u})
    {
        network_channel_set a;
        // Spreads the messages over channels 1 to 7, so a datagram has to be filled from several
        // channels.
        for (uint32_t i = 0; i < 100; ++i)
            ASSERT_TRUE(queue(a, pattern(size, i), 1 + i % 7));
        size_t largest = 0;
        for (const bytes& datagram : write_all(a, 1))
        {
            largest = std::max(largest, datagram.size());
            if (size == 256)
            {
                // A full fragment takes 14 + 256 = 270 bytes. With the eight bytes in front, three
                // make 818, and a fourth would make 1088.
                EXPECT_LE(parse(datagram).size(), 3u);
            }
        }
        EXPECT_LE(largest, 944u) << size;
        // At least one datagram must be filled so far that less than one more full fragment would
        // fit: 944 - 270 = 674.
        EXPECT_GE(largest, 944u - 270) << size;
    }
}

TEST(network_channel, damaged_packets_are_neither_filed_nor_acknowledged)
{
    // A packet in wire form: total length, kind, channel, sequence, index, count, payload.
    auto wire = [](uint16_t total, uint8_t kind, uint8_t channel, uint32_t index, uint32_t count,
                   uint32_t payload_bytes) {
        return test_wire().put(0x1111, 8).packet(total, kind, channel, 0, index, count, payload_bytes).bytes;
    };
    bytes valid_fragment = wire(15, 6, 0, 0, 1, 1);
    // The header claims 1193 bytes but is followed directly by a whole packet. The leading eight
    // bytes of the valid datagram are left out when it is appended, as they occur once per
    // datagram. The reader must reject the first header and still find the packet behind it.
    bytes after_long_header = wire(1193, 6, 0, 0, 1, 0);
    after_long_header.insert(after_long_header.end(), valid_fragment.begin() + 8, valid_fragment.end());
    bytes cut_header = wire(15, 6, 0, 0, 1, 1);
    // Keeps the eight leading bytes and ten of the header's 14.
    cut_header.resize(8 + 10);
    // The length promises 100 payload bytes and only 20 follow.
    bytes cut_payload = wire(14 + 100, 6, 0, 0, 1, 20);

    struct
    {
        const char* name;
        bytes datagram;
        uint32_t filed;
    } cases[] = {
        {"short token", bytes(5, 0x11), 0},
        {"length 1193, then a whole packet", after_long_header, 1},
        {"cut header", cut_header, 0},
        {"payload cut short", cut_payload, 0},
        {"fragment count 0", wire(15, 6, 0, 0, 0, 1), 0},
        {"fragment count 0xFFFFFFFF", wire(15, 6, 0, 0, 0xFFFFFFFF, 1), 0},
        {"fragment count above 40960", wire(15, 6, 0, 0, 40961, 1), 0},
        {"index not below count", wire(15, 6, 0, 3, 3, 1), 0},
        {"257-byte fragment", wire(14 + 257, 6, 0, 0, 1, 257), 0},
        {"channel 200", wire(15, 6, 200, 0, 1, 1), 0},
        {"unknown kind", wire(15, 9, 0, 0, 1, 1), 0},
        {"connect request outside a handshake", wire(22, 2, 255, 0, 1, 8), 0},
        {"the whole fragment itself", valid_fragment, 1},
    };
    for (const auto& c : cases)
    {
        // A new set for each case, so one that was filed cannot hide the next behind the same
        // sequence number 0.
        network_channel_set b;
        receive_all(b, {c.datagram});
        EXPECT_EQ(stored(b), c.filed) << c.name;
        // An acknowledgement makes the sender drop its fragment. Sent for a packet that was not
        // filed, it would lose that fragment for good.
        EXPECT_EQ(waiting(b), c.filed) << c.name << ": one acknowledgement per filed packet";
    }
}

TEST(network_channel, control_packets_are_dropped_once_in_order)
{
    network_channel_set b;
    // 0 and 1 go as they come, 3 waits until 2 arrives and then both go, and 5 is held because 4
    // is missing. All five are acknowledged, including the one still waiting.
    for (uint16_t s : {0, 1, 3, 2, 5})
    {
        network_packet ping = packet_of(network_packet_ping, network_control_channel, s);
        b.receive_packet(ping);
    }
    network_channel& control = b.control();
    ASSERT_EQ(control.received.size(), 1u) << "5 waits for 4";
    EXPECT_EQ(control.received.get(0)->sequence, 5);
    EXPECT_EQ(control.next_expected_sequence, 4);
    EXPECT_EQ(control.outgoing.size(), 5u);
}

TEST(network_channel, a_message_that_never_completes_stores_at_most_a_largest_message_and_a_window)
{
    // A head fragment promising 40960 and a stream of fragments that never fit it.
    network_channel_set b;
    network_packet head = packet_of(network_packet_data_fragment, 0, 0, 0, network_max_fragments, 1);
    b.receive_packet(head);
    // Starts at 1 because the head already takes one place, so the channel ends up exactly at its
    // limit.
    for (uint32_t s = 1; s < network_channel::max_received; ++s)
    {
        network_packet stray = packet_of(network_packet_data_fragment, 0, uint16_t(s), 1, network_max_fragments, 1);
        b.receive_packet(stray);
    }
    network_channel& channel = b.data(0);
    ASSERT_EQ(channel.received.size(), network_channel::max_received);
    // Throws away the acknowledgements gathered so far, so that an empty queue below shows the
    // extra packet got none.
    channel.clear_outgoing();
    network_packet one_more = packet_of(network_packet_data_fragment, 0, uint16_t(network_channel::max_received), 1,
                                        network_max_fragments, 1);
    b.receive_packet(one_more);
    EXPECT_EQ(channel.received.size(), network_channel::max_received);
    EXPECT_TRUE(channel.outgoing.empty()) << "what is not stored is not acknowledged";
    network_packet* message = nullptr;
    EXPECT_FALSE(channel.take_message(message));
}
