/*
 * Hosts and clients are run against each other over a simulated peer-to-peer network, on a clock
 * that the tests advance themselves. Stepping the session runs both ends, while calling update on
 * one object with a chosen time runs that end alone, which is how time-outs are hit to the exact
 * millisecond. Events are taken out of a handle when read, so tests drain or store them before
 * expecting exact counts. The traffic statistics are shared by the whole process and are therefore
 * compared with a snapshot taken at the start of a test.
 */
#include "engine/foundation/session/network_traffic_statistics.h"
#include "engine/net/transport/network_channel_set.h"

#include "support/net_session.h"
#include "support/test_wire.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's count of the bytes the process holds (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <map>

namespace
{

using bytes = std::vector<uint8_t>;

constexpr uint64_t host_id = 100;

// Message `index` from `tag` on `channel`: its first bytes say which it is.
bytes message(uint8_t tag, uint8_t channel, uint16_t index)
{
    // Index 0 is the large message: at 256 bytes a fragment it needs at least 1000 of them. The
    // others are 4 to 603 bytes long, for example 4 + 111 = 115 for index 3, so the four leading
    // bytes always fit.
    uint32_t length = index == 0 ? 256000 : 4 + (index * 37) % 600;
    bytes out(length);
    out[0] = channel;
    out[1] = uint8_t(index);
    out[2] = uint8_t(index >> 8);
    out[3] = tag;
    // The fill depends on tag, channel and index as well as position, so bytes from the message
    // before or after would not match.
    for (uint32_t i = 4; i < length; ++i)
        out[i] = uint8_t(i * 7 + tag * 13 + channel * 5 + index);
    return out;
}

constexpr uint16_t messages_per_channel = 101;

// What one receiver got from one sender: per channel, the messages in arrival order.
struct inbox
{
    std::map<uint8_t, std::vector<bytes>> by_channel;
    // The channel is read from the message's own first byte. An empty message makes at() throw,
    // which fails the test.
    void add(bytes&& m) { by_channel[m.at(0)].push_back(std::move(m)); }
    size_t count() const
    {
        size_t n = 0;
        for (const auto& [channel, list] : by_channel)
            n += list.size();
        return n;
    }
    // Every message of `tag` on channels 0 and 1, whole and in order.
    bool complete_from(uint8_t tag) const
    {
        for (uint8_t channel : {0, 1})
        {
            auto found = by_channel.find(channel);
            // The count must match exactly: a doubled message fails here, and the indexing below
            // stays within the list.
            if (found == by_channel.end() || found->second.size() != messages_per_channel)
                return false;
            for (uint16_t i = 0; i < messages_per_channel; ++i)
            {
                if (found->second[i] != message(tag, channel, i))
                    return false;
            }
        }
        return true;
    }
};

// Copies the counters under the statistics' mutex, so that one snapshot belongs to one moment. The
// values are matched by position, so their order here must follow that of the snapshot's members.
network_traffic_statistics::snapshot counts()
{
    network_traffic_statistics& stats = network_traffic_statistics::get();
    std::lock_guard<std::mutex> lock(stats.mutex);
    return {stats.queued_bytes, stats.delivered_bytes, stats.resent_bytes, stats.sent_bytes, stats.received_bytes,
            stats.client_count, stats.host_count, stats.peer_count};
}

bool connected(mm_network_client_handle& client)
{
    return client.object()->state == mm_network_object_client::state_connected;
}

} // namespace

TEST(network_connection, clients_join_exchange_large_messages_through_damage_and_leave)
{
    network_traffic_statistics::snapshot before = counts();
    test_net_session net;
    mm_network_host_handle& host = net.add_host(host_id);
    std::vector<std::unique_ptr<mm_network_host_event>> host_events;
    // Adds to host_events instead of replacing it. Round-trip reports come from the regular pings
    // and would upset the exact counts, so they are left out.
    auto drain_host = [&] {
        for (auto& e : test_host_events(host))
        {
            if (e->kind != network_host_event_round_trip)
                host_events.push_back(std::move(e));
        }
    };

    // Without damage: one connect_request and one connect_accept each, so the peers are
    // exactly these two, with ids 1 and 2 and channel bases 8 and 12.
    mm_network_client_handle& first = net.add_client(201, host_id);
    ASSERT_TRUE(net.step_until([&] { return connected(first); }));
    mm_network_client_handle& second = net.add_client(202, host_id);
    ASSERT_TRUE(net.step_until([&] { return connected(second); }));
    // The condition is never true, so this simply runs 20 more steps, giving any surplus event
    // time to appear before the exact counts are checked.
    net.step_until([] { return false; }, 20);
    drain_host();
    ASSERT_EQ(host_events.size(), 2u);
    EXPECT_EQ(host_events[0]->kind, network_host_event_peer_connected);
    EXPECT_EQ(host_events[0]->peer_id, 1);
    EXPECT_EQ(host_events[0]->steam_id, 201u);
    EXPECT_EQ(host_events[1]->peer_id, 2);
    EXPECT_EQ(host_events[1]->steam_id, 202u);
    // The base channel is 4 + 4 * peer id: 8 for peer 1, 12 for peer 2 and 16 for peer 3. The
    // client sends on the base and receives on the one above it.
    EXPECT_EQ(first.object()->channels.send_channel, 8);
    EXPECT_EQ(first.object()->channels.receive_channel, 9);
    EXPECT_EQ(second.object()->channels.send_channel, 12);
    EXPECT_EQ(host.object()->peers.size(), 2u);
    for (mm_network_client_handle* client : {&first, &second})
    {
        auto events = test_client_events(*client);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]->kind, network_client_event_connected);
    }
    host_events.clear();

    // With a fifth of the datagrams lost, doubled and reordered, everyone sends a large
    // message and a hundred small ones on channels 0 and 1.
    uint64_t seed = 1;
    // The seeds 1, 2 and 3 give each user its own pattern of damage.
    for (uint64_t id : {host_id, uint64_t(201), uint64_t(202)})
        net.users.user(id).set_faults({seed++, 0.2, 0.2, 0.2});
    for (uint8_t channel : {0, 1})
    {
        for (uint16_t i = 0; i < messages_per_channel; ++i)
        {
            for (uint16_t peer : {1, 2})
            {
                // The tag names the receiving peer, so a message delivered to the wrong client is
                // noticed. In the other direction the tag is the sender's user id, and 201 and 202
                // both fit in its one byte.
                mm_byte_buffer data = test_net_session::buffer_of(message(uint8_t(peer), channel, i));
                host.send(peer, data, channel);
                EXPECT_EQ(data.size, 0u) << "the data is moved into the command";
            }
            mm_byte_buffer from_first = test_net_session::buffer_of(message(201 & 0xFF, channel, i));
            first.send(from_first, channel);
            mm_byte_buffer from_second = test_net_session::buffer_of(message(202 & 0xFF, channel, i));
            second.send(from_second, channel);
        }
    }
    std::map<uint16_t, inbox> at_host;
    inbox at_first;
    inbox at_second;
    // This condition also does the collecting: each call moves the new events into the inboxes.
    // Each inbox must reach exactly 2 * 101 = 202 messages. Counts only grow, so one that passes
    // 202 can never match again and the wait runs into its step limit.
    auto everything_arrived = [&] {
        for (auto& e : test_host_events(host))
        {
            if (e->kind == network_host_event_data)
                at_host[e->peer_id].add(test_net_session::bytes_of(e->data));
            else if (e->kind != network_host_event_round_trip)
                host_events.push_back(std::move(e));
        }
        // Client events are not sorted by kind here. One with empty data, as opposed to a message,
        // would make inbox::add throw.
        for (auto& e : test_client_events(first))
            at_first.add(test_net_session::bytes_of(e->data));
        for (auto& e : test_client_events(second))
            at_second.add(test_net_session::bytes_of(e->data));
        return at_first.count() == 2 * messages_per_channel && at_second.count() == 2 * messages_per_channel &&
               at_host[1].count() == 2 * messages_per_channel && at_host[2].count() == 2 * messages_per_channel;
    };
    // Read after everything is queued but before the damaged steps begin, so the increase checked
    // below comes from this transfer.
    uint32_t resent_before = counts().resent_bytes;
    ASSERT_TRUE(net.step_until(everything_arrived, 30000));
    EXPECT_GT(counts().resent_bytes, resent_before) << "the damage was repaired by resending";
    EXPECT_TRUE(at_first.complete_from(1));
    EXPECT_TRUE(at_second.complete_from(2));
    EXPECT_TRUE(at_host[1].complete_from(201 & 0xFF));
    EXPECT_TRUE(at_host[2].complete_from(202 & 0xFF));
    EXPECT_TRUE(host_events.empty()) << "nobody left or joined";

    // Without damage again: the first client leaves and a third joins as peer 3, base 16.
    for (uint64_t id : {host_id, uint64_t(201), uint64_t(202)})
        net.users.user(id).set_faults({});
    // This only asks for the disconnect. The steps that follow carry the goodbye and its answer,
    // and the client counts as closed after that.
    first.object()->request_disconnect();
    ASSERT_TRUE(net.step_until([&] { return first.object()->is_closed(); }));
    auto goodbye = test_client_events(first);
    ASSERT_EQ(goodbye.size(), 1u);
    EXPECT_EQ(goodbye[0]->kind, network_client_event_disconnected);
    EXPECT_EQ(goodbye[0]->value, network_client_reason_local);
    mm_network_client_handle& third = net.add_client(203, host_id);
    ASSERT_TRUE(net.step_until([&] { return connected(third); }));
    EXPECT_EQ(third.object()->channels.send_channel, 16);
    net.step_until([] { return false; }, 10);
    host_events.clear();
    drain_host();
    ASSERT_EQ(host_events.size(), 2u);
    EXPECT_EQ(host_events[0]->kind, network_host_event_peer_disconnected);
    EXPECT_EQ(host_events[0]->peer_id, 1);
    EXPECT_EQ(host_events[1]->kind, network_host_event_peer_connected);
    EXPECT_EQ(host_events[1]->peer_id, 3);

    // Closing the host says goodbye to both remaining clients.
    host.object()->request_close();
    ASSERT_TRUE(net.step_until([&] { return host.object()->is_closed(); }, 200));
    for (mm_network_client_handle* client : {&second, &third})
    {
        ASSERT_TRUE(net.step_until([&] { return client->object()->is_closed(); }, 10));
        auto events = test_client_events(*client);
        // The third client's events have not been read since it joined, so its list also holds the
        // connected event. That is why only the last entry is checked, not the count.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back()->value, network_client_reason_remote);
    }
    // The session and its handles still exist at this point, so it is the closing itself, not
    // destruction, that has to bring the counts back down.
    network_traffic_statistics::snapshot after = counts();
    EXPECT_EQ(after.client_count, before.client_count);
    EXPECT_EQ(after.host_count, before.host_count);
    EXPECT_EQ(after.peer_count, before.peer_count);
}

namespace
{

// A connected host and client, both updated until nothing is in flight.
struct connected_pair
{
    // Must stay the first member: the two references below are initialised by calls on it, and
    // members are initialised in the order they are declared.
    test_net_session net;
    mm_network_host_handle& host = net.add_host(host_id);
    mm_network_client_handle& client = net.add_client(201, host_id);

    // Reads and discards the events of joining, so that a test can expect exact counts from here
    // on. EXPECT is used because gtest's ASSERT returns from the function in a way a constructor
    // does not allow, so a failed connect is reported but does not stop the test.
    connected_pair()
    {
        EXPECT_TRUE(net.step_until([&] { return connected(client); }));
        net.step_until([] { return false; }, 5);
        test_host_events(host);
        test_client_events(client);
    }
    mm_network_object_host& h() { return *host.object(); }
    mm_network_object_client& c() { return *client.object(); }
};

// A datagram begins with the receiver's token.
test_wire datagram_bytes(uint64_t token)
{
    return test_wire().put(token, 8);
}

// Hands a datagram straight to the network layer, past any client or host object, so a test can
// choose sender, channel and bytes freely. A failed ASSERT leaves only this helper; the calling
// test goes on.
void send_raw(mm_steam_networking& from, uint64_t to, const bytes& datagram, uint16_t channel)
{
    ASSERT_TRUE(from.send_p2p_packet(to, datagram.data(), uint32_t(datagram.size()), channel));
}

} // namespace

TEST(network_connection, time_outs_and_goodbyes_on_the_set_clock)
{
    {
        // The host's user runs, but nothing reads what it is sent.
        test_net_session net;
        net.users.add(host_id);
        mm_network_client_handle& client = net.add_client(201, host_id);
        net.step();
        // The wait counts from last_activity_ms and the limit itself is still allowed: 60000 ms
        // later update returns true, and at 60001 it returns false and reports that no accept
        // came.
        uint32_t started = client.object()->last_activity_ms;
        ASSERT_TRUE(client.object()->update(started + 60000));
        EXPECT_TRUE(test_client_events(client).empty());
        EXPECT_FALSE(client.object()->update(started + 60001));
        auto events = test_client_events(client);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]->value, network_client_reason_no_accept);
    }
    {
        // A client that falls silent is dropped 60 s after its last answer to a ping.
        connected_pair pair;
        // Lets the host handle what is already waiting before the time is read. The client is not
        // updated after this, so it sends nothing that could renew last_activity_ms.
        pair.h().update(pair.net.now);
        uint32_t last = pair.h().peers.get(0)->last_activity_ms;
        pair.h().update(last + 60000);
        EXPECT_EQ(pair.h().peers.size(), 1u);
        pair.h().update(last + 60001);
        EXPECT_TRUE(pair.h().peers.empty());
        auto events = test_host_events(pair.host);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back()->kind, network_host_event_peer_disconnected);
        EXPECT_EQ(events.back()->peer_id, 1);
    }
    {
        // A goodbye the host never acknowledges ends after 1000 ms, reason 0.
        connected_pair pair;
        // Only the client is updated, so the host never answers. The first update, at start, sends
        // the goodbye and sets the beginning of the wait: start + 1000 is still within it, start +
        // 1001 is not.
        uint32_t start = pair.net.now + 10;
        pair.c().request_disconnect();
        ASSERT_TRUE(pair.c().update(start));
        EXPECT_EQ(pair.c().state, mm_network_object_client::state_disconnecting);
        ASSERT_TRUE(pair.c().update(start + 1000));
        EXPECT_FALSE(pair.c().update(start + 1001));
        auto events = test_client_events(pair.client);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]->value, network_client_reason_local);
    }
}

// A message queued just before the disconnect (the session's goodbye) still reaches the
// host once, ahead of the peer's departure.
TEST(network_connection, a_message_sent_right_before_a_disconnect_reaches_the_host)
{
    connected_pair pair;
    mm_byte_buffer goodbye;
    goodbye.resize(8);
    for (uint32_t i = 0; i < 8; ++i)
        goodbye.data[i] = uint8_t(5 + i);
    // The message and the request to disconnect are both waiting before the next step runs, so the
    // client has to deliver the first before the second may end the connection.
    pair.c().push_command(network_client_command_send, 0, &goodbye, 0);
    pair.c().request_disconnect();
    ASSERT_TRUE(pair.net.step_until([&] { return pair.c().is_closed(); }));
    pair.net.step_until([] { return false; }, 5);
    auto events = test_host_events(pair.host);
    // Exactly two events: a message delivered twice, or a departure reported twice, would fail
    // here.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->kind, network_host_event_data);
    ASSERT_EQ(events[0]->data.size, 8u);
    EXPECT_EQ(events[0]->data.data[0], 5);
    EXPECT_EQ(events[1]->kind, network_host_event_peer_disconnected);
}

TEST(network_connection, a_connect_to_a_user_nobody_runs_ends_once_with_reason_6)
{
    network_traffic_statistics::snapshot before = counts();
    test_net_session net;
    mm_network_client_handle& client = net.add_client(201, 999);
    // User 999 was never added. Closing within 10 steps, with the remote reason and not no_accept,
    // shows that the failure was reported by the network and not by the 60 s time-out.
    ASSERT_TRUE(net.step_until([&] { return client.object()->is_closed(); }, 10));
    // One more step after closing, to show that the end is not reported a second time.
    net.step();
    auto events = test_client_events(client);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->kind, network_client_event_disconnected);
    EXPECT_EQ(events[0]->value, network_client_reason_remote);
    EXPECT_EQ(counts().client_count, before.client_count);
}

TEST(network_connection, a_host_closed_while_idle_reports_closed_without_traffic)
{
    network_traffic_statistics::snapshot before = counts();
    // Declared before the host so that it is destroyed after it, because the host object is built
    // on one of these users.
    test_p2p_users users;
    mm_network_host_handle host(new mm_network_object_host(users.add(host_id)));
    host.object()->request_close();
    // There is no peer to say goodbye to, so the very first update already returns false and
    // leaves the host closed.
    EXPECT_FALSE(host.object()->update(1));
    EXPECT_TRUE(host.object()->is_closed());
    auto events = test_host_events(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->kind, network_host_event_closed);
    EXPECT_EQ(events[0]->reason, 0u);
    network_traffic_statistics::snapshot after = counts();
    EXPECT_EQ(after.host_count, before.host_count) << "a host never started was never counted";
    EXPECT_EQ(after.sent_bytes, before.sent_bytes);
}

TEST(network_connection, a_peer_the_host_closes_is_told_and_dropped_on_its_answer)
{
    connected_pair pair;
    mm_byte_buffer stray = test_net_session::buffer_of({1, 2, 3});
    pair.host.send(42, stray, 0);
    // Updates the host alone, so that it processes the send to peer 42 while the client stays
    // still. The one real peer must not receive that data in its place.
    pair.h().update(pair.net.now + 1);
    EXPECT_TRUE(pair.h().peers.get(0)->channel_set.data(0).outgoing.empty()) << "a send to an unknown peer is dropped";

    pair.host.close_peer(1);
    // The peer stays in the list until the client has answered the goodbye, which is why both ends
    // are stepped here.
    ASSERT_TRUE(pair.net.step_until([&] { return pair.h().peers.empty(); }, 50));
    EXPECT_TRUE(pair.c().is_closed());
    auto events = test_client_events(pair.client);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->value, network_client_reason_remote);
    // Round-trip reports may stand in the same list, so the departure is searched for and not
    // expected at a fixed position.
    bool dropped = false;
    for (auto& e : test_host_events(pair.host))
        dropped = dropped || (e->kind == network_host_event_peer_disconnected && e->peer_id == 1);
    EXPECT_TRUE(dropped);
}

TEST(network_connection, the_host_takes_a_peers_datagrams_only_from_that_peer)
{
    connected_pair pair;
    mm_steam_networking& intruder = pair.net.users.add(999);
    uint64_t token = pair.h().peers.get(0)->host_token;
    // A packet without payload is 14 bytes long, hence the 14. The goodbye uses channel 255 and is
    // fragment 0 of 1. It is sent below on 8, the base channel of peer 1.
    bytes goodbye = datagram_bytes(token).packet(14, network_packet_disconnect, 255, 0, 0, 1, 0).bytes;

    // The right token from the wrong user changes nothing.
    send_raw(intruder, host_id, goodbye, 8);
    pair.net.step();
    pair.net.step();
    EXPECT_EQ(pair.h().peers.size(), 1u);

    // A connect_request with the peer's token from the peer itself reuses the peer.
    bytes again = datagram_bytes(token).packet(22, network_packet_connect_request, 255, 0, 0, 1, 8).bytes;
    send_raw(pair.net.users.user(201), host_id, again, 0);
    pair.net.step();
    EXPECT_EQ(pair.h().peers.size(), 1u);
    auto events = test_host_events(pair.host);
    // The event of the first connect was discarded when the pair was set up, so a peer_connected
    // found here can only come from the repeated request.
    bool reconnected = false;
    for (auto& e : events)
        reconnected = reconnected || (e->kind == network_host_event_peer_connected && e->peer_id == 1);
    EXPECT_TRUE(reconnected);

    // From the peer itself the goodbye counts.
    send_raw(pair.net.users.user(201), host_id, goodbye, 8);
    // The same bytes that were ignored from the other user now remove the peer, within a single
    // update.
    pair.h().update(pair.net.now + 1);
    EXPECT_TRUE(pair.h().peers.empty());
}

TEST(network_connection, peer_ids_stop_where_their_channels_end)
{
    test_net_session net;
    mm_network_host_handle& host = net.add_host(host_id);
    // Moves the counter so that the next client gets the last usable id. Its base is 65532, and
    // one more peer would need 65536, which does not fit a 16-bit channel.
    host.object()->last_peer_id = network_last_peer_id - 1;
    mm_network_client_handle& last = net.add_client(201, host_id);
    ASSERT_TRUE(net.step_until([&] { return connected(last); }));
    EXPECT_EQ(last.object()->channels.send_channel, 65532);
    EXPECT_EQ(last.object()->channels.receive_channel, 65533);
    mm_byte_buffer up = test_net_session::buffer_of(message(1, 1, 3));
    last.send(up, 1);
    mm_byte_buffer down = test_net_session::buffer_of(message(2, 1, 4));
    host.send(network_last_peer_id, down, 1);
    // Events are gone once read and the two messages may arrive in different steps, so the flags
    // remember them. Each message is recognised by its length: 115 bytes going up, 152 coming
    // down.
    bool up_arrived = false;
    bool down_arrived = false;
    ASSERT_TRUE(net.step_until([&] {
        for (auto& e : test_host_events(host))
            up_arrived = up_arrived || (e->kind == network_host_event_data && e->data.size == message(1, 1, 3).size());
        for (auto& e : test_client_events(last))
            down_arrived = down_arrived || (e->kind == network_client_event_data && e->data.size == message(2, 1, 4).size());
        return up_arrived && down_arrived;
    }));

    mm_network_client_handle& refused = net.add_client(202, host_id);
    net.step_until([] { return false; }, 50);
    EXPECT_EQ(refused.object()->state, mm_network_object_client::state_connecting) << "no answer";
    EXPECT_EQ(host.object()->peers.size(), 1u);
    // The host sends no refusal, so the client learns of it only through its own time-out. Passing
    // a later time reaches that point without further steps.
    EXPECT_FALSE(refused.object()->update(refused.object()->last_activity_ms + 60001));
    auto events = test_client_events(refused);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->value, network_client_reason_no_accept);
}

TEST(network_connection, damaged_datagrams_file_nothing_and_allocate_little)
{
    connected_pair pair;
    mm_network_object_client& client = pair.c();
    // The host goes quiet; the client sends what it still owes.
    client.update(pair.net.now + 1);
    // Looks at both directions on every channel: a damaged datagram must neither be stored nor
    // cause an answer to be queued.
    auto nothing_kept = [&client] {
        for (network_channel& channel : client.channel_set.channels)
        {
            if (!channel.received.empty() || !channel.outgoing.empty())
                return false;
        }
        return true;
    };
    ASSERT_TRUE(nothing_kept());

    uint64_t token = client.own_token;
    // The stated length and the real payload are separate arguments, so a case can make them
    // disagree, such as 1193 stated with no payload. A well-formed fragment states 14 plus its
    // payload, so 15 for one byte.
    auto fragment = [token](uint16_t total, uint8_t kind, uint8_t channel, uint32_t index, uint32_t count,
                            uint32_t payload) {
        return datagram_bytes(token).packet(total, kind, channel, 0, index, count, payload).bytes;
    };
    bytes cut_header = fragment(15, 6, 0, 0, 1, 1);
    // Keeps the 8 bytes of the token and only 9 of the packet's 14 header bytes.
    cut_header.resize(8 + 9);
    // The 257-byte fragment states its true length of 271, so it has to be refused for the size of
    // its payload and not for a wrong length.
    struct
    {
        const char* name;
        bytes datagram;
    } cases[] = {
        {"short token", bytes{1, 2, 3, 4, 5}},
        {"length 1193", fragment(1193, 6, 0, 0, 1, 0)},
        {"cut header", cut_header},
        {"fragment count 0", fragment(15, 6, 0, 0, 0, 1)},
        {"fragment count 0xFFFFFFFF", fragment(15, 6, 0, 0, 0xFFFFFFFF, 1)},
        {"index not below count", fragment(15, 6, 0, 5, 5, 1)},
        {"257-byte fragment", fragment(14 + 257, 6, 0, 0, 1, 257)},
        {"channel 200", fragment(15, 6, 200, 0, 1, 1)},
        {"unknown kind", fragment(15, 77, 0, 0, 1, 1)},
        {"another connection's token", datagram_bytes(token + 1).packet(15, 6, 0, 0, 0, 1, 1).bytes},
    };
    mm_steam_networking& host_user = pair.net.users.user(host_id);
    uint16_t channel = client.channels.receive_channel;
    // Once, so that the queues of the path have their storage.
    send_raw(host_user, 201, cases[0].datagram, channel);
    client.update(pair.net.now + 2);
#if defined(__SANITIZE_ADDRESS__)
    size_t allocated_before = __sanitizer_get_current_allocated_bytes();
#endif
    for (int round = 0; round < 20; ++round)
    {
        for (const auto& c : cases)
        {
            // Even rounds use the client's receive channel, odd rounds the one two above it, so
            // both paths see every case.
            send_raw(host_user, 201, c.datagram, uint16_t(channel + (round % 2) * 2));
            ASSERT_TRUE(client.update(pair.net.now + 3)) << c.name;
            ASSERT_TRUE(nothing_kept()) << c.name;
        }
    }
#if defined(__SANITIZE_ADDRESS__)
    size_t allocated_after = __sanitizer_get_current_allocated_bytes();
    // This compares memory still held, not peaks. 20 rounds of 10 cases are 200 datagrams, so 4096
    // bytes leave about 20 for each, and keeping even a small record of every one would exceed it.
    EXPECT_LT(allocated_after, allocated_before + 4096);
#endif
    // Damaged input is dropped silently: it neither raises an event nor ends the connection.
    EXPECT_TRUE(test_client_events(pair.client).empty());
    EXPECT_EQ(client.state, mm_network_object_client::state_connected);
}
