#pragma once

#include "support/p2p_users.h"

#include "engine/net/transport/mm_network_client_handle.h"
#include "engine/net/transport/mm_network_host_handle.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <string>
#include <vector>

// Transport objects of one test driven on a clock the test sets: each step advances the
// clock, updates every host and client that is still running, and delivers the users'
// callbacks, as the network thread and the main thread would.
class test_net_session
{
public:
    test_p2p_users users;
    uint32_t now = 5000;
    std::vector<mm_network_host_handle> hosts;
    std::vector<mm_network_client_handle> clients;

    // References handed out stay valid for the first 16 hosts and clients.
    test_net_session()
    {
        hosts.reserve(16);
        clients.reserve(16);
    }

    // A started host of a new user.
    mm_network_host_handle& add_host(uint64_t id)
    {
        hosts.emplace_back(new mm_network_object_host(users.add(id)));
        hosts.back().object()->push_command(network_host_command_start);
        return hosts.back();
    }

    // A client of a new user, connecting to `host_id`.
    mm_network_client_handle& add_client(uint64_t id, uint64_t host_id)
    {
        clients.emplace_back(new mm_network_object_client(users.add(id)));
        clients.back().object()->push_command(network_client_command_connect, host_id);
        return clients.back();
    }

    void step(uint32_t ms = 10)
    {
        now += ms;
        for (mm_network_host_handle& host : hosts)
            host.object()->update(now);
        for (mm_network_client_handle& client : clients)
            client.object()->update(now);
        users.run_callbacks();
    }

    // Steps until `done` holds; false when it did not within `steps`.
    template <class Done>
    bool step_until(Done done, uint32_t steps = 1000, uint32_t ms = 10)
    {
        for (uint32_t i = 0; i < steps; ++i)
        {
            if (done())
                return true;
            step(ms);
        }
        return done();
    }

    static std::vector<uint8_t> bytes_of(const mm_byte_buffer& buffer)
    {
        return std::vector<uint8_t>(buffer.data, buffer.data + buffer.size);
    }

    static mm_byte_buffer buffer_of(const std::vector<uint8_t>& bytes)
    {
        mm_byte_buffer buffer;
        buffer.resize(uint32_t(bytes.size()));
        for (uint32_t i = 0; i < bytes.size(); ++i)
            buffer.data[i] = bytes[i];
        return buffer;
    }
};

// Every event waiting on a handle, oldest first.
template <class H, class E>
std::vector<std::unique_ptr<E>> test_pop_events(H& handle)
{
    std::vector<std::unique_ptr<E>> out;
    E* event = nullptr;
    while (handle.pop_event(event))
    {
        out.emplace_back(event);
        event = nullptr;
    }
    return out;
}

inline std::vector<std::unique_ptr<mm_network_host_event>> test_host_events(mm_network_host_handle& host)
{
    return test_pop_events<mm_network_host_handle, mm_network_host_event>(host);
}

inline std::vector<std::unique_ptr<mm_network_client_event>> test_client_events(mm_network_client_handle& client)
{
    return test_pop_events<mm_network_client_handle, mm_network_client_event>(client);
}

// Runs the users' callbacks, as the main thread does, until `done` holds or ten seconds
// have passed, for transport objects that run on a network thread.
template <class Done>
bool test_wait_for(test_p2p_users& users, Done done)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline)
    {
        users.run_callbacks();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}
