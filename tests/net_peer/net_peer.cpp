// One end of the two-process transport test: "net_peer host" or "net_peer client <host id>".
// The local user comes from TIDEHOLLOW_STEAM_ID; the two processes meet through the port
// records in the temporary folder ($TMPDIR). Each sends the other a 256,000-byte message,
// checks the one it gets, and the connection is closed by the client. Exits 0 when all
// went as it should within the time limit, 1 otherwise, with the reason on stderr.
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/platform/mm_steam_api.h"
#include "engine/platform/mm_steam_networking.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace
{

constexpr uint32_t message_bytes = 256000;
const auto time_limit = std::chrono::seconds(40);

mm_byte_buffer message_from(uint64_t sender)
{
    mm_byte_buffer out;
    out.resize(message_bytes);
    for (uint32_t i = 0; i < message_bytes; ++i)
        out.data[i] = uint8_t(i * 31 + sender * 7 + (i >> 10));
    return out;
}

bool is_message_from(uint64_t sender, const mm_byte_buffer& got)
{
    mm_byte_buffer expected = message_from(sender);
    return got.size == expected.size && std::memcmp(got.data, expected.data, got.size) == 0;
}

int fail(const char* why)
{
    std::fprintf(stderr, "net_peer %llu: %s\n", (unsigned long long)steam_get_local_id(), why);
    return 1;
}

// Pumps the platform callbacks until `step` returns true or the time is up.
template <class Step>
bool run_until(Step step)
{
    auto deadline = std::chrono::steady_clock::now() + time_limit;
    while (std::chrono::steady_clock::now() < deadline)
    {
        steam_api_run_callbacks();
        if (step())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Frees what the api still holds; false when it does not close in time.
bool collect_all(mm_network_api& api)
{
    return run_until([&] {
        api.collect_closed();
        return api.host_handles.empty() && api.client_handles.empty();
    });
}

int run_host(mm_network_api& api)
{
    mm_network_host_handle host = api.create_host();
    uint16_t peer = 0;
    uint64_t peer_steam_id = 0;
    bool answered = false;
    bool got_message = false;
    bool left = false;
    mm_network_host_event* event = nullptr;
    bool done = run_until([&] {
        while (host.pop_event(event))
        {
            if (event->kind == network_host_event_peer_connected && peer == 0)
            {
                peer = event->peer_id;
                peer_steam_id = event->steam_id;
            }
            else if (event->kind == network_host_event_data && event->peer_id == peer)
            {
                got_message = is_message_from(peer_steam_id, event->data);
                mm_byte_buffer reply = message_from(steam_get_local_id());
                host.send(peer, reply, 0);
                answered = true;
            }
            else if (event->kind == network_host_event_peer_disconnected && event->peer_id == peer)
                left = true;
        }
        return left;
    });
    delete event;
    if (!done)
        return fail("the client did not connect, send and leave in time");
    if (!got_message || !answered)
        return fail("the client's message was damaged");
    host.release();
    return collect_all(api) ? 0 : fail("the host did not close");
}

int run_client(mm_network_api& api, uint64_t host_id)
{
    // The host may not have recorded its port yet: a connect to nobody ends with reason 6.
    auto deadline = std::chrono::steady_clock::now() + time_limit;
    mm_network_client_handle client;
    mm_network_client_event* event = nullptr;
    bool connected = false;
    while (!connected && std::chrono::steady_clock::now() < deadline)
    {
        client = api.create_client(host_id);
        run_until([&] {
            while (client.pop_event(event))
            {
                if (event->kind == network_client_event_connected)
                    connected = true;
                if (event->kind == network_client_event_disconnected)
                    return true;
            }
            return connected;
        });
        if (!connected)
        {
            client.release();
            collect_all(api);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (!connected)
    {
        delete event;
        return fail("could not connect");
    }

    mm_byte_buffer mine = message_from(steam_get_local_id());
    client.send(mine, 0);
    bool got_message = false;
    uint32_t reason = UINT32_MAX;
    bool done = run_until([&] {
        while (client.pop_event(event))
        {
            if (event->kind == network_client_event_data)
            {
                got_message = is_message_from(host_id, event->data);
                client.object()->request_disconnect();
            }
            else if (event->kind == network_client_event_disconnected)
                reason = event->value;
        }
        return reason != UINT32_MAX;
    });
    delete event;
    if (!done || !got_message)
        return fail("the host's answer did not arrive whole");
    if (reason != network_client_reason_local)
        return fail("the goodbye was not acknowledged");
    client.release();
    return collect_all(api) ? 0 : fail("the client was not freed");
}

} // namespace

int main(int argc, char** argv)
{
    if (!steam_api_init())
        return fail("the platform layer did not start");
    int result = 1;
    {
        mm_network_api api;
        api.start_network();
        if (argc == 2 && std::strcmp(argv[1], "host") == 0)
            result = run_host(api);
        else if (argc == 3 && std::strcmp(argv[1], "client") == 0)
            result = run_client(api, std::strtoull(argv[2], nullptr, 10));
        else
            result = fail("usage: net_peer host | net_peer client <host id>");
        api.shutdown();
    }
    steam_shutdown();
    return result;
}
