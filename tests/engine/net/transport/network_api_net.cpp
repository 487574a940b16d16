/*
 * Runs hosts and clients through mm_network_api with its network threads going, over a set of test
 * users in place of the platform, and checks how they close and when they are freed. Each test
 * drives the users' callbacks from its own thread while it waits, so a wait is also what lets
 * messages and callbacks through. A client that is let go is closed by one collect_closed and
 * freed by a later one, once the network thread has dropped it; a handle still held elsewhere
 * prevents the freeing.
 */
#include "engine/net/transport/mm_network_api.h"

#include "support/net_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{

constexpr uint64_t api_host_id = 100;
constexpr uint64_t api_client_id = 201;

// Runs the users' callbacks, as the main thread does, until `done` holds or ten seconds
// have passed.
template <class Done>
bool wait_for(test_p2p_users& users, Done done)
{
    return test_wait_for(users, done);
}

// Waits for the next event of `kind` on a handle, dropping the others.
template <class H, class E>
std::unique_ptr<E> wait_for_event(test_p2p_users& users, H& handle, uint32_t kind)
{
    std::unique_ptr<E> found;
    wait_for(users, [&] {
        for (auto& e : test_pop_events<H, E>(handle))
        {
            // Only the first match is kept. Later events popped in the same batch are lost as
            // well, so a test has to ask for events in the order they happen.
            if (!found && e->kind == kind)
                found = std::move(e);
        }
        return found != nullptr;
    });
    // Null when the time ran out, which is why callers test the result before they read it.
    return found;
}

auto host_event(test_p2p_users& users, mm_network_host_handle& host, uint32_t kind)
{
    // The event type occurs only in the return type and cannot be deduced, so both types are named
    // here.
    return wait_for_event<mm_network_host_handle, mm_network_host_event>(users, host, kind);
}

auto client_event(test_p2p_users& users, mm_network_client_handle& client, uint32_t kind)
{
    return wait_for_event<mm_network_client_handle, mm_network_client_event>(users, client, kind);
}

// A host and a client, each in an api of its own with its network thread running.
struct two_apis
{
    // Declared first and so destroyed last: both apis hold a pointer to a user in it.
    test_p2p_users users;
    mm_network_api host_api{&users.add(api_host_id)};
    mm_network_api client_api{&users.add(api_client_id)};
    mm_network_host_handle host;
    mm_network_client_handle client;

    two_apis()
    {
        host_api.start_network();
        client_api.start_network();
        host = host_api.create_host();
        client = client_api.create_client(api_host_id);
        EXPECT_EQ(host.reference_count(), 2u) << "the api's and ours";
        // EXPECT, not ASSERT, because a fatal assertion cannot be used in a constructor. If
        // connecting fails, the test body still runs.
        EXPECT_TRUE(client_event(users, client, network_client_event_connected));
        EXPECT_TRUE(host_event(users, host, network_host_event_peer_connected));
    }
    // Some tests have already released the client or shut down an api, so both calls must bear
    // being made twice.
    ~two_apis()
    {
        client.release();
        host.release();
        client_api.shutdown();
        host_api.shutdown();
    }
};

} // namespace

TEST(network_api, releasing_the_last_client_handle_says_goodbye_and_frees_the_client_later)
{
    two_apis apis;
    apis.client.release();
    // Letting go of our handle closes nothing yet: the api's own is still there, and
    // collect_closed has to notice that it is the last.
    ASSERT_EQ(apis.client_api.client_handles.size(), 1u);
    apis.client_api.collect_closed();
    // Taken by reference, since a copy would count as another holder and keep the client from
    // being freed.
    mm_network_client_handle& kept = apis.client_api.client_handles.get(0);
    auto goodbye = client_event(apis.users, kept, network_client_event_disconnected);
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(goodbye->value, network_client_reason_local);
    EXPECT_TRUE(host_event(apis.users, apis.host, network_host_event_peer_disconnected)) << "the goodbye arrived";

    // The thread has let go of it; the next collection frees it.
    ASSERT_TRUE(wait_for(apis.users, [&] {
        // The network thread changes this list too, so it is looked at under the api's lock.
        std::lock_guard<std::mutex> lock(apis.client_api.api_mutex);
        return apis.client_api.clients.empty();
    }));
    apis.client_api.collect_closed();
    EXPECT_TRUE(apis.client_api.client_handles.empty());
}

TEST(network_api, a_held_handle_keeps_a_closed_client_and_its_events)
{
    test_p2p_users users;
    mm_network_api api(&users.add(api_client_id));
    api.start_network();
    // No user 999 was added, so the attempt must fail and the client closes by itself.
    mm_network_client_handle client = api.create_client(999);
    ASSERT_TRUE(wait_for(users, [&] { return client.object()->is_closed(); }));
    api.collect_closed();
    ASSERT_EQ(api.client_handles.size(), 1u);
    auto events = test_client_events(client);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->value, network_client_reason_remote) << "nobody runs that user";

    client.release();
    api.collect_closed(); // asks it to close: it has already
    api.collect_closed();
    EXPECT_TRUE(api.client_handles.empty());
}

TEST(network_api, a_platform_connect_failure_for_a_peer_makes_the_host_say_goodbye)
{
    two_apis apis;
    // As the platform reports it, on the main thread.
    apis.host.object()->on_p2p_session_connect_fail(api_client_id);
    auto told = client_event(apis.users, apis.client, network_client_event_disconnected);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->value, network_client_reason_remote);
    auto dropped = host_event(apis.users, apis.host, network_host_event_peer_disconnected);
    ASSERT_TRUE(dropped);
    // The host's own number for its first peer, not the user id 201 that was passed in above.
    EXPECT_EQ(dropped->peer_id, 1);
}

TEST(network_api, stopping_the_thread_closes_what_is_open)
{
    two_apis apis;
    apis.host_api.shutdown();
    auto closed = host_event(apis.users, apis.host, network_host_event_closed);
    ASSERT_TRUE(closed);
    // A stop asked for by the host's own side gives reason 0.
    EXPECT_EQ(closed->reason, 0u);
    EXPECT_TRUE(apis.host_api.host_handles.empty()) << "the api let go; our handle keeps the host";
    EXPECT_TRUE(apis.host.object()->is_closed());
}

// The client's side: its api's stop closes the client for a local reason.
TEST(network_api, stopping_the_thread_closes_an_open_client)
{
    two_apis apis;
    apis.client_api.shutdown();
    // No wait is needed: the client is already closed when shutdown returns. Its goodbye event can
    // still be read through our handle.
    EXPECT_TRUE(apis.client.object()->is_closed());
    auto goodbye = client_event(apis.users, apis.client, network_client_event_disconnected);
    ASSERT_TRUE(goodbye);
    EXPECT_EQ(goodbye->value, network_client_reason_local);
    EXPECT_TRUE(apis.client_api.client_handles.empty()) << "the api let go; our handle keeps the client";
}
